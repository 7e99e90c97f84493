// varnolt_snap CLASS CAPTION OUTPUT.png [SECONDS]
// Waits for a visible top-level window of the class and caption ("*": any caption), brings it to
// the front and saves a PNG of it: a picture of the program where no display can be looked at.
// OUTPUT may be a Unix path. Exit status 0 when saved, 1 when not, 2 for wrong arguments.
#include <cstdio>
#include <cwchar>
#include <string>

#include "harness/harness.h"

using namespace varnolt::e2e;

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 4 || argc > 5) {
    std::fputs("usage: varnolt_snap CLASS CAPTION OUTPUT.png [SECONDS]\n", stderr);
    return 2;
  }
  const std::wstring windowClass = argv[1];
  const std::wstring caption = argv[2];
  const std::wstring output = argv[3][0] == L'/' ? windowsPathOfUnixPath(argv[3]) : argv[3];
  const DWORD seconds = argc == 5 ? static_cast<DWORD>(std::wcstoul(argv[4], nullptr, 10)) : 30;

  HWND window = nullptr;
  waitUntil(
      [&] {
        window = findTopLevelWindow(0, windowClass.c_str(),
                                    caption == L"*" ? nullptr : caption.c_str());
        return window != nullptr;
      },
      seconds * 1000, 100);
  if (!window) {
    std::fputs("varnolt_snap: the window did not appear\n", stderr);
    return 1;
  }
  activate(window);
  // A window that has just appeared may still be painting.
  Sleep(1000);
  if (!saveWindowPng(window, output)) {
    std::fputs("varnolt_snap: the picture could not be saved\n", stderr);
    return 1;
  }
  return 0;
}
