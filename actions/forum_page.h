#pragma once

namespace varnolt {

// Hands the forum address to the shell, which opens it in the default browser.
void openForumPage();

}  // namespace varnolt
