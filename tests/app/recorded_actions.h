// Stand-ins for the actions, so a description's bindings can be run without a window.
#pragma once

#include <string>
#include <vector>

namespace varnolt::testing {

// One entry a run: "generate <address box id> -> <result box ids>", "help", "forum" or
// "copy <box id>".
std::vector<std::string>& recordedActions();

}  // namespace varnolt::testing
