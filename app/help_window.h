// The usage window, opened modally from the help button.
#pragma once

#include "app/window_description.h"

namespace varnolt {

enum class HelpControl : int { 标签1 = 1 };

extern const WindowDescription helpWindow;

// Opens a fresh help window and returns once it has been closed.
void showHelp();

}  // namespace varnolt
