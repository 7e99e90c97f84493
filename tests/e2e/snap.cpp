// varnolt_snap [--close] [--class NAME] [--caption TEXT] [--timeout SECONDS] OUTPUT.png
// Waits for a visible top-level window (by default the main window: class VarnoltWindow,
// caption Varnolt; caption "*" takes any), brings it to the front and saves a PNG of it: a
// picture of the program where no display can be looked at. --close then closes that window.
// OUTPUT is a Windows path (winepath -w names a Unix one). Exit status 0 when saved, 1 when not,
// 2 for wrong arguments.
#include <cstdio>
#include <cwchar>
#include <string>

#include "harness/harness.h"

using namespace varnolt::e2e;

namespace {

struct Options {
  bool close = false;
  std::wstring windowClass = L"VarnoltWindow";
  std::wstring caption = L"Varnolt";
  DWORD timeoutSeconds = 30;
  std::wstring output;
};

bool parse(int argc, wchar_t** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::wstring_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == L"--close") {
      options.close = true;
    } else if (argument == L"--class" && hasValue) {
      options.windowClass = argv[++i];
    } else if (argument == L"--caption" && hasValue) {
      options.caption = argv[++i];
    } else if (argument == L"--timeout" && hasValue) {
      options.timeoutSeconds = static_cast<DWORD>(std::wcstoul(argv[++i], nullptr, 10));
    } else if (options.output.empty() && !argument.starts_with(L"--")) {
      options.output = argument;
    } else {
      return false;
    }
  }
  return !options.output.empty();
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  Options options;
  if (!argv || !parse(argc, argv, options)) {
    std::fputs("usage: varnolt_snap [--close] [--class NAME] [--caption TEXT] "
               "[--timeout SECONDS] OUTPUT.png\n",
               stderr);
    return 2;
  }

  // The picture is of the window's physical pixels only where this program sees them, as a
  // per-monitor aware (v2) one does (tests/test_program.manifest).
  if (const std::string awareness = dpiAwarenessName(GetThreadDpiAwarenessContext());
      awareness != perMonitorV2AwarenessName()) {
    std::fprintf(stderr, "varnolt_snap: DPI awareness %s, not per-monitor v2\n",
                 awareness.c_str());
    return 1;
  }

  HWND window = nullptr;
  waitUntil(
      [&] {
        window = findTopLevelWindow(
            0, options.windowClass.c_str(),
            options.caption == L"*" ? nullptr : options.caption.c_str());
        return window != nullptr;
      },
      options.timeoutSeconds * 1000, 100);
  if (!window) {
    std::fputs("varnolt_snap: the window did not appear\n", stderr);
    return 1;
  }
  activate(window);
  // A window that has just appeared may still be painting.
  waitForPainted(window, 10000);
  const bool saved = saveWindowPng(window, options.output);
  if (options.close) PostMessageW(window, WM_CLOSE, 0, 0);
  if (!saved) {
    std::fputs("varnolt_snap: the picture could not be saved\n", stderr);
    return 1;
  }
  return 0;
}
