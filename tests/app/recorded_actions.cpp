/*
 * Defines the actions as functions that append a line of text to one shared list, so a test can
 * see which action a control is bound to and with which ids. A click empties that list, runs the
 * control's action against a window that ignores everything, and returns what was appended.
 */
#include "tests/app/recorded_actions.h"

#include <cstddef>

#include "actions/copy_to_clipboard.h"
#include "actions/forum_page.h"
#include "actions/generate_links.h"
#include "actions/show_help.h"
#include "app/help_window.h"

namespace varnolt {

namespace testing {
std::vector<std::string>& recordedActions() {
  static std::vector<std::string> actions;
  return actions;
}

namespace {
// The window an action runs in, without controls: the recorders only note what they were asked.
class NoControls final : public ActionWindow {
 public:
  Text text(int) const override { return {}; }
  void setText(int, TextView) override {}
  void showMessage(TextView, TextView, MessageIcon) override {}
  HWND__* handle() const override { return nullptr; }
};
}  // namespace

std::vector<std::string> click(const WindowDescription& window, std::size_t index) {
  recordedActions().clear();
  // An empty action tests false, so an unbound control leaves the list empty; the index is not
  // checked here.
  if (const Action action = window.controls[index].onClick) {
    NoControls noControls;
    action(noControls);
  }
  // Returned as a copy, which the next click's clearing cannot change.
  return recordedActions();
}
}  // namespace testing

void generateLinks(ActionWindow&, int addressBox,
                   std::span<const int, std::size_t{kLinkRows}> resultBoxes) {
  std::string entry = "generate ";
  entry.append(std::to_string(addressBox)).append(" ->");
  // Each id brings its own leading space: address box 3 with result boxes 4, 5 and so on gives
  // "generate 3 -> 4 5...".
  for (const int box : resultBoxes) entry.append(" ").append(std::to_string(box));
  testing::recordedActions().push_back(entry);
}
void showHelp(const WindowDescription& window) {
  // Compared by address, so even an identical copy of the help window counts as another.
  testing::recordedActions().emplace_back(&window == &helpWindow ? "help"
                                                                 : "help with another window");
}
void openForumPage() { testing::recordedActions().emplace_back("forum"); }
void copyToClipboard(ActionWindow&, int resultBox) {
  testing::recordedActions().push_back("copy " + std::to_string(resultBox));
}

}  // namespace varnolt
