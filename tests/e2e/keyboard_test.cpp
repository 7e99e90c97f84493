// The keyboard rules of the main window, through real key input.
#include <algorithm>

#include "main_window.h"

namespace varnolt::e2e {
namespace {

// Tab order from the input box: the reverse of control order, labels left out.
const std::vector<int> kFocusCycle{kResultRow1,  kGenerateButton, kHelpButton,     kResultRow2,
                                   kResultRow3,  kCopyRow1Button, kCopyRow2Button, kCopyRow3Button,
                                   kForumButton, kResultRow4,     kCopyRow4Button, kInputBox};

// Each chord reaches the program whole, its Shift already let go: a program that read the
// keyboard's present state rather than its key messages' would go forward on Shift+Tab.
TEST_F(MainWindowTest, TabAndShiftTabVisitTheWholeFocusCycle) {
  ASSERT_EQ(focusedId(), kInputBox);

  std::vector<int> forward;
  for (size_t step = 0; step < kFocusCycle.size(); ++step) forward.push_back(moveFocus(VK_TAB));
  EXPECT_EQ(forward, kFocusCycle);

  std::vector<int> backward;
  for (size_t step = 0; step < kFocusCycle.size(); ++step) {
    backward.push_back(moveFocus(VK_TAB, kShift));
  }
  std::vector<int> reversed(kFocusCycle.rbegin() + 1, kFocusCycle.rend());
  reversed.push_back(kInputBox);
  EXPECT_EQ(backward, reversed);
}

TEST_F(MainWindowTest, EnterOpensTheForumPageAndNeverGenerates) {
  setInput(kSampleAddress);
  const size_t before = browserLineCount();
  size_t presses = 0;
  Milliseconds slowest = 0;
  // In the input box while typing, in a result box, and on the generate button itself.
  for (int focus : {kInputBox, kResultRow1, kGenerateButton}) {
    SCOPED_TRACE("focus on control " + std::to_string(focus));
    ASSERT_TRUE(tabTo(focus));
    pressKey(VK_RETURN);
    slowest = std::max(slowest, waitForBrowserLineAfter(before + presses));
    ++presses;
    const std::vector<std::string> opened = browserLinesAfter(before);
    ASSERT_GE(opened.size(), presses) << "Enter must open the forum page";
    EXPECT_TRUE(opensForumAddress(opened[presses - 1])) << opened[presses - 1];
    EXPECT_EQ(results(), noResults()) << "Enter must not generate";
    EXPECT_EQ(text(kInputBox), kSampleAddress);
    EXPECT_EQ(focusedId(), focus);
    EXPECT_TRUE(program_.running());
  }
  // A second opening by any press would come within one more start of the browser after it:
  // one watch after the last press covers the presses before it too.
  EXPECT_EQ(browserLinesAfterWatch(before, slowest).size(), presses)
      << "each Enter must open the forum page once";
  EXPECT_EQ(results(), noResults()) << "Enter must not generate";
}

TEST_F(MainWindowTest, SpaceOnTheGenerateButtonGenerates) {
  setInput(kSampleAddress);
  ASSERT_TRUE(tabTo(kGenerateButton));
  pressKey(VK_SPACE);
  EXPECT_EQ(waitForResults(sampleLinks()), sampleLinks());
}

// Of Tab with Ctrl, and of Esc with Shift, neither moves the focus nor closes the window. (The
// system's own keys go unpressed: Alt+Tab, Alt+Esc and Ctrl+Esc.)
TEST_F(MainWindowTest, EnterWithCtrlShiftOrAltAndTabOrEscWithAModifierRunNothing) {
  setInput(kSampleAddress);
  const size_t before = browserLineCount();
  for (int focus : {kInputBox, kGenerateButton}) {
    ASSERT_TRUE(tabTo(focus));
    for (unsigned modifier : {kCtrl, kShift, kAlt}) pressKey(VK_RETURN, modifier);
    settleInput();
  }
  pressKey(VK_TAB, kCtrl);
  pressKey(VK_ESCAPE, kShift);
  settleInput();
  EXPECT_EQ(focusedId(), kGenerateButton);
  // Anything they started would have reached the browser by the time this one does.
  ASSERT_TRUE(clicked(control(kForumButton)));
  const std::vector<std::string> opened = newBrowserLines(before);
  EXPECT_EQ(opened.size(), 1U) << "only the forum button's own click may open the browser";
  EXPECT_EQ(results(), noResults());
  EXPECT_EQ(text(kInputBox), kSampleAddress);
  EXPECT_TRUE(program_.running());
}

// Esc closes the main window whatever the window has been through, the program ending with
// status 0.
struct EscCase {
  const char* name;
  // Whether the links are generated and the focus is back in the input box before Esc.
  bool afterGenerating;
};

class EscTest : public MainWindowTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscTest, ClosesTheWindowWithExitStatusZero) {
  if (GetParam().afterGenerating) {
    ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
    ASSERT_TRUE(tabTo(kInputBox));
  }
  pressKey(VK_ESCAPE);
  const std::optional<DWORD> status = program_.waitForExit(15000);
  ASSERT_TRUE(status.has_value()) << "the program still runs after Esc";
  EXPECT_EQ(*status, 0U);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, EscTest,
                         ::testing::Values(EscCase{"atStart", false},
                                           EscCase{"afterGenerating", true}),
                         [](const ::testing::TestParamInfo<EscCase>& escCase) {
                           return std::string(escCase.param.name);
                         });

TEST_F(MainWindowTest, FocusComesBackWhenTheWindowIsActivatedAgain) {
  ASSERT_TRUE(tabTo(kGenerateButton));
  const UniqueWindow other = otherProgramWindow();
  ASSERT_TRUE(other);
  ASSERT_TRUE(activate(other.get()));
  ASSERT_TRUE(waitUntil([&] { return focusedId() == 0; }, 5000))
      << "the main window kept the focus while another window was active";

  ASSERT_TRUE(activate(main_));
  EXPECT_TRUE(waitUntil([&] { return focusedId() == kGenerateButton; }, 5000))
      << "focus is on control " << focusedId();
}

TEST_F(MainWindowTest, TypingIntoAResultBoxChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  const Results links = sampleLinks();
  ASSERT_TRUE(setClipboardText("pasted"));

  for (int box : kResultBoxes) {
    SCOPED_TRACE("result box " + std::to_string(box));
    ASSERT_TRUE(tabTo(box));
    typeText(L"typed \x4E2D");
    for (WORD key : {WORD{VK_BACK}, WORD{VK_DELETE}, WORD{VK_HOME}, WORD{VK_DELETE}}) {
      pressKey(key);
    }
    pressKey('V', kCtrl);
    pressKey('X', kCtrl);
    settleInput();
    EXPECT_EQ(results(), links);
  }

  // The text can still be selected and copied with the keyboard.
  ASSERT_TRUE(tabTo(kResultRow1));
  pressKey(VK_HOME);
  pressKey(VK_END, kShift);
  const DWORD sequence = GetClipboardSequenceNumber();
  pressKey('C', kCtrl);
  // Watched without opening the clipboard, which would make the box's own copy fail.
  ASSERT_TRUE(waitUntil([&] { return GetClipboardSequenceNumber() != sequence; }, 5000))
      << "Ctrl+C did not copy";
  EXPECT_EQ(clipboardUnicode(), fromGbk(links[0]));
  EXPECT_EQ(text(kInputBox), kSampleAddress);
}

}  // namespace
}  // namespace varnolt::e2e
