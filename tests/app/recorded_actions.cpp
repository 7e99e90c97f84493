#include "tests/app/recorded_actions.h"

#include "actions/copy_to_clipboard.h"
#include "app/forum_page.h"
#include "app/generate_links.h"
#include "app/help_window.h"

namespace varnolt {

namespace testing {
std::vector<std::string>& recordedActions() {
  static std::vector<std::string> actions;
  return actions;
}
}  // namespace testing

void generateLinks(Window&) { testing::recordedActions().push_back("generate"); }
void showHelp() { testing::recordedActions().push_back("help"); }
void openForumPage() { testing::recordedActions().push_back("forum"); }
void copyToClipboard(Window&, int resultBox) {
  testing::recordedActions().push_back("copy " + std::to_string(resultBox));
}

}  // namespace varnolt
