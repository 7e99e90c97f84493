// varnolt_snap [--close] [--class NAME] [--caption TEXT] [--timeout SECONDS]
//              [--help-window HELP.png] OUTPUT.png
// Waits for a visible top-level window (by default the main window: class VarnoltWindow,
// caption Varnolt; caption "*" takes any), brings it to the front and saves a PNG of it: a
// picture of the program where no display can be looked at. --help-window then opens the help
// window as a user does, with a click on the main window's help button, saves a PNG of it to
// HELP.png and closes it again. --close then closes the window. The paths are Windows paths
// (winepath -w names a Unix one). Exit status 0 when every picture was saved, 1 when not, 2 for
// wrong arguments.
#include <cstdio>
#include <cwchar>
#include <string>

#include "expected_controls.h"
#include "harness/harness.h"

using namespace varnolt::e2e;

namespace {

struct Options {
  bool close = false;
  std::wstring windowClass = L"VarnoltWindow";
  std::wstring caption = L"Varnolt";
  DWORD timeoutSeconds = 30;
  std::wstring output;
  std::wstring helpOutput;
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
    } else if (argument == L"--help-window" && hasValue) {
      options.helpOutput = argv[++i];
    } else if (options.output.empty() && !argument.starts_with(L"--")) {
      options.output = argument;
    } else {
      return false;
    }
  }
  return !options.output.empty();
}

// Shows the window in front, once painted, and saves its picture.
bool snap(HWND window, const std::wstring& output) {
  activate(window);
  // A window that has just appeared may still be painting.
  waitForPainted(window, 10000);
  return saveWindowPng(window, output);
}

// Opens the help window from the main window, saves its picture and closes it, then waits until
// it has gone, so that the main window is enabled again for whatever comes next. False, having
// said which step failed, when one did.
bool snapHelpWindow(HWND main, const std::wstring& output) {
  if (!clickCentre(GetDlgItem(main, kHelpButton))) {
    std::fputs("varnolt_snap: the help button could not be clicked\n", stderr);
    return false;
  }
  DWORD processId = 0;
  GetWindowThreadProcessId(main, &processId);
  HWND help = nullptr;
  // The program's window with the empty caption.
  waitUntil(
      [&] {
        help = findTopLevelWindow(processId, L"VarnoltWindow", L"");
        return help != nullptr;
      },
      10000, 100);
  if (!help) {
    std::fputs("varnolt_snap: the help window did not appear\n", stderr);
    return false;
  }
  const bool saved = snap(help, output);
  PostMessageW(help, WM_CLOSE, 0, 0);
  if (!waitUntil([&] { return !IsWindow(help); }, 10000, 100)) {
    std::fputs("varnolt_snap: the help window did not close\n", stderr);
    return false;
  }
  if (!saved) std::fputs("varnolt_snap: the help window's picture could not be saved\n", stderr);
  return saved;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  Options options;
  if (!argv || !parse(argc, argv, options)) {
    std::fputs(
        "usage: varnolt_snap [--close] [--class NAME] [--caption TEXT] "
        "[--timeout SECONDS] [--help-window HELP.png] OUTPUT.png\n",
        stderr);
    return 2;
  }

  // The picture is of the window's physical pixels only where this program sees them, as a
  // per-monitor aware (v2) one does (tests/test_program.manifest).
  if (const std::string awareness = dpiAwarenessName(GetThreadDpiAwarenessContext());
      awareness != perMonitorV2AwarenessName()) {
    std::fprintf(stderr, "varnolt_snap: DPI awareness %s, not per-monitor v2\n", awareness.c_str());
    return 1;
  }

  HWND window = nullptr;
  waitUntil(
      [&] {
        window = findTopLevelWindow(0, options.windowClass.c_str(),
                                    options.caption == L"*" ? nullptr : options.caption.c_str());
        return window != nullptr;
      },
      options.timeoutSeconds * 1000, 100);
  if (!window) {
    std::fputs("varnolt_snap: the window did not appear\n", stderr);
    return 1;
  }
  bool saved = snap(window, options.output);
  if (!saved) std::fputs("varnolt_snap: the picture could not be saved\n", stderr);
  if (!options.helpOutput.empty()) saved = snapHelpWindow(window, options.helpOutput) && saved;
  if (options.close) PostMessageW(window, WM_CLOSE, 0, 0);
  return saved ? 0 : 1;
}
