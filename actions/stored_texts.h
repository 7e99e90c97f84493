// The share id and uk value of the latest generate, remembered for the life of the process:
// empty at start, written only by generateLinks, and released once when the event loop ends. At
// log-off the system ends the process after WM_ENDSESSION, and a fatal failure ends it too,
// without the exit routine: harmless, as the process's memory goes with it.
#pragma once

#include "links/text.h"

namespace varnolt {

extern Text shareIdText;
extern Text ukText;

// The exit routine: releases both, leaving them empty. The test build notes each run, with what
// it releases (toolkit/test_seam.h).
void releaseStoredTexts();

}  // namespace varnolt
