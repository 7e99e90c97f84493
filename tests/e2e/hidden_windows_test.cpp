// The program's windows that nobody sees, closed from outside, as a tool that closes every window
// of a process does: the help window still opens and closes, a help window open meanwhile stays
// modal, and the program ends as ever.
#include <algorithm>
#include <vector>

#include "main_window.h"

namespace varnolt::e2e {
namespace {

struct ClosingCase {
  const char* name;
  bool helpOpen;  // while the help window is open, or after it was opened and closed
};

class HiddenWindowsTest : public MainWindowTest, public ::testing::WithParamInterface<ClosingCase> {
 protected:
  HWND openHelp() const {
    if (!clicked(control(kHelpButton))) return nullptr;
    return program_.waitForWindow(L"VarnoltWindow", L"", 10000);
  }

  // Esc closes it; the main window is then enabled and active.
  void closeHelp(HWND help) const {
    ASSERT_TRUE(activate(help));
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000)) << "Esc did not close it";
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(main_) != FALSE; }, 5000))
        << "the main window stays disabled";
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == main_; }, 5000))
        << "the main window is not active again";
  }
};

TEST_P(HiddenWindowsTest, ClosingThemLeavesTheHelpWindowWorking) {
  setInput(kSampleAddress);  // for handledSoFar
  HWND help = openHelp();
  ASSERT_NE(help, nullptr) << "no help window";
  if (!GetParam().helpOpen) {
    ASSERT_NO_FATAL_FAILURE(closeHelp(help));
    help = nullptr;
  }

  const std::vector<HWND> hidden = hiddenTopLevelWindows(program_.processId());
  ASSERT_TRUE(std::ranges::any_of(hidden, [](HWND window) {
    return className(window) == L"VarnoltHost";
  })) << "the help window's hidden owner is not among them";
  for (const HWND window : hidden) PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(handledSoFar());

  if (help != nullptr) {
    ASSERT_TRUE(IsWindow(help)) << "the help window went with them";
    EXPECT_FALSE(IsWindowEnabled(main_)) << "the help window is no longer modal";
    EXPECT_EQ(visibleTopLevelWindows(program_.processId()).size(), 2U);
    ASSERT_NO_FATAL_FAILURE(closeHelp(help));
  }

  help = openHelp();
  ASSERT_NE(help, nullptr) << "no help window after the hidden windows were closed";
  EXPECT_FALSE(IsWindowEnabled(main_));
  ASSERT_NO_FATAL_FAILURE(closeHelp(help));

  ASSERT_TRUE(activate(main_));
  pressKey(VK_F4, kAlt);
  const std::optional<DWORD> status = program_.waitForExit(15000);
  ASSERT_TRUE(status.has_value()) << "the program still runs after its main window closed";
  EXPECT_EQ(*status, 0U);
}

INSTANTIATE_TEST_SUITE_P(HelpWindow, HiddenWindowsTest,
                         ::testing::Values(ClosingCase{"afterItClosed", false},
                                           ClosingCase{"whileItIsOpen", true}),
                         [](const ::testing::TestParamInfo<ClosingCase>& closing) {
                           return std::string(closing.param.name);
                         });

}  // namespace
}  // namespace varnolt::e2e
