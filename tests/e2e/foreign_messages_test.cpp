// What another program may post or send to the program besides a user's input: commands that
// name no control of the window, key-downs that no keyboard gives, a message of the range that
// programs number their own from, a change of another setting, a key-down for no window. The
// program does nothing with any of them and works on; the same messages naming its controls, as
// the system sends them, still work.
#include <algorithm>
#include <functional>
#include <iterator>

#include "main_window.h"

namespace varnolt::e2e {
namespace {

// WM_APP + 1: the first number of the range that a program gives its own messages, which any
// other program may post.
constexpr UINT kFirstApplicationMessage = WM_APP + 1;

class ForeignMessagesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (!HasFatalFailure()) setInput(kSampleAddress);
  }

  // Posts `message` to the main window as though from a button of its own.
  void postClickOf(int id, HWND from, WORD notification = BN_CLICKED) const {
    PostMessageW(main_, WM_COMMAND, MAKEWPARAM(id, notification), reinterpret_cast<LPARAM>(from));
  }
};

// Posts a key-down to `window` while the program's thread sees `held` down, which no keyboard
// gives: with Alt alone the system sends WM_SYSKEYDOWN instead, and Ctrl+Esc is the system's own.
// Attached, the two threads share one keyboard state, which this thread then sets; it is set
// back once `handled` says the program took the key.
::testing::AssertionResult postKeyDownHolding(HWND window, WORD key, WORD held,
                                              const std::function<bool()>& handled) {
  const DWORD program = GetWindowThreadProcessId(window, nullptr);
  if (!AttachThreadInput(GetCurrentThreadId(), program, TRUE)) {
    return ::testing::AssertionFailure() << "cannot share the program's keyboard state";
  }
  BYTE before[256] = {};
  GetKeyboardState(before);
  BYTE holding[256] = {};
  std::copy(std::begin(before), std::end(before), std::begin(holding));
  holding[held] |= 0x80;
  SetKeyboardState(holding);
  PostMessageW(window, WM_KEYDOWN, key, 1);
  const bool done = handled();
  SetKeyboardState(before);
  AttachThreadInput(GetCurrentThreadId(), program, FALSE);
  if (done) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the program did not handle the key";
}

// With another program in front, as a tool that sends them would be.
TEST_F(ForeignMessagesTest, MessagesNamingNoControlDoNothing) {
  const size_t browserLines = browserLineCount();
  const UniqueWindow other = otherProgramWindow();
  ASSERT_TRUE(other);
  ASSERT_TRUE(activate(other.get()));
  postClickOf(kHelpButton, nullptr);  // with no control, as a menu's command comes
  postClickOf(kGenerateButton, other.get());
  postClickOf(kInputLabel, control(kInputLabel));
  postClickOf(kInputBox, control(kInputBox));
  postClickOf(kGenerateButton, control(kGenerateButton), BN_DOUBLECLICKED);
  // The program's own request to bring a modal window forward has this number: with none open,
  // it brings nothing forward.
  PostMessageW(main_, kFirstApplicationMessage, 0, 0);
  DWORD_PTR answer = 0;
  // A change of another setting than high contrast, as the system announces many.
  EXPECT_TRUE(SendMessageTimeoutW(main_, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, SMTO_NORMAL,
                                  stretched(5000), &answer));
  ASSERT_TRUE(handledSoFar());
  EXPECT_EQ(results(), noResults()) << "a command that named no button generated";
  EXPECT_EQ(visibleTopLevelWindows(program_.processId()).size(), 1U) << "a window opened";
  EXPECT_EQ(browserLineCount(), browserLines) << "the forum page opened";
  EXPECT_EQ(GetForegroundWindow(), other.get()) << "the program took the foreground";

  // The button's own click, as the system sends it: the ones above did reach the window, and
  // the program draws on in its own colours.
  postClickOf(kGenerateButton, control(kGenerateButton));
  EXPECT_EQ(waitForResults(sampleLinks()), sampleLinks());
  ASSERT_NO_FATAL_FAILURE(showSampleLinksWithoutCaret());
  ASSERT_TRUE(waitForPainted(main_, 5000));
  EXPECT_GE(countOf(clientPixels(control(kResultRow1)), leansMagenta), 100U)
      << "the result box lost its text colour";
}

TEST_F(ForeignMessagesTest, KeyDownsNoKeyboardGivesDoNothing) {
  ASSERT_TRUE(tabTo(kGenerateButton));
  const size_t browserLines = browserLineCount();
  struct PostedKey {
    const char* what;
    WORD key;
    WORD held;
  };
  for (const auto& [what, key, held] :
       {PostedKey{"Alt+Tab", VK_TAB, VK_MENU}, PostedKey{"Alt+Enter", VK_RETURN, VK_MENU},
        PostedKey{"Alt+Esc", VK_ESCAPE, VK_MENU}, PostedKey{"Ctrl+Esc", VK_ESCAPE, VK_CONTROL}}) {
    EXPECT_TRUE(postKeyDownHolding(control(kGenerateButton), key, held, [&] {
      return static_cast<bool>(handledSoFar());
    })) << what;
    ASSERT_TRUE(IsWindow(main_)) << what << " closed the window";
    EXPECT_EQ(focusedId(), kGenerateButton) << what << " moved the focus";
  }
  // Esc for no window, posted to the program's thread.
  ASSERT_TRUE(program_.postToThread(WM_KEYDOWN, VK_ESCAPE, 1));
  ASSERT_TRUE(handledSoFar());
  ASSERT_TRUE(IsWindow(main_)) << "Esc for no window closed the main window";
  EXPECT_EQ(browserLineCount(), browserLines) << "the forum page opened";
  EXPECT_EQ(results(), noResults());

  // Esc posted to a control with no key held is a key: it closes the window.
  PostMessageW(control(kGenerateButton), WM_KEYDOWN, VK_ESCAPE, 1);
  const std::optional<DWORD> status = program_.waitForExit(15000);
  ASSERT_TRUE(status.has_value()) << "a posted Esc did not close the window";
  EXPECT_EQ(*status, 0U);
}

}  // namespace
}  // namespace varnolt::e2e
