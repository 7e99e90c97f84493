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

std::vector<std::string> click(const WindowDescription& window, std::size_t index) {
  recordedActions().clear();
  // The recorders never touch the window they are given.
  alignas(std::max_align_t) static std::byte standIn[64];
  if (const Action action = window.controls[index].onClick) {
    action(*reinterpret_cast<Window*>(standIn));
  }
  return recordedActions();
}
}  // namespace testing

void generateLinks(Window&, int addressBox, std::span<const int, std::size_t{kLinkRows}> resultBoxes) {
  std::string entry = "generate ";
  entry.append(std::to_string(addressBox)).append(" ->");
  for (const int box : resultBoxes) entry.append(" ").append(std::to_string(box));
  testing::recordedActions().push_back(entry);
}
void showHelp(const WindowDescription& window) {
  testing::recordedActions().push_back(&window == &helpWindow ? "help" : "help with another window");
}
void openForumPage() { testing::recordedActions().push_back("forum"); }
void copyToClipboard(Window&, int resultBox) {
  testing::recordedActions().push_back("copy " + std::to_string(resultBox));
}

}  // namespace varnolt
