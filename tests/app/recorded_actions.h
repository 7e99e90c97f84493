// Stand-ins for the actions, so a description's bindings can be run without a window.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/window_description.h"

namespace varnolt::testing {

// One entry a run: "generate <address box id> -> <result box ids>", "help", "forum" or
// "copy <box id>".
std::vector<std::string>& recordedActions();

// What a click on the control runs, as recorded; empty when nothing is bound.
std::vector<std::string> click(const WindowDescription& window, std::size_t index);

}  // namespace varnolt::testing
