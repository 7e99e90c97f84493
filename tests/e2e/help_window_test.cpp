// The help window: opened from the help button by a click or by Enter, modal over the main
// window, closed with Esc, and each time a fresh window centred on the screen.
#include <algorithm>
#include <array>
#include <vector>

#include "main_window.h"

namespace varnolt::e2e {
namespace {

constexpr int kHelpWidth = 380;
constexpr int kHelpHeight = 250;
constexpr int kHelpLabel = 1;

// The help text line by line; the label holds them joined by CR LF, with none after the last.
constexpr std::array<std::string_view, 13> kHelpLines{
    "",
    "",
    // "1.在百度网盘中上传要作为QQ空间背景音乐的MP3文件，然后分享"
    "1.\xD4\xDA\xB0\xD9\xB6\xC8\xCD\xF8\xC5\xCC\xD6\xD0\xC9\xCF\xB4\xAB\xD2\xAA\xD7\xF7\xCE\xAA"
    "QQ\xBF\xD5\xBC\xE4\xB1\xB3\xBE\xB0\xD2\xF4\xC0\xD6\xB5\xC4MP3\xCE\xC4\xBC\xFE\xA3\xAC\xC8\xBB"
    "\xBA\xF3\xB7\xD6\xCF\xED",
    "",
    // "2.在网盘地址一栏中填写百度网盘的分享地址，然后点击“生成外链地址并复制”按钮即可生成QQ空间
    // 背景音乐地址。"
    "2.\xD4\xDA\xCD\xF8\xC5\xCC\xB5\xD8\xD6\xB7\xD2\xBB\xC0\xB8\xD6\xD0\xCC\xEE\xD0\xB4\xB0\xD9"
    "\xB6\xC8\xCD\xF8\xC5\xCC\xB5\xC4\xB7\xD6\xCF\xED\xB5\xD8\xD6\xB7\xA3\xAC\xC8\xBB\xBA\xF3\xB5"
    "\xE3\xBB\xF7\xA1\xB0\xC9\xFA\xB3\xC9\xCD\xE2\xC1\xB4\xB5\xD8\xD6\xB7\xB2\xA2\xB8\xB4\xD6\xC6"
    "\xA1\xB1\xB0\xB4\xC5\xA5\xBC\xB4\xBF\xC9\xC9\xFA\xB3\xC9QQ\xBF\xD5\xBC\xE4\xB1\xB3\xBE\xB0\xD2"
    "\xF4\xC0\xD6\xB5\xD8\xD6\xB7\xA1\xA3",
    "",
    "",
    // "注意：本工具仅支持百度网盘"
    "\xD7\xA2\xD2\xE2\xA3\xBA\xB1\xBE\xB9\xA4\xBE\xDF\xBD\xF6\xD6\xA7\xB3\xD6\xB0\xD9\xB6\xC8\xCD"
    "\xF8\xC5\xCC",
    "",
    // "百度网盘帐号申请：http://pan.baidu.com ,"
    "\xB0\xD9\xB6\xC8\xCD\xF8\xC5\xCC\xD5\xCA\xBA\xC5\xC9\xEA\xC7\xEB\xA3\xBA"
    "http://pan.baidu.com ,",
    "",
    "",
    // "Varnolt 开发组 制作"
    "Varnolt \xBF\xAA\xB7\xA2\xD7\xE9 \xD6\xC6\xD7\xF7",
};

std::vector<std::string> expectedHelpLines() { return {kHelpLines.begin(), kHelpLines.end()}; }

std::vector<std::string> splitAtLineBreaks(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The label's text as GBK bytes, line by line: compared so, the text is byte for byte the same
// and any line break too many or too few shows.
std::vector<std::string> helpTextLines(HWND help) {
  return splitAtLineBreaks(windowTextGbk(GetDlgItem(help, kHelpLabel)));
}

enum class Opening { click, enterOnHelpButton };

class HelpWindowTest : public MainWindowTest {
 protected:
  // Opens the help window as the user does, noting what the main window's boxes held before;
  // null when no help window shows (and a failure of its own when the button was covered).
  HWND openHelp(Opening how) {
    boxesBefore_ = results();
    inputBefore_ = text(kInputBox);
    if (how == Opening::click) {
      if (auto click = clicked(control(kHelpButton)); !click) {
        ADD_FAILURE() << click.message();
        return nullptr;
      }
    } else {
      if (!tabTo(kHelpButton)) return nullptr;
      pressKey(VK_RETURN);
    }
    // The program's visible window with the empty caption.
    return program_.waitForWindow(L"VarnoltWindow", L"", 10000);
  }

  // Opened on top of the disabled main window, of its size, centred on the screen, and active.
  void expectOpenHelpWindow(HWND help) const {
    RECT frame{};
    GetWindowRect(help, &frame);
    EXPECT_EQ(frame.right - frame.left, kHelpWidth);
    EXPECT_EQ(frame.bottom - frame.top, kHelpHeight);
    EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - kHelpWidth) / 2);
    EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - kHelpHeight) / 2);
    EXPECT_FALSE(IsWindowEnabled(main_)) << "the main window takes input under the help window";
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == help; }, 5000))
        << "the help window is not active";
    EXPECT_EQ(visibleTopLevelWindows(program_.processId()).size(), 2U)
        << "the main window and one help window, nothing else";
  }

  // Esc closes the help window; the main window is then enabled and active, with the focus where
  // it was, and its boxes hold what they held before.
  void closeWithEscExpectingMainWindowBack(HWND help) const {
    ASSERT_TRUE(activate(help));
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000)) << "Esc did not close it";
    EXPECT_TRUE(IsWindowEnabled(main_)) << "the main window stays disabled";
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == main_; }, 5000))
        << "the main window is not active again";
    EXPECT_TRUE(waitUntil([&] { return focusedId() == kHelpButton; }, 5000))
        << "the focus does not come back to the help button";
    EXPECT_EQ(results(), boxesBefore_);
    EXPECT_EQ(text(kInputBox), inputBefore_);
    EXPECT_TRUE(program_.running());
  }

  Results boxesBefore_;
  std::string inputBefore_;
};

// Each way of opening gives the same window, and no opening reaches the forum page.
class HelpWindowOpeningTest : public HelpWindowTest,
                              public ::testing::WithParamInterface<Opening> {};

TEST_P(HelpWindowOpeningTest, OpensTheHelpWindowAndEscClosesIt) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  const size_t browserLines = browserLineCount();
  const HWND help = openHelp(GetParam());
  ASSERT_NE(help, nullptr) << "no help window after the opening";
  expectOpenHelpWindow(help);

  EXPECT_EQ(windowText(help), L"");
  const DWORD style = windowStyle(help);
  EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_CAPTION | WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  // Owned by a hidden window of the program, not by the main window: no task bar button.
  const HWND owner = GetWindow(help, GW_OWNER);
  EXPECT_EQ(className(owner), L"VarnoltHost");
  EXPECT_NE(owner, main_);
  EXPECT_FALSE(IsWindowVisible(owner));
  EXPECT_FALSE(windowExStyle(help) & WS_EX_APPWINDOW);

  const std::vector<HWND> children = childWindows(help);
  ASSERT_EQ(children.size(), 1U);
  const HWND label = children[0];
  EXPECT_EQ(controlId(label), kHelpLabel);
  EXPECT_EQ(className(label), L"Static");
  EXPECT_EQ(windowStyle(label) & SS_TYPEMASK, SS_CENTER);
  const std::vector<std::string> lines = helpTextLines(help);
  EXPECT_EQ(lines.size(), kHelpLines.size());
  EXPECT_EQ(lines, expectedHelpLines());

  // One look at the window is enough: the text in red in the default GUI font, each line
  // centred, broken at the label's width from its top, over the button face, which the window
  // shows all around it.
  if (GetParam() == Opening::click) {
    ASSERT_TRUE(waitForPainted(help, 5000)) << "the help window did not finish painting";
    std::string text(kHelpLines.front());
    for (size_t line = 1; line < kHelpLines.size(); ++line) {
      text += "\r\n" + std::string(kHelpLines[line]);
    }
    const TextLook look{static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), 0xFF0000U,
                        systemColour(COLOR_BTNFACE), DT_CENTER | DT_WORDBREAK | DT_NOPREFIX};
    const Image shown = clientImage(label);
    const TextMatch match =
        matchText(shown, fromGbk(text), look, {-2, -2, 2, 2}, {0, 0, shown.width, shown.height});
    EXPECT_TRUE(match.matches()) << "the help text: at best " << describe(match);
    const size_t notFace =
        otherThanOutside(clientImage(help), look.background, {rectInParent(label)});
    EXPECT_EQ(notFace, 0U) << "pixels of the window's own background are not the button face";
    screenshotOf(help, "help");
  }
  closeWithEscExpectingMainWindowBack(help);
  EXPECT_EQ(browserLineCount(), browserLines) << "opening the help window opened the forum";
}

INSTANTIATE_TEST_SUITE_P(HelpButton, HelpWindowOpeningTest,
                         ::testing::Values(Opening::click, Opening::enterOnHelpButton),
                         [](const ::testing::TestParamInfo<Opening>& opening) {
                           return std::string(opening.param == Opening::click ? "click" : "enter");
                         });

// Nothing in the help window takes the focus: Tab and Shift+Tab leave it on the window itself.
TEST_F(HelpWindowTest, EnterAndTabInTheHelpWindowDoNothing) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  const HWND help = openHelp(Opening::click);
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(activate(help));
  const size_t browserLines = browserLineCount();
  // Which windows show, however they lie on the screen.
  const auto shownWindows = [&] {
    std::vector<HWND> shown = visibleTopLevelWindows(program_.processId());
    std::ranges::sort(shown);
    return shown;
  };
  const std::vector<HWND> windows = shownWindows();

  pressKey(VK_RETURN);
  pressKey(VK_TAB);
  pressKey(VK_TAB, kShift);
  // Nothing may change: no window closes or opens (the forum page would open a browser).
  EXPECT_FALSE(waitUntil([&] { return !IsWindow(help) || shownWindows() != windows; }, 1500));
  EXPECT_EQ(browserLineCount(), browserLines);
  EXPECT_TRUE(IsWindow(help));
  EXPECT_FALSE(IsWindowEnabled(main_));
  EXPECT_EQ(focusedWindow(help), help);

  closeWithEscExpectingMainWindowBack(help);
  EXPECT_EQ(browserLineCount(), browserLines);
}

TEST_F(HelpWindowTest, EachOpeningIsCentredWhereverThePreviousOneWasMoved) {
  for (int opening = 0; opening < 3; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening + 1));
    const HWND help = openHelp(Opening::click);
    ASSERT_NE(help, nullptr);
    expectOpenHelpWindow(help);
    EXPECT_EQ(helpTextLines(help), expectedHelpLines());

    const POINT movedTo{10 + 40 * opening, 20};
    SetWindowPos(help, nullptr, movedTo.x, movedTo.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(waitUntil(
        [&] {
          RECT frame{};
          GetWindowRect(help, &frame);
          return frame.left == movedTo.x && frame.top == movedTo.y;
        },
        5000))
        << "the help window cannot be moved";
    closeWithEscExpectingMainWindowBack(help);
  }
}

TEST_F(HelpWindowTest, ActivatingTheMainWindowBringsTheHelpWindowForward) {
  const HWND help = openHelp(Opening::click);
  ASSERT_NE(help, nullptr);

  // The user works in another program, then comes back by the main window's task bar button.
  const UniqueWindow other = otherProgramWindow();
  ASSERT_TRUE(other);
  ASSERT_TRUE(activate(other.get()));
  SetForegroundWindow(main_);
  EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == help; }, 5000))
      << "the help window does not come forward";
  EXPECT_FALSE(IsWindowEnabled(main_));
  EXPECT_EQ(visibleTopLevelWindows(program_.processId()).size(), 2U);

  // The other program's window comes between the two, as the system may leave it: still the
  // main window, not that one, is active again when the help window closes. It is placed again
  // until it stays, as the program may still be bringing its windows forward; hidden windows
  // may lie between (the input method's, with code page 936).
  HWND below = nullptr;
  EXPECT_TRUE(waitUntil(
      [&] {
        SetWindowPos(other.get(), help, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        below = GetWindow(help, GW_HWNDNEXT);
        while (below != nullptr && !IsWindowVisible(below)) below = GetWindow(below, GW_HWNDNEXT);
        return below == other.get();
      },
      5000))
      << "below the help window: " << toGbk(className(below));
  closeWithEscExpectingMainWindowBack(help);
}

// Opened by another program's click on the help button while that program is in front, as a
// tool may click for the user. Closed first while the other program is still in front, then,
// opened again, while it is active: the main window is enabled again each time, and the program
// takes the foreground from no one.
TEST_F(HelpWindowTest, OpenedAndClosedWhileAnotherProgramIsInFront) {
  const UniqueWindow other = otherProgramWindow();
  ASSERT_TRUE(other);
  // Shown, the help window still takes the activation the system grants it, and then the focus:
  // only with the focus has it done opening, and may the other program come forward again.
  const auto openFromBehind = [&]() -> HWND {
    if (!activate(other.get())) return nullptr;
    PostMessageW(main_, WM_COMMAND, MAKEWPARAM(kHelpButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(control(kHelpButton)));
    const HWND opened = program_.waitForWindow(L"VarnoltWindow", L"", 10000);
    if (opened == nullptr || !waitUntil([&] { return focusedWindow(opened) == opened; }, 5000)) {
      return nullptr;
    }
    return opened;
  };

  HWND help = openFromBehind();
  ASSERT_NE(help, nullptr) << "no help window, or it never took the focus";
  EXPECT_FALSE(IsWindowEnabled(main_));
  ASSERT_TRUE(activate(other.get()));
  PostMessageW(help, WM_CLOSE, 0, 0);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000)) << "the help window stays";
  EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(main_) != FALSE; }, 5000));
  EXPECT_EQ(GetForegroundWindow(), other.get()) << "the program took the foreground";

  help = openFromBehind();
  ASSERT_NE(help, nullptr) << "no help window the second time, or it never took the focus";
  ASSERT_TRUE(activate(help));
  pressKey(VK_ESCAPE);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000)) << "Esc did not close it";
  EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(main_) != FALSE; }, 5000));
  // The main window takes input again.
  ASSERT_TRUE(activate(main_));
  EXPECT_NE(moveFocus(VK_TAB), 0);
}

TEST_F(HelpWindowTest, ClosingTheHelpWindowLeavesTheProgramRunning) {
  const HWND help = openHelp(Opening::click);
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(activate(help));
  // Alt+F4 closes it the way the close button and the system menu do.
  pressKey(VK_F4, kAlt);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000));
  EXPECT_TRUE(IsWindowEnabled(main_));
  ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == main_; }, 5000));
  // The main window still takes input: the program did not begin to end.
  EXPECT_NE(moveFocus(VK_TAB), 0);
  EXPECT_TRUE(program_.running());

  pressKey(VK_F4, kAlt);
  const std::optional<DWORD> status = program_.waitForExit(15000);
  ASSERT_TRUE(status.has_value()) << "the program still runs after its main window closed";
  EXPECT_EQ(*status, 0U);
}

}  // namespace
}  // namespace varnolt::e2e
