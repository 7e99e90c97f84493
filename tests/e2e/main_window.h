// What the end-to-end tests share: where things are, the main window's controls, the expected
// links, and a fixture that starts the program and drives its main window.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "harness/harness.h"
#include "toolkit/test_seam.h"

namespace varnolt::e2e {

// Control IDs of the main window (the control's place in the window's control order).
enum ControlId : int {
  kCopyRow4Button = 1,  // 按钮7, beside the fourth result box
  kRow4Label = 2,
  kResultRow4 = 3,
  kForumButton = 4,
  kCopyRow3Button = 5,
  kCopyRow2Button = 6,
  kCopyRow1Button = 7,
  kRow3Label = 8,
  kResultRow3 = 9,
  kRow2Label = 10,
  kResultRow2 = 11,
  kHelpButton = 12,
  kRow1Label = 13,
  kInputLabel = 14,
  kGenerateButton = 15,
  kResultRow1 = 16,
  kInputBox = 17,
};

// A control of the main window as laid out at 96 DPI, with its initial text (GBK).
struct ExpectedControl {
  int id;
  std::wstring_view windowClass;
  RECT rect;  // left, top, right, bottom in the window's client area
  std::string_view text;
};
extern const std::array<ExpectedControl, 17> kExpectedControls;

inline constexpr std::array<int, 4> kResultBoxes{kResultRow1, kResultRow2, kResultRow3,
                                                 kResultRow4};

// "嘿，我不是大卫，我没有网盘地址变不出来", written into every result box for an empty input.
inline constexpr std::string_view kEmptyInputMessage =
    "\xBA\xD9\xA3\xAC\xCE\xD2\xB2\xBB\xCA\xC7\xB4\xF3\xCE\xC0\xA3\xAC\xCE\xD2\xC3\xBB\xD3\xD0"
    "\xCD\xF8\xC5\xCC\xB5\xD8\xD6\xB7\xB1\xE4\xB2\xBB\xB3\xF6\xC0\xB4";

using Results = std::array<std::string, 4>;

// The four links the program must show for these values, from the build's host settings.
Results expectedLinks(std::string_view shareId, std::string_view uk);
Results emptyInputResults();
Results noResults();

// The address that the tests generate from when any address will do, and its links.
inline constexpr std::string_view kSampleAddress = "link?shareid=123&uk=456";
Results sampleLinks();

// The forum address as built in, and whether a line of the browser log opens it.
std::string forumAddress();
bool opensForumAddress(const std::string& browserLogLine);

// Settings of this run, from the build and from the test command of the Wine prefix.
std::wstring programPath();
// The program built with its failure seams (toolkit/test_seam.h), for the tests that trip one.
// The 64-bit test build is that program itself; the 32-bit release program has no seams, so
// its tests have a test-only build of the same sources beside them.
std::wstring seamsProgramPath();
std::wstring browserLogPath();
std::wstring screenshotFolder();
unsigned expectedAnsiCodePage();
// "cp1252" or "cp936": names files that differ between the two runs.
std::string codePageName();

// Brings a main window that has just shown to the foreground and waits until its first control
// has the focus, so that input sent next reaches it; false when it cannot be brought forward.
bool readyForInput(HWND main);
// Clicks the middle of a window as the user does (clickCentre); fails, saying why, when another
// window lies over it there and so no click was made.
::testing::AssertionResult clicked(HWND window);
// Puts an address into the main window's input box directly (WM_SETTEXT), as a paste would.
void setInputOf(HWND main, std::string_view gbkBytes);
// What the main window's result boxes hold (GBK).
Results resultsOf(HWND main);
// Puts the sample address into the main window's input box, clicks the generate button and
// waits until the result boxes show its links; fails the test when they do not (callers wrap it
// in ASSERT_NO_FATAL_FAILURE).
void generateSampleLinksIn(HWND main);

// Saves a PNG of a window of the program, shown as it is in front, as <name>-<code page>.png;
// fails the test when it cannot.
void screenshotOf(HWND window, const std::string& name);

// A system colour as 0x00RRGGBB, as captured pixels hold it.
std::uint32_t systemColour(int index);

// Text is drawn smoothed, so few pixels have the text colour itself; most lie between it and
// the background. A pixel counts by the way it leans.
struct Channels {
  int red;
  int green;
  int blue;
};
Channels channels(std::uint32_t pixel);
// Whether a pixel leans to a pure colour (each channel full or empty): each of its full channels
// stands at least 60 above each of its empty ones.
bool leansTo(std::uint32_t pixel, std::uint32_t pureColour);
bool leansMagenta(std::uint32_t pixel);
bool leansBlue(std::uint32_t pixel);

// The pixels of a control's client area (inside its border) as the screen shows them.
std::vector<std::uint32_t> clientPixels(HWND control);
size_t countOf(const std::vector<std::uint32_t>& pixels, bool (*test)(std::uint32_t));
size_t countOf(const std::vector<std::uint32_t>& pixels, std::uint32_t colour);

// Starts the program for each test and stops it afterwards.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // The program file that SetUp starts.
  virtual std::wstring program() const { return programPath(); }

  HWND control(int id) const;
  std::string text(int id) const;  // as GBK bytes
  Results results() const;
  // Puts an address into the input box directly (WM_SETTEXT), as a paste would.
  void setInput(std::string_view gbkBytes) const;
  int focusedId() const;
  // Presses the key and waits until the focus has moved away from where it was.
  int moveFocus(WORD virtualKey, unsigned modifiers = kNoModifier) const;
  // Moves the focus with Tab until `id` has it; false when the cycle never reaches it.
  bool tabTo(int id) const;
  // Returns once every input sent so far has been handled: Tab there and back, which moves
  // the focus only after everything before it in the input queue.
  void settleInput() const;
  // Waits until the result boxes hold `expected`; returns what they hold in the end.
  Results waitForResults(const Results& expected) const;
  // generateSampleLinksIn this main window.
  void generateSampleLinks() const;
  // Generates the links of a sample address, then moves the focus to the help button and the
  // main window to the front, so that no caret or selection is drawn in the boxes; fails the
  // test when any step does not happen (callers wrap it in ASSERT_NO_FATAL_FAILURE).
  void showSampleLinksWithoutCaret() const;
  // Saves a PNG of the main window as <name>-<code page>.png; fails the test when it cannot.
  void screenshot(const std::string& name) const;
  size_t browserLineCount() const;
  // The browser-log lines after the first `before`, as they are now.
  std::vector<std::string> browserLinesAfter(size_t before) const;
  // Waits until the browser log holds more than `lines` lines (an opening asked for just
  // before); returns how long it waited.
  Milliseconds waitForBrowserLineAfter(size_t lines) const;
  // The browser-log lines after `before`, read once no further line has come for as long as the
  // slowest of them took to come (`slowest`), and never less than 1.5 s (stretched).
  std::vector<std::string> browserLinesAfterWatch(size_t before, Milliseconds slowest) const;
  // Both, for one opening: waits for one new line after `before` lines, watches for a second,
  // and returns the new lines.
  std::vector<std::string> newBrowserLines(size_t before) const;

  ProgramRun program_;
  HWND main_ = nullptr;
};

// The same, with the program's build that has the failure seams, for tests that trip one.
class MainWindowWithSeamsTest : public MainWindowTest {
 protected:
  // A seam's environment variable (toolkit/test_seam.h) and its value.
  struct Seam {
    const char* variable;
    std::string value;
  };

  // Starts the program with the variables of `seams()` set: it inherits the driver's
  // environment at its start.
  void SetUp() override;
  std::wstring program() const override { return seamsProgramPath(); }
  virtual std::vector<Seam> seams() const { return {}; }
};

// The same, started with the exit routine's log, which the test build appends a line to each
// time it releases the remembered texts: "released " + share id + "\t" + uk value. The log
// goes with the test.
class MainWindowWithExitLogTest : public MainWindowWithSeamsTest {
 protected:
  MainWindowWithExitLogTest();
  ~MainWindowWithExitLogTest() override;
  MainWindowWithExitLogTest(const MainWindowWithExitLogTest&) = delete;
  MainWindowWithExitLogTest& operator=(const MainWindowWithExitLogTest&) = delete;

  std::vector<Seam> seams() const override;
  std::vector<std::string> exitLog() const { return readLines(exitLogPath_); }

 private:
  std::wstring exitLogPath_;
};

}  // namespace varnolt::e2e
