#include "actions/forum_page.h"

#include "actions/forum_address.h"
#include "toolkit/win32_text.h"

namespace varnolt {

// The address has no scheme: the shell recognises "www." as a web address. Whatever the shell
// answers, there is nothing more to do.
void openForumPage() { openWithShell(kForumAddress); }

}  // namespace varnolt
