// The main window's controls by their ids: their numbers in control order. The program's window
// description and the end-to-end tests, which find each control by its id, both take them here.
#pragma once

namespace varnolt {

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

}  // namespace varnolt
