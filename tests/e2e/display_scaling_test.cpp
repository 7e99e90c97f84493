// The windows at 125, 150 and 200 % display scaling (120, 144 and 192 DPI): every rectangle
// scaled from its 96-DPI one, and every text as readable as at 96 DPI, measured by its ink on
// the screen against a run at 96 DPI. Wine reads the prefix's LogPixels setting when a process
// starts, so each run sets it for the program it starts and puts the baseline back.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "main_window.h"
#include "prefix_settings.h"
#include "toolkit/test_seam.h"

namespace varnolt::e2e {
namespace {

constexpr UINT kDesignDpi = kBaselineDpi;
constexpr SIZE kMainSize96{368, 258};
constexpr SIZE kHelpSize96{380, 250};
constexpr RECT kHelpLabel96{24, 0, 24 + 336, 0 + 192};
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kHelpStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

int scaled(int length, UINT dpi) {
  return MulDiv(length, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// Left, top, width and height each scaled, as the program scales a control.
RECT scaled(const RECT& rect, UINT dpi) {
  const int left = scaled(rect.left, dpi);
  const int top = scaled(rect.top, dpi);
  return {left, top, left + scaled(rect.right - rect.left, dpi),
          top + scaled(rect.bottom - rect.top, dpi)};
}

SIZE frameAt(DWORD style, UINT dpi) {
  RECT frame{};
  AdjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// The client area of a window whose outer size at 96 DPI is `outer96`, at `dpi`.
SIZE scaledClient(SIZE outer96, DWORD style, UINT dpi) {
  const SIZE frame96 = frameAt(style, kDesignDpi);
  return {scaled(outer96.cx - frame96.cx, dpi), scaled(outer96.cy - frame96.cy, dpi)};
}

SIZE clientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

SIZE outerSize(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// The ink of a text: the pixels that stand out from the background in a control's client area,
// taken line by line, so that a caption wrapped at another place still compares.
struct Ink {
  int length = 0;             // the widths of its lines together
  int lineHeight = 0;         // the tallest line
  bool reachesRight = false;  // ink in the last column: the text may be cut there
};

bool standsOut(std::uint32_t pixel, std::uint32_t background) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int difference = static_cast<int>((pixel >> shift) & 0xFFU) -
                           static_cast<int>((background >> shift) & 0xFFU);
    if (difference >= 96 || difference <= -96) return true;
  }
  return false;
}

// Rows and columns that are ink almost from end to end are a button's frame lines, not text, and
// count as background. The pixels come from the screen, so the control must lie on top there:
// another window over it, even in the run at 96 DPI, would be measured in its place.
Ink inkOf(HWND control, std::uint32_t background) {
  if (!showsWholeOnTop(control)) {
    ADD_FAILURE() << "another window lies over control " << GetDlgCtrlID(control)
                  << " where its pixels are read";
    return {};
  }
  const Image image = clientImage(control);
  std::vector<int> inkInRow(static_cast<size_t>(image.height));
  std::vector<int> inkInColumn(static_cast<size_t>(image.width));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!standsOut(image.at(x, y), background)) continue;
      ++inkInRow[static_cast<size_t>(y)];
      ++inkInColumn[static_cast<size_t>(x)];
    }
  }
  const auto frameLine = [](int ink, int length) { return ink * 10 >= length * 8; };
  const auto isInk = [&](int x, int y) {
    return !frameLine(inkInColumn[static_cast<size_t>(x)], image.height) &&
           standsOut(image.at(x, y), background);
  };
  // A line is a band of rows with ink.
  Ink ink;
  int lineTop = -1;
  int left = image.width;
  int right = -1;
  for (int y = 0; y <= image.height; ++y) {
    bool rowHasInk = false;
    if (y < image.height && !frameLine(inkInRow[static_cast<size_t>(y)], image.width)) {
      for (int x = 0; x < image.width; ++x) {
        if (!isInk(x, y)) continue;
        rowHasInk = true;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (rowHasInk && lineTop < 0) lineTop = y;
    if (!rowHasInk && lineTop >= 0) {
      ink.length += right - left + 1;
      ink.lineHeight = std::max(ink.lineHeight, y - lineTop);
      ink.reachesRight = ink.reachesRight || right == image.width - 1;
      lineTop = -1;
      left = image.width;
      right = -1;
    }
  }
  return ink;
}

// What a run of the program shows: the ink of each text of the main window (after a generate)
// and of the help window's label.
struct Readings {
  std::map<int, Ink> controls;
  Ink help;
};

Ink inkOfControl(HWND main, const ExpectedControl& control) {
  const HWND window = GetDlgItem(main, control.id);
  return inkOf(window, control.windowClass == L"Edit" ? 0xFFFFFFU : systemColour(COLOR_BTNFACE));
}

class DisplayScalingTest : public ::testing::TestWithParam<UINT> {
 protected:
  // Starts the program at `dpi` and waits for its main window.
  static HWND start(ProgramRun& program, DWORD dpi) {
    const LogPixels setting(dpi);
    std::string error;
    EXPECT_TRUE(program.start(programPath(), error)) << error;
    const HWND main = program.waitForWindow(L"VarnoltWindow", L"Varnolt", 30000);
    // Once the window is there, the program has read the setting. A click sent before it is
    // in front with its focus set may reach no control.
    EXPECT_TRUE(main == nullptr || readyForInput(main))
        << "the main window cannot be brought to the foreground, or no control of it has the "
           "focus, at "
        << dpi << " DPI";
    return main;
  }

  // Every rectangle of the main window at `dpi`.
  static void expectMainWindowScaled(HWND main, UINT dpi) {
    const SIZE client = scaledClient(kMainSize96, kMainStyle, dpi);
    const SIZE frame = frameAt(kMainStyle, dpi);
    EXPECT_EQ(clientSize(main), client) << "client area";
    EXPECT_EQ(outerSize(main), (SIZE{client.cx + frame.cx, client.cy + frame.cy})) << "outer size";
    for (const ExpectedControl& control : kExpectedControls) {
      EXPECT_EQ(rectInParent(GetDlgItem(main, control.id)), scaled(control.rect, dpi))
          << "control " << control.id;
    }
  }

  // The ink of every text of the main window. The focus, and with it a caret or a focus frame,
  // is first on the help button and then, for the help button itself, on the generate button.
  static std::map<int, Ink> readMainWindow(HWND main) {
    std::map<int, Ink> inks;
    for (const int focus : {kHelpButton, kGenerateButton}) {
      SetForegroundWindow(main);
      while (controlId(focusedWindow(main)) != focus) {
        const HWND before = focusedWindow(main);
        pressKey(VK_TAB);
        if (!waitUntil([&] { return focusedWindow(main) != before; }, 5000)) return inks;
      }
      RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      // Painting happens in the program's own time.
      EXPECT_TRUE(waitForPainted(main, 5000)) << "the main window did not finish painting";
      for (const ExpectedControl& control : kExpectedControls) {
        if (control.id != focus) inks[control.id] = inkOfControl(main, control);
      }
    }
    return inks;
  }

  // Opens the help window, checks its rectangles at `dpi` and reads the ink of its text.
  static Ink readHelpWindow(const ProgramRun& program, HWND main, UINT dpi,
                            const std::string& screenshot) {
    if (auto click = clicked(GetDlgItem(main, kHelpButton)); !click) {
      ADD_FAILURE() << click.message();
      return {};
    }
    const HWND help = program.waitForWindow(L"VarnoltWindow", L"", 10000);
    if (help == nullptr) {
      ADD_FAILURE() << "the help window did not open";
      return {};
    }
    const SIZE client = scaledClient(kHelpSize96, kHelpStyle, dpi);
    const SIZE frame = frameAt(kHelpStyle, dpi);
    const SIZE outer{client.cx + frame.cx, client.cy + frame.cy};
    EXPECT_EQ(clientSize(help), client) << "help window's client area";
    EXPECT_EQ(outerSize(help), outer) << "help window's outer size";
    RECT placed{};
    GetWindowRect(help, &placed);
    EXPECT_EQ(placed.left, (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2);
    EXPECT_EQ(placed.top, (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2);
    const HWND label = GetDlgItem(help, 1);
    EXPECT_EQ(rectInParent(label), scaled(kHelpLabel96, dpi)) << "help text";

    if (!waitUntil([&] { return GetForegroundWindow() == help; }, 5000)) {
      ADD_FAILURE() << "the help window did not come to the front";
      return {};
    }
    RedrawWindow(help, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(waitForPainted(help, 5000)) << "the help window did not finish painting";
    const Ink ink = inkOf(label, systemColour(COLOR_BTNFACE));
    if (!screenshot.empty()) screenshotOf(help, screenshot);
    pressKey(VK_ESCAPE);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000))
        << "Esc did not close the help window";
    return ink;
  }

  // A whole run at `dpi`: rectangles checked, texts read, screenshots saved.
  static Readings read(UINT dpi) {
    ProgramRun program;
    const HWND main = start(program, dpi);
    if (main == nullptr) {
      ADD_FAILURE() << "no main window at " << dpi << " DPI";
      return {};
    }
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    // Scaled rectangles alone do not show that the program scales itself: the system stretches
    // a DPI-unaware program's windows, as a bitmap, to the same sizes.
    EXPECT_EQ(dpiAwarenessName(GetWindowDpiAwarenessContext(main)),
              perMonitorV2WindowAwarenessName())
        << "the program's DPI awareness";
    expectMainWindowScaled(main, dpi);
    RECT placed{};
    GetWindowRect(main, &placed);
    EXPECT_EQ(placed.left, (GetSystemMetrics(SM_CXSCREEN) - (placed.right - placed.left)) / 2);
    EXPECT_EQ(placed.top, (GetSystemMetrics(SM_CYSCREEN) - (placed.bottom - placed.top)) / 2);

    Readings readings;
    generateSampleLinksIn(main);
    readings.controls = readMainWindow(main);
    const std::string name = dpi == kDesignDpi ? "" : "-" + std::to_string(dpi) + "dpi";
    if (!name.empty()) screenshotOf(main, "main-generated" + name);
    readings.help = readHelpWindow(program, main, dpi, name.empty() ? "" : "help" + name);
    return readings;
  }

  // The reference: the same texts at 96 DPI, read once for all runs, by the first test that
  // needs it. Not in SetUpTestSuite: GoogleTest reports a failure there only by skipping every
  // test of the suite, and its results file then shows no failure at all.
  static const Readings& at96() {
    static const Readings readings = read(kDesignDpi);
    return readings;
  }
};

// As readable as at 96 DPI: as long and its lines as tall as there, times the scale, within what
// font sizes rounded to whole pixels and hinting vary; and no more cut at the right than there.
void expectReadableAsAt96(const Ink& ink, const Ink& ink96, UINT dpi, const std::string& what) {
  SCOPED_TRACE(what);
  const double scale = static_cast<double>(dpi) / kDesignDpi;
  ASSERT_GT(ink96.length, 0) << "no text at 96 DPI";
  const auto expectAbout = [scale](int measured, int measured96, const char* dimension) {
    const double ratio = static_cast<double>(measured) / (measured96 * scale);
    EXPECT_TRUE(ratio >= 0.8 && ratio <= 1.3)
        << dimension << " " << measured << " px against " << measured96 << " px at 96 DPI";
  };
  expectAbout(ink.length, ink96.length, "length");
  expectAbout(ink.lineHeight, ink96.lineHeight, "line height");
  if (!ink96.reachesRight) {
    EXPECT_FALSE(ink.reachesRight) << "the text is cut at the right";
  }
}

TEST_P(DisplayScalingTest, WindowsScaleAndEveryTextIsAsReadableAsAt96Dpi) {
  const Readings& reference = at96();
  ASSERT_EQ(reference.controls.size(), kExpectedControls.size()) << "the 96-DPI run read no texts";
  const UINT dpi = GetParam();
  const Readings readings = read(dpi);
  // After generating, every control shows a text: one without ink at 96 DPI fails below.
  for (const ExpectedControl& control : kExpectedControls) {
    ASSERT_TRUE(readings.controls.count(control.id)) << "control " << control.id << " not read";
    expectReadableAsAt96(readings.controls.at(control.id), reference.controls.at(control.id), dpi,
                         "control " + std::to_string(control.id));
  }
  expectReadableAsAt96(readings.help, reference.help, dpi, "help text");
}

INSTANTIATE_TEST_SUITE_P(Dpi, DisplayScalingTest, ::testing::Values(120U, 144U, 192U),
                         [](const ::testing::TestParamInfo<UINT>& dpi) {
                           return std::to_string(dpi.param);
                         });

// A move to a monitor of 150 % and back: the window takes the size for the new DPI where it
// stands, its controls their scaled places and larger fonts; and back at 96 DPI all is as it was.
// The move is the test build's message (a seam), so this starts the build with seams.
TEST_F(MainWindowWithSeamsTest, MovingToAnotherDpiLaysTheWindowOutAgain) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  const auto inkOfRows = [&] {
    std::map<int, Ink> inks;
    RedrawWindow(main_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(waitForPainted(main_, 5000)) << "the main window did not finish painting";
    for (const ExpectedControl& expected : kExpectedControls) {
      if (expected.windowClass != L"Button") inks[expected.id] = inkOfControl(main_, expected);
    }
    return inks;
  };
  const std::map<int, Ink> before = inkOfRows();
  RECT start{};
  GetWindowRect(main_, &start);

  for (const UINT dpi : {144U, kDesignDpi}) {
    SCOPED_TRACE("to " + std::to_string(dpi) + " DPI");
    PostMessageW(main_, kDpiChangeSeamMessage, dpi, 0);
    const SIZE client = scaledClient(kMainSize96, kMainStyle, dpi);
    const SIZE frame = frameAt(kMainStyle, dpi);
    const SIZE outer{client.cx + frame.cx, client.cy + frame.cy};
    ASSERT_TRUE(waitUntil([&] { return outerSize(main_) == outer; }, 5000))
        << "outer size " << ::testing::PrintToString(outerSize(main_)) << ", expected "
        << ::testing::PrintToString(outer);
    RECT now{};
    GetWindowRect(main_, &now);
    EXPECT_EQ(now.left, start.left) << "the window stays where it stands";
    EXPECT_EQ(now.top, start.top);
    // The window takes its new size first, then the controls follow in control order.
    const ExpectedControl& last = kExpectedControls.back();
    waitUntil([&] { return rectInParent(control(last.id)) == scaled(last.rect, dpi); }, 5000);
    for (const ExpectedControl& expected : kExpectedControls) {
      EXPECT_EQ(rectInParent(control(expected.id)), scaled(expected.rect, dpi))
          << "control " << expected.id;
    }
    const std::map<int, Ink> after = inkOfRows();
    for (const auto& [id, ink96] : before) {
      expectReadableAsAt96(after.at(id), ink96, dpi, "control " + std::to_string(id));
    }
  }
  EXPECT_EQ(results(), sampleLinks()) << "the boxes keep their texts";
}

}  // namespace
}  // namespace varnolt::e2e
