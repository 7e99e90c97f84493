// The names assistive programs hear, as the window descriptions give them: every box by the label
// of its row, every copy button by the link it copies, and no two focusable controls alike.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/help_window.h"
#include "app/main_window.h"
#include "tests/app/recorded_actions.h"

namespace varnolt {
namespace {

using C = MainControl;

const ControlDescription& controlOf(C control) {
  return mainWindow.controls[static_cast<std::size_t>(control) - 1];
}

// The rows of the main window: a label and the box beside it.
struct Row {
  C label;
  C box;
};
constexpr std::array<Row, 5> kRows{{{C::标签1, C::编辑框1},
                                    {C::标签2, C::编辑框2},
                                    {C::标签3, C::编辑框3},
                                    {C::标签4, C::编辑框4},
                                    {C::标签5, C::编辑框5}}};

TEST(AccessibleNames, EachBoxIsNamedByTheLabelOfItsRow) {
  for (const Row& row : kRows) {
    EXPECT_EQ(controlOf(row.box).accessibleName, controlOf(row.label).text)
        << "box " << static_cast<int>(row.box);
  }
}

TEST(AccessibleNames, EachCopyButtonIsNamedByTheLinkItCopies) {
  int copyButtons = 0;
  for (std::size_t index = 0; index < mainWindow.controls.size(); ++index) {
    const std::vector<std::string> actions = testing::click(mainWindow, index);
    for (const Row& row : kRows) {
      if (actions != std::vector{"copy " + std::to_string(static_cast<int>(row.box))}) continue;
      ++copyButtons;
      EXPECT_EQ(mainWindow.controls[index].accessibleName,
                "复制" + std::string(controlOf(row.label).text))
          << "button " << mainWindow.controls[index].id;
    }
  }
  EXPECT_EQ(copyButtons, 4);
}

// A control without a name of its own is called what the system derives: a button by its
// caption. An edit box's derived name depends on control order, so every box has its own.
TEST(AccessibleNames, NoTwoFocusableControlsShareAName) {
  for (const WindowDescription* window : {&mainWindow, &helpWindow}) {
    std::set<std::string_view> names;
    for (const ControlDescription& control : window->controls) {
      if (control.kind == ControlKind::label) continue;  // labels never take the focus
      const std::string_view name =
          control.accessibleName.empty() && control.kind == ControlKind::button
              ? control.text
              : control.accessibleName;
      EXPECT_FALSE(name.empty()) << "control " << control.id << " has no name";
      EXPECT_TRUE(names.insert(name).second) << "control " << control.id << " shares its name";
    }
  }
}

}  // namespace
}  // namespace varnolt
