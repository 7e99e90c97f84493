// The forum button hands its address to the shell, which starts the browser of the prefix.
#include "main_window.h"

namespace varnolt::e2e {
namespace {

TEST_F(MainWindowTest, ForumButtonClickOpensTheForumAddress) {
  const size_t before = browserLineCount();
  ASSERT_TRUE(clicked(control(kForumButton)));
  const std::vector<std::string> opened = newBrowserLines(before);
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_TRUE(opensForumAddress(opened[0])) << opened[0];
  EXPECT_EQ(results(), noResults());
  EXPECT_TRUE(program_.running());
  // The program takes input again at once: it did not wait for the browser.
  EXPECT_NE(moveFocus(VK_TAB), 0);
}

}  // namespace
}  // namespace varnolt::e2e
