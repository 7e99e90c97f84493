// Display scaling. Window descriptions give every size in pixels of a 96-DPI screen; a window
// shows them scaled to the DPI of the monitor it is on, so that it is the same picture, larger,
// and its text stays sharp. The functions that only newer Windows has are looked up at run time,
// so the program still starts on Windows 7, where every window has the system's DPI.
#pragma once

#include <windows.h>

namespace varnolt {

inline constexpr UINT kDesignDpi = 96;

// A length of the 96-DPI description at `dpi`, rounded to the nearest pixel.
inline int scaled(int length, UINT dpi) {
  return MulDiv(length, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// The DPI of the screen that a program sees at start-up: the primary monitor's.
UINT systemDpi();
// The DPI of the monitor the window is on, where the system tells it; otherwise the system's.
UINT windowDpi(HWND window);

// A system metric (SM_...) as the system gives it for a window at `dpi`.
int systemMetricAt(int index, UINT dpi);

// The outer size of a window whose outer size at 96 DPI is `size96`: the client area scaled,
// within the frame the system draws for this style at `dpi`. At 96 DPI it is `size96` itself.
SIZE scaledOuterSize(SIZE size96, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace varnolt
