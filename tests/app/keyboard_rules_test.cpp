/*
 * Checks which control the keyboard reaches in the main and help windows, and what the main
 * window's buttons then do. The focus tests compare focusCycle and nextInFocusCycle with one
 * handwritten order, kMainCycle, which the Enter test also walks to try each focusable control.
 * The rules work on indices into a window's controls while the expectations are MainControl
 * values, so indexOf and ids bridge the two. Clicks are judged by the list of action strings that
 * testing::click returns.
 */
#include "toolkit/keyboard_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "app/help_window.h"
#include "app/main_window.h"
#include "tests/app/recorded_actions.h"

namespace varnolt {
namespace {

using C = MainControl;

// Control ids start at 1 and indices at 0. The subtraction is right only while the controls sit in
// id order, which the last test here checks.
std::size_t indexOf(C control) { return static_cast<std::size_t>(control) - 1; }

std::vector<int> ids(const WindowDescription& window, const std::vector<std::size_t>& indices) {
  std::vector<int> result;
  result.reserve(indices.size());
  for (const std::size_t index : indices) result.push_back(window.controls[index].id);
  return result;
}

constexpr std::array kMainCycle{C::编辑框1, C::编辑框2, C::按钮1, C::按钮2, C::编辑框3, C::编辑框4,
                                C::按钮3,   C::按钮4,   C::按钮5, C::按钮6, C::编辑框5, C::按钮7};

TEST(FocusCycle, MainWindowRunsAgainstControlOrderWithoutLabels) {
  std::vector<int> expected;
  expected.reserve(kMainCycle.size());
  for (const C control : kMainCycle) expected.push_back(static_cast<int>(control));
  EXPECT_EQ(ids(mainWindow, focusCycle(mainWindow)), expected);
}

TEST(FocusCycle, TabAndShiftTabVisitEveryControlAndWrap) {
  for (std::size_t step = 0; step < kMainCycle.size(); ++step) {
    const C from = kMainCycle[step];
    // The modulo pairs the last entry with the first: at step 11 of 12, 按钮7 is followed by 编辑框1.
    // Checking the same pair backwards covers the wrap of Shift+Tab.
    const C after = kMainCycle[(step + 1) % kMainCycle.size()];
    EXPECT_EQ(nextInFocusCycle(mainWindow, indexOf(from), true), indexOf(after));
    EXPECT_EQ(nextInFocusCycle(mainWindow, indexOf(after), false), indexOf(from));
  }
}

TEST(FocusCycle, FromOutsideTheCycleStartsAtAnEnd) {
  EXPECT_EQ(nextInFocusCycle(mainWindow, std::nullopt, true), indexOf(C::编辑框1));
  EXPECT_EQ(nextInFocusCycle(mainWindow, std::nullopt, false), indexOf(C::按钮7));
  // A label belongs to the window but not to the cycle, so it counts as no focus and Tab begins at
  // the first entry.
  EXPECT_EQ(nextInFocusCycle(mainWindow, indexOf(C::标签3), true), indexOf(C::编辑框1));
}

TEST(FocusCycle, HelpWindowHasNothingToTabTo) {
  EXPECT_TRUE(focusCycle(helpWindow).empty());
  EXPECT_EQ(nextInFocusCycle(helpWindow, std::nullopt, true), std::nullopt);
}

TEST(EnterRule, OpensHelpOnlyFromTheHelpButtonAndTheForumEverywhereElse) {
  for (const C focused : kMainCycle) {
    const auto target = enterTarget(mainWindow, indexOf(focused));
    ASSERT_TRUE(target.has_value());
    // A focused copy button is not its own target: Enter there leads to 按钮6 as well.
    const C expected = focused == C::按钮2 ? C::按钮2 : C::按钮6;
    EXPECT_EQ(*target, indexOf(expected)) << "focused control " << static_cast<int>(focused);
    EXPECT_EQ(testing::click(mainWindow, *target),
              std::vector<std::string>{focused == C::按钮2 ? "help" : "forum"});
  }
  EXPECT_EQ(enterTarget(mainWindow, std::nullopt), indexOf(C::按钮6));
  // A focus the window does not know, as none of its controls, counts as no focus.
  EXPECT_EQ(enterTarget(mainWindow, mainWindow.controls.size()), indexOf(C::按钮6));
}

TEST(EnterRule, WindowWithoutDefaultButtonGetsNothing) {
  EXPECT_EQ(enterTarget(helpWindow, std::nullopt), std::nullopt);
  EXPECT_EQ(enterTarget(helpWindow, 0), std::nullopt);
}

TEST(MainWindowBindings, EveryButtonRunsItsAction) {
  const auto copy = [](C box) { return "copy " + std::to_string(static_cast<int>(box)); };
  // The address box in; the result boxes of rows 1 to 4 out.
  const std::string generate = "generate 17 -> 16 11 9 3";
  const std::vector<std::pair<C, std::vector<std::string>>> cases{
      {C::按钮1, {generate}},         {C::按钮2, {"help"}},
      {C::按钮3, {copy(C::编辑框2)}}, {C::按钮4, {copy(C::编辑框3)}},
      {C::按钮5, {copy(C::编辑框4)}}, {C::按钮6, {"forum"}},
      {C::按钮7, {copy(C::编辑框5)}},
  };
  // Whole lists are compared, so a button that ran a second action would fail too.
  for (const auto& [button, expected] : cases) {
    EXPECT_EQ(testing::click(mainWindow, indexOf(button)), expected)
        << "button " << static_cast<int>(button);
  }
}

TEST(MainWindowDescription, ControlsAreNumberedInOrderAndNoTwoOverlap) {
  ASSERT_EQ(mainWindow.controls.size(), 17u);
  for (std::size_t a = 0; a < mainWindow.controls.size(); ++a) {
    const ControlDescription& first = mainWindow.controls[a];
    EXPECT_EQ(first.id, static_cast<int>(a) + 1);
    for (std::size_t b = a + 1; b < mainWindow.controls.size(); ++b) {
      const ControlDescription& second = mainWindow.controls[b];
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // Touching edges pass: left 0 with width 10 against left 10 gives 10 <= 10.
      const bool apart =
          first.left + first.width <= second.left || second.left + second.width <= first.left ||
          first.top + first.height <= second.top || second.top + second.height <= first.top;
      EXPECT_TRUE(apart) << "controls " << first.id << " and " << second.id << " overlap";
    }
  }
}

}  // namespace
}  // namespace varnolt
