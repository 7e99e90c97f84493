// The window toolkit's start and end, and the two ways a window of the program is shown: as a
// top-level window, or modally (toolkit/modal.h). The event loop is in toolkit/event_loop.h.
#pragma once

#include <windows.h>

#include "toolkit/window_description.h"

namespace varnolt {

// The window class, COM on this thread, and the fatal failure for memory that runs out.
void initialiseToolkit(HINSTANCE instance);

// Builds a top-level window of the program, shows it and makes it active.
void showWindow(const WindowDescription& description);

// Builds the window owned by the toolkit's hidden window, disables the program's other windows
// and runs a nested loop until it is destroyed, or until the quit message comes, which it hands
// on to the main loop.
void showModal(const WindowDescription& description);

// Shutdown: destroys whatever window of the program remains, then the toolkit's own.
void destroyRemainingWindows();
void releaseToolkit();

}  // namespace varnolt
