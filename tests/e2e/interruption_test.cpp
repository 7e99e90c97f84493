// What other programs and the system may do while a modal window of the program is open: ask
// the main window to close, as Task Manager's "End task" and window tools do, or post the quit
// message to the program's thread. The main window stays until the modal window has gone; the
// quit message ends the program in its usual order, releasing the remembered texts once.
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

class InterruptionTest : public MainWindowWithExitLogTest,
                         public ::testing::WithParamInterface<Modal> {
 protected:
  // Opens the modal window with a click on its button; null when it does not show.
  HWND openModal() const {
    if (GetParam() == Modal::helpWindow) {
      if (!clicked(control(kHelpButton))) return nullptr;
      return program_.waitForWindow(L"VarnoltWindow", L"", 10000);
    }
    if (!clicked(control(kCopyRow1Button))) return nullptr;
    return program_.waitForWindow(L"#32770", L"OK", 10000);
  }

  // Posted after any request posted before it, from this thread to the same thread of the
  // program, so that those were handled while the modal window was still up.
  void postDismissal(HWND modal) const {
    if (GetParam() == Modal::helpWindow) {
      ASSERT_TRUE(PostMessageW(modal, WM_CLOSE, 0, 0));
    } else {
      ASSERT_TRUE(PostMessageW(modal, WM_COMMAND, IDOK, 0));
    }
  }
};

TEST_P(InterruptionTest, MainWindowRefusesToCloseUntilTheModalWindowHasGone) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  const HWND modal = openModal();
  ASSERT_NE(modal, nullptr) << "no modal window";

  // Sent, the request has been handled when the call returns.
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main_, WM_CLOSE, 0, 0, SMTO_NORMAL, stretched(10000), &ignored));
  EXPECT_TRUE(IsWindow(main_)) << "a sent close request closed the main window";
  EXPECT_TRUE(IsWindow(modal)) << "the modal window went";

  // Posted, as a request and from the system menu, they are handled before the dismissal.
  ASSERT_TRUE(PostMessageW(main_, WM_CLOSE, 0, 0));
  ASSERT_TRUE(PostMessageW(main_, WM_SYSCOMMAND, SC_CLOSE, 0));
  ASSERT_NO_FATAL_FAILURE(postDismissal(modal));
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
  EXPECT_EQ(exitLog(), std::vector<std::string>{"released 7\t8"});
}

TEST_P(InterruptionTest, QuitMessageEndsTheProgramInItsUsualOrder) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  ASSERT_NE(openModal(), nullptr) << "no modal window";
  ASSERT_TRUE(program_.postToThread(WM_QUIT, 0));
  const std::optional<DWORD> status = program_.waitForExit(15000);
  ASSERT_TRUE(status.has_value()) << "the program still runs after the quit message";
  EXPECT_EQ(*status, 0U);
  EXPECT_EQ(exitLog(), std::vector<std::string>{"released 123\t456"});
}

INSTANTIATE_TEST_SUITE_P(Modal, InterruptionTest,
                         ::testing::Values(Modal::helpWindow, Modal::copyConfirmation),
                         [](const ::testing::TestParamInfo<Modal>& modal) {
                           return nameOf(modal.param);
                         });

}  // namespace
}  // namespace varnolt::e2e
