/*
 * Looks up user32's per-DPI functions by name, once each, and falls back to the system-wide calls
 * where the lookup gives null. An outer size is taken apart into frame and client area, because
 * the frame does not grow in exact proportion to the DPI.
 */
#include "toolkit/display_scale.h"

namespace varnolt {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI*)();
using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using MetricForDpiFunction = int(WINAPI*)(int, UINT);

// Windows 10 1607 and later; null before.
template <typename Function>
Function user32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

SIZE frameSize(DWORD style, DWORD exStyle, UINT dpi) {
  // Adjusting an empty rectangle leaves the borders alone: left and top go negative, so the
  // differences are the frame's whole width and height.
  RECT frame{};
  static const auto adjustForDpi = user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
  if (adjustForDpi != nullptr) {
    adjustForDpi(&frame, style, FALSE, exStyle, dpi);
  } else {
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);  // the system's DPI is the only one
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

UINT readSystemDpi() {
  if (const auto getDpiForSystem = user32Function<GetDpiForSystemFunction>("GetDpiForSystem")) {
    return getDpiForSystem();
  }
  const HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  // Without a screen DC the DPI reads 0, and the design DPI stands in.
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

// Fixed for the life of the process.
UINT systemDpi() {
  static const UINT dpi = readSystemDpi();
  return dpi;
}

UINT windowDpi(HWND window) {
  static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  // GetDpiForWindow gives 0 for an invalid window, which then gets the system's DPI.
  const UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
  return dpi != 0 ? dpi : systemDpi();
}

int systemMetricAt(int index, UINT dpi) {
  static const auto metricForDpi = user32Function<MetricForDpiFunction>("GetSystemMetricsForDpi");
  return metricForDpi != nullptr ? metricForDpi(index, dpi) : GetSystemMetrics(index);
}

SIZE scaledOuterSize(SIZE size96, DWORD style, DWORD exStyle, UINT dpi) {
  const SIZE frame96 = frameSize(style, exStyle, kDesignDpi);
  const SIZE frame = frameSize(style, exStyle, dpi);
  // With a frame of, say, 16 by 39 at 96 DPI and 22 by 56 at 144, 416 by 339 becomes 400 * 1.5 +
  // 22 = 622 by 300 * 1.5 + 56 = 506.
  return {scaled(size96.cx - frame96.cx, dpi) + frame.cx,
          scaled(size96.cy - frame96.cy, dpi) + frame.cy};
}

}  // namespace varnolt
