// Waiting for a window's painting to reach the screen, before its pixels are read.
#pragma once

#include <windows.h>

#include "harness/waiting.h"

namespace varnolt::e2e {

// Waits until `window` and its child windows have painted all that was asked of them (a redraw
// requested just before, or a window just shown) and the screen shows it; true when they did
// within `timeout` (stretched).
bool waitForPainted(HWND window, Milliseconds timeout);

}  // namespace varnolt::e2e
