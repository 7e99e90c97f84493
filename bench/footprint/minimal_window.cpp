// The baseline of the footprint benchmark: the least a Win32 program with our window's frame,
// size, icon and version record does to put a window on the screen. Nothing else is here, so
// what the real program costs beyond this is its own.
#include <windows.h>

#include "centred_window.h"

namespace {

constexpr int kIconId = 1;

LRESULT CALLBACK minimalWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  HWND window = footprint::createCentredWindow(instance, minimalWindowProc,
                                               LoadIconW(instance, MAKEINTRESOURCEW(kIconId)),
                                               L"MinimalWindow", L"Minimal");
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  return footprint::runMessageLoop();
}
