#pragma once

#include "toolkit/window_description.h"

namespace varnolt {

// The help button: opens a fresh usage window modally and returns once it has been closed.
void showHelp(const WindowDescription& helpWindow);

}  // namespace varnolt
