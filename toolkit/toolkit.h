// The window toolkit: window classes, COM on its thread, the event loop with its keyboard
// handling, and modal display.
#pragma once

#include <windows.h>

#include "toolkit/window_description.h"

namespace varnolt {

class Window;

void initialiseToolkit(HINSTANCE instance);

// Builds a top-level window of the program, shows it and makes it active.
Window& showWindow(const WindowDescription& description);

// Builds the window owned by the toolkit's hidden window, disables the program's other windows
// and runs a nested loop until it is destroyed, or until the quit message comes, which it hands
// on to the main loop. The window may be gone when this returns.
void showModal(const WindowDescription& description);

// Runs until the last window of the program is gone; returns the quit code.
int runEventLoop();

// Shutdown: destroys whatever window of the program remains, then the toolkit's own.
void destroyRemainingWindows();
void releaseToolkit();

// For windows: the program instance, and the book of live windows that ends the loop.
HINSTANCE toolkitInstance();
void windowCreated(Window& window);
void windowDestroyed(Window& window);
// The live window of the program with this handle, or null: for code that ran a nested loop,
// after which a window it knew may be gone.
Window* liveWindow(HWND handle);
// The innermost modal window that is open, or null.
Window* modalWindow();

// COM on the toolkit's thread, started by initialiseToolkit and ended by releaseToolkit; false
// where it could not start.
bool comOnThisThread();

}  // namespace varnolt
