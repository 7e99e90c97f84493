// The event loop: the thread's messages one at a time, each dispatched to its window, and the
// keys that the program's windows handle ahead of their controls. A modal window's nested loop
// (toolkit/modal.h) takes and dispatches messages the same way.
#pragma once

#include <windows.h>

namespace varnolt {

// Sent to a window of the program with a key pressed in it (wParam: the virtual key), before the
// focused control sees the key; the window answers TRUE when it took the key.
inline constexpr UINT kKeyAheadOfControls = WM_APP + 2;

// Runs until the last window of the program is gone; returns the quit message's code.
int runEventLoop();

// The next message of the thread; false when it is the quit message, its code in wParam. A
// failure of the system's call is the toolkit's fatal failure.
bool takeMessage(MSG& message);
void dispatch(const MSG& message);

}  // namespace varnolt
