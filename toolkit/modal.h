// Modal display. A modal window is owned by the toolkit's hidden window, so it gets no task bar
// button of its own; the hidden window refuses to be closed. While it is open the program's other
// windows are disabled, and activating one of them activates the modal window instead. Closed, it
// gives the others their enabled states back and hands the activation to the window that had it, as
// a dialog box hands it to its owner: with the hidden window as owner, the system would activate
// whichever window comes next in its order, another program's as well.
#pragma once

#include <windows.h>

namespace varnolt {

// Owns the modal windows; made when the first one opens, which start-up need not wait for.
HWND modalOwner();
void releaseModalOwner();

// Disables the program's other windows, remembering the enabled state of each and which was
// active; `window` is modal from now on.
void beginModal(HWND window);
// The nested loop: messages for every window of the thread until `window` is destroyed, or until
// the quit message comes, which it hands on to the main loop with its code (`window` then stays
// for the shutdown). The window may be gone when this returns.
void runModalLoop(HWND window);

// Held around a task-modal message box, which disables the program's windows and gives them
// back itself: while it is up, activating one of them brings it forward as a modal window.
class MessageBoxScope {
 public:
  MessageBoxScope();
  ~MessageBoxScope();
  MessageBoxScope(const MessageBoxScope&) = delete;
  MessageBoxScope& operator=(const MessageBoxScope&) = delete;
};

// Posted by a window to itself when it is activated while a modal window is open over it.
inline constexpr UINT kActivateModal = WM_APP + 1;
// At a window's activation: true when a modal window is open over it, which is then to take the
// activation, once the system has done activating this one (kActivateModal).
bool modalWindowTakesActivation(HWND window);
// At kActivateModal: activates the modal window over `window`; false when there is none any
// more, as it closed in between.
bool activateModalWindowOver(HWND window);

// Before a modal window is destroyed at its close: the others get their enabled states back,
// and the activation goes back if `window` has it. Nothing for a window that is not modal.
void endModal(HWND window);
// At a window's destruction, however it came.
void forgetModal(HWND window);

}  // namespace varnolt
