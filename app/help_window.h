// The usage window, opened modally from the help button.
#pragma once

#include "toolkit/window_description.h"

namespace varnolt {

enum class HelpControl : int { 标签1 = 1 };

extern const WindowDescription helpWindow;

}  // namespace varnolt
