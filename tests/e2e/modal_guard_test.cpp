// One modal window at a time, whatever the route of a click: assistive programs and automation
// tools click a button with BM_CLICK (on Windows a button's accessible default action is one),
// another program may send the command or a key itself, and a second click queued during a long
// copy reaches the button after the confirmation has disabled the main window. While the help
// window or the copy confirmation is open, none of these runs an action of the main window; once it
// closes, the main window works as before.
#include <algorithm>
#include <vector>

#include "main_window.h"

namespace varnolt::e2e {
namespace {

enum class Route { postedClick, sentClick, postedCommand, postedEnter };

struct RouteCase {
  const char* name;
  Route route;
};

constexpr RouteCase kRoutes[] = {
    {"BM_CLICK posted to the button", Route::postedClick},
    {"BM_CLICK sent to the button", Route::sentClick},
    {"WM_COMMAND posted to the main window", Route::postedCommand},
    {"Enter posted to the button", Route::postedEnter},
};

class ModalGuardTest : public MainWindowTest {
 protected:
  // Clicks the main window's button by `route`.
  void clickBy(Route route, int id) const {
    const HWND button = control(id);
    switch (route) {
      case Route::postedClick:
        PostMessageW(button, BM_CLICK, 0, 0);
        break;
      case Route::sentClick:
        // Sent, and handled as a sent message, without this driver waiting for the answer: an
        // action that ran would answer only once its modal window closed.
        SendNotifyMessageW(button, BM_CLICK, 0, 0);
        break;
      case Route::postedCommand:
        PostMessageW(main_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        break;
      case Route::postedEnter:
        PostMessageW(button, WM_KEYDOWN, VK_RETURN, 1);
        break;
    }
  }

  std::vector<HWND> shownWindows() const {
    std::vector<HWND> shown = visibleTopLevelWindows(program_.processId());
    std::ranges::sort(shown);
    return shown;
  }

  // The help window opened by the route, over the enabled main window, and closed with Esc: the
  // route reaches the button's action when nothing is modal.
  void expectRouteOpensHelp(const RouteCase& route) {
    SCOPED_TRACE(route.name);
    // Enter goes to the focused button. The focus is read once the program has handled what the
    // last help window's going brought it: under Wine 10 a late focus event may move the focus
    // after it was read, and once the Enter went elsewhere so.
    ASSERT_TRUE(handledSoFar());
    ASSERT_TRUE(tabTo(kHelpButton));
    clickBy(route.route, kHelpButton);
    const HWND help = program_.waitForWindow(L"VarnoltWindow", L"", 10000);
    ASSERT_NE(help, nullptr) << "the route does not reach the help button's action";
    ASSERT_TRUE(activate(help));
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000)) << "Esc did not close it";
    ASSERT_TRUE(waitUntil([&] { return IsWindowEnabled(main_) != FALSE; }, 5000));
  }

  // Every route to the help, copy and generate buttons while `modal` is open: no window opens,
  // nothing is copied, the boxes keep the links of the address that was there before, and the modal
  // window stays the one in front.
  void expectNoRouteRunsAnything(HWND modal) {
    setInput("link?shareid=9&uk=8");
    ASSERT_TRUE(activate(modal));
    const std::vector<HWND> windows = shownWindows();
    ASSERT_EQ(windows.size(), 2U);
    const size_t browserLines = browserLineCount();
    for (const RouteCase& route : kRoutes) {
      for (const int id : {kHelpButton, kCopyRow2Button, kGenerateButton}) {
        SCOPED_TRACE(std::string(route.name) + ", control " + std::to_string(id));
        ASSERT_TRUE(setClipboardText("before"));
        clickBy(route.route, id);
        ASSERT_TRUE(handledSoFar());
        EXPECT_EQ(shownWindows(), windows) << "a window opened or closed";
        EXPECT_EQ(clipboardText(), "before") << "a link was copied";
        EXPECT_FALSE(IsWindowEnabled(main_));
      }
    }
    EXPECT_EQ(results(), sampleLinks()) << "links were generated";
    EXPECT_EQ(browserLineCount(), browserLines);
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == modal; }, 5000));
  }

  // Once the modal window has gone, nothing that came meanwhile runs late, and the main window
  // takes input again: its help button opens one help window.
  void expectMainWindowWorksAsBefore() {
    ASSERT_TRUE(waitUntil([&] { return IsWindowEnabled(main_) != FALSE; }, 5000));
    ASSERT_TRUE(handledSoFar());
    EXPECT_EQ(shownWindows(), std::vector<HWND>{main_}) << "a click run late opened a window";
    ASSERT_TRUE(activate(main_));
    ASSERT_TRUE(clicked(control(kHelpButton)));
    const HWND help = program_.waitForWindow(L"VarnoltWindow", L"", 10000);
    ASSERT_NE(help, nullptr) << "the help button does not work any more";
    EXPECT_EQ(shownWindows().size(), 2U);
    ASSERT_TRUE(activate(help));
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000));
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == main_; }, 5000));
  }
};

TEST_F(ModalGuardTest, UnderTheHelpWindowNoRouteRunsAnAction) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  for (const RouteCase& route : kRoutes) ASSERT_NO_FATAL_FAILURE(expectRouteOpensHelp(route));

  ASSERT_TRUE(clicked(control(kHelpButton)));
  const HWND help = program_.waitForWindow(L"VarnoltWindow", L"", 10000);
  ASSERT_NE(help, nullptr);
  ASSERT_NO_FATAL_FAILURE(expectNoRouteRunsAnything(help));
  ASSERT_TRUE(activate(help));
  pressKey(VK_ESCAPE);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000));
  expectMainWindowWorksAsBefore();
}

// A window closed under a modal window would leave the main window enabled under the copy
// confirmation; no window of the program can open there any more, by any route.
TEST_F(ModalGuardTest, UnderTheCopyConfirmationNoRouteRunsAnAction) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  ASSERT_TRUE(clicked(control(kCopyRow1Button)));
  const HWND confirmation = program_.waitForWindow(L"#32770", L"OK", 10000);
  ASSERT_NE(confirmation, nullptr) << "no copy confirmation";
  ASSERT_NO_FATAL_FAILURE(expectNoRouteRunsAnything(confirmation));
  PostMessageW(confirmation, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(confirmation); }, 5000));
  expectMainWindowWorksAsBefore();
}

}  // namespace
}  // namespace varnolt::e2e
