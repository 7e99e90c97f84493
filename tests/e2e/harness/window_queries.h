// What another process's windows are and show, asked from outside: class, text, place, styles,
// focus, and the windows themselves.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace varnolt::e2e {

std::wstring className(HWND window);
// WM_GETTEXT through SendMessageTimeout (works for controls of another process).
std::wstring windowText(HWND window);
std::string windowTextGbk(HWND window);
// The window's outer rectangle in the client coordinates of its parent.
RECT rectInParent(HWND window);
// Styles are 32 bits wide in every build.
DWORD windowStyle(HWND window);
DWORD windowExStyle(HWND window);
// The window that has the keyboard focus in `topLevel`'s thread, or null.
HWND focusedWindow(HWND topLevel);
int controlId(HWND window);
// Every visible top-level window of the process (of any process when processId is 0), the
// front one first.
std::vector<HWND> visibleTopLevelWindows(DWORD processId);
// The first of them with this class (and caption, when given); null when none has.
HWND findTopLevelWindow(DWORD processId, const wchar_t* windowClass, const wchar_t* caption);
// The process's top-level windows that are not shown: its own and those of the system's parts it
// runs (COM's, the input method's).
std::vector<HWND> hiddenTopLevelWindows(DWORD processId);
std::vector<HWND> childWindows(HWND parent);

}  // namespace varnolt::e2e
