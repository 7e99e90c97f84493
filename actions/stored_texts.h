// The share id and uk value of the latest generate, remembered for the life of the process:
// empty at start, written only by generateLinks, and released once at exit.
#pragma once

#include "links/text.h"

namespace varnolt {

extern Text shareIdText;
extern Text ukText;

// The exit routine: releases both, leaving them empty. The test build notes each run, with what
// it releases (toolkit/test_seam.h).
void releaseStoredTexts();

}  // namespace varnolt
