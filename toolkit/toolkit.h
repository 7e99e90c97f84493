// The window toolkit: window classes, the program icon, the event loop with its keyboard
// handling, modal display, and the end of the process on a fatal failure.
#pragma once

#include <windows.h>

#include "toolkit/window_description.h"
#include "links/text.h"

namespace varnolt {

class Window;

void initialiseToolkit(HINSTANCE instance);

// Builds a top-level window of the program, shows it and makes it active.
Window& showWindow(const WindowDescription& description);

// Builds the window owned by the toolkit's hidden window, disables the program's other windows
// and runs a nested loop until it is destroyed.
void showModal(const WindowDescription& description);

// Runs until the last window of the program is gone; returns the quit code.
int runEventLoop();

// Shutdown: destroys whatever window of the program remains, then the toolkit's own.
void destroyRemainingWindows();
void releaseToolkit();

// Shows the failure in a message box of the toolkit's own and ends the process with status -1;
// the exit routine does not run.
[[noreturn]] void fatalFailure(TextView message);

// For windows: the program instance, and the book of live windows that ends the loop.
HINSTANCE toolkitInstance();
void windowCreated(Window& window);
void windowDestroyed(Window& window);
Window* modalWindow();

// COM on the toolkit's thread, started the first time something needs it and ended by
// releaseToolkit; false where it cannot start.
bool comOnThisThread();

}  // namespace varnolt
