// The book of the program's live windows, by handle, and the quit rule: once the main loop runs,
// the last of them to go posts the quit message with code 0. A window enters at WM_NCCREATE and
// leaves at WM_NCDESTROY; the toolkit's own hidden window never enters, so it never counts.
#pragma once

#include <windows.h>

#include <vector>

namespace varnolt {

void windowCreated(HWND window);
void windowDestroyed(HWND window);

// Whether the window is one of the program's and still exists: for code that ran a nested loop,
// after which a window it knew may be gone.
bool isProgramWindow(HWND window);
// In the order they were made.
std::vector<HWND> programWindows();

// On while the main loop runs: only then does the last window's going end it.
void quitWhenNoWindowIsLeft(bool on);

}  // namespace varnolt
