// The main window: the address box, the four result boxes with their labels and buttons.
#pragma once

#include "toolkit/window_description.h"

namespace varnolt {

// Control ids: the controls' numbers in control order.
enum class MainControl : int {
  按钮7 = 1,
  标签5,
  编辑框5,
  按钮6,
  按钮5,
  按钮4,
  按钮3,
  标签4,
  编辑框4,
  标签3,
  编辑框3,
  按钮2,
  标签2,
  标签1,
  按钮1,
  编辑框2,
  编辑框1,
};

extern const WindowDescription mainWindow;

}  // namespace varnolt
