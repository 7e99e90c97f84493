// The main window: the address box, the four result boxes with their labels and buttons.
#pragma once

#include "app/main_controls.h"
#include "toolkit/window_description.h"

namespace varnolt {

extern const WindowDescription mainWindow;

}  // namespace varnolt
