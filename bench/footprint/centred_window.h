// What both footprint programs share: the program's frame and outer size, centred on the
// primary screen as the program's window is, and a plain message loop.
#pragma once

#include <windows.h>

namespace footprint {

inline constexpr int kOuterWidth = 368;
inline constexpr int kOuterHeight = 258;

// Registers the class and creates the window, not yet shown; null on failure.
inline HWND createCentredWindow(HINSTANCE instance, WNDPROC procedure, HICON icon,
                                const wchar_t* className, const wchar_t* caption) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = icon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = className;
  if (RegisterClassExW(&windowClass) == 0) return nullptr;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - kOuterWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - kOuterHeight) / 2;
  return CreateWindowExW(0, className, caption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, left, top,
                         kOuterWidth, kOuterHeight, nullptr, nullptr, instance, nullptr);
}

// Until the quit message; returns its code.
inline int runMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace footprint
