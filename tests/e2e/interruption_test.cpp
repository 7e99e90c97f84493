// What other programs and the system may do while a modal window of the program is open: ask
// the main window to close, as Task Manager's "End task" and window tools do, or post the quit
// message to the program's thread. The main window stays until the modal window has gone; the
// quit message ends the program in its usual order, with its code as the exit status, releasing
// the remembered texts once.
#include <ostream>
#include <string>
#include <vector>

#include "main_window.h"

namespace varnolt::e2e {
namespace {

enum class Modal { helpWindow, copyConfirmation };

std::string nameOf(Modal modal) {
  return modal == Modal::helpWindow ? "HelpWindow" : "CopyConfirmation";
}

void PrintTo(Modal modal, std::ostream* out) { *out << nameOf(modal); }

// Opens the modal window with a click on its button in the main window; null when it does not
// show.
HWND openModal(Modal modal, HWND main, const ProgramRun& program) {
  if (modal == Modal::helpWindow) {
    if (!clicked(GetDlgItem(main, kHelpButton))) return nullptr;
    return program.waitForWindow(L"VarnoltWindow", L"", 10000);
  }
  if (!clicked(GetDlgItem(main, kCopyRow1Button))) return nullptr;
  return program.waitForWindow(L"#32770", L"OK", 10000);
}

// Posted after any request posted before it, from this thread to the same thread of the
// program, so that those were handled while the modal window was still up.
::testing::AssertionResult postDismissal(Modal modal, HWND window) {
  const bool posted = modal == Modal::helpWindow
                          ? PostMessageW(window, WM_CLOSE, 0, 0) != FALSE
                          : PostMessageW(window, WM_COMMAND, IDOK, 0) != FALSE;
  if (posted) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the dismissal cannot be posted";
}

// On the program users get.
class CloseRequestTest : public MainWindowTest, public ::testing::WithParamInterface<Modal> {};

// On the test build, which notes each run of the exit routine.
class QuitMessageTest : public MainWindowWithExitLogTest,
                        public ::testing::WithParamInterface<Modal> {};

TEST_P(CloseRequestTest, MainWindowRefusesToCloseUntilTheModalWindowHasGone) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  const HWND modal = openModal(GetParam(), main_, program_);
  ASSERT_NE(modal, nullptr) << "no modal window";

  // Sent, the request has been handled when the call returns.
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main_, WM_CLOSE, 0, 0, SMTO_NORMAL, stretched(10000), &ignored));
  EXPECT_TRUE(IsWindow(main_)) << "a sent close request closed the main window";
  EXPECT_TRUE(IsWindow(modal)) << "the modal window went";

  // Posted, as a request and from the system menu, they are handled before the dismissal.
  ASSERT_TRUE(PostMessageW(main_, WM_CLOSE, 0, 0));
  ASSERT_TRUE(PostMessageW(main_, WM_SYSCOMMAND, SC_CLOSE, 0));
  ASSERT_TRUE(postDismissal(GetParam(), modal));
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(modal); }, 10000)) << "the modal window stays";
  ASSERT_TRUE(IsWindow(main_)) << "a posted close request closed the main window";

  // The program works on, and closes as before.
  ASSERT_TRUE(waitUntil([&] { return IsWindowEnabled(main_) != FALSE; }, 5000));
  setInput("link?shareid=7&uk=8");
  ASSERT_TRUE(clicked(control(kGenerateButton)));
  const Results links = expectedLinks("7", "8");
  EXPECT_EQ(waitForResults(links), links);
  ASSERT_TRUE(PostMessageW(main_, WM_CLOSE, 0, 0));
  const std::optional<DWORD> status = program_.waitForExit(15000);
  ASSERT_TRUE(status.has_value()) << "the program still runs after its main window closed";
  EXPECT_EQ(*status, 0U);
}

// The exit status is the quit message's code, carried out of the modal window's loop: a code
// that neither a close (0) nor a fatal failure (-1) gives.
TEST_P(QuitMessageTest, EndsTheProgramInItsUsualOrderReleasingTheTextsOnce) {
  constexpr WPARAM kQuitCode = 42;
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  ASSERT_NE(openModal(GetParam(), main_, program_), nullptr) << "no modal window";
  ASSERT_TRUE(program_.postToThread(WM_QUIT, kQuitCode));
  const std::optional<DWORD> status = program_.waitForExit(15000);
  ASSERT_TRUE(status.has_value()) << "the program still runs after the quit message";
  EXPECT_EQ(*status, kQuitCode);
  EXPECT_EQ(exitLog(), std::vector<std::string>{"released 123\t456"});
}

// The test build's exit log named in a folder that does not exist: the program works and ends
// as ever, the note lost.
class UnwritableExitLogTest : public MainWindowWithSeamsTest {
 protected:
  std::vector<Seam> seams() const override {
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH + 1, folder);
    return {{kSeamExitLog, std::string(folder) + "varnolt-no-such-folder\\exit.log"}};
  }
};

TEST_F(UnwritableExitLogTest, ProgramEndsAsEver) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  ASSERT_TRUE(PostMessageW(main_, WM_CLOSE, 0, 0));
  const std::optional<DWORD> status = program_.waitForExit(15000);
  ASSERT_TRUE(status.has_value()) << "the program still runs after its main window closed";
  EXPECT_EQ(*status, 0U);
}

std::string modalName(const ::testing::TestParamInfo<Modal>& modal) { return nameOf(modal.param); }

INSTANTIATE_TEST_SUITE_P(Modal, CloseRequestTest,
                         ::testing::Values(Modal::helpWindow, Modal::copyConfirmation), modalName);
INSTANTIATE_TEST_SUITE_P(Modal, QuitMessageTest,
                         ::testing::Values(Modal::helpWindow, Modal::copyConfirmation), modalName);

}  // namespace
}  // namespace varnolt::e2e
