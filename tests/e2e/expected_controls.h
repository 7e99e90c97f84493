// The main window's controls as the tests expect them: each by what it is for, and as laid out
// at 96 DPI with its initial text.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "app/main_controls.h"

namespace varnolt::e2e {

// The program's control ids (app/main_controls.h) as the numbers Win32 gives out, named by
// what each control is for in the tests' words.
constexpr int idOf(MainControl control) { return static_cast<int>(control); }
inline constexpr int kCopyRow4Button = idOf(MainControl::按钮7);  // beside the fourth result box
inline constexpr int kRow4Label = idOf(MainControl::标签5);
inline constexpr int kResultRow4 = idOf(MainControl::编辑框5);
inline constexpr int kForumButton = idOf(MainControl::按钮6);
inline constexpr int kCopyRow3Button = idOf(MainControl::按钮5);
inline constexpr int kCopyRow2Button = idOf(MainControl::按钮4);
inline constexpr int kCopyRow1Button = idOf(MainControl::按钮3);
inline constexpr int kRow3Label = idOf(MainControl::标签4);
inline constexpr int kResultRow3 = idOf(MainControl::编辑框4);
inline constexpr int kRow2Label = idOf(MainControl::标签3);
inline constexpr int kResultRow2 = idOf(MainControl::编辑框3);
inline constexpr int kHelpButton = idOf(MainControl::按钮2);
inline constexpr int kRow1Label = idOf(MainControl::标签2);
inline constexpr int kInputLabel = idOf(MainControl::标签1);
inline constexpr int kGenerateButton = idOf(MainControl::按钮1);
inline constexpr int kResultRow1 = idOf(MainControl::编辑框2);
inline constexpr int kInputBox = idOf(MainControl::编辑框1);

inline constexpr std::array<int, 4> kResultBoxes{kResultRow1, kResultRow2, kResultRow3,
                                                 kResultRow4};

// A colour as 0x00RRGGBB, or one of the system's by its index (COLOR_BTNFACE and so on).
struct ExpectedColour {
  std::uint32_t rgb = 0;
  int systemIndex = -1;
};
constexpr ExpectedColour rgbColour(std::uint32_t rgb) { return {rgb, -1}; }
constexpr ExpectedColour systemColourOf(int index) { return {0, index}; }
// The colour as 0x00RRGGBB, a system colour as the system has it now.
std::uint32_t valueOf(ExpectedColour colour);

enum class ExpectedFont {
  defaultGui,  // the system default GUI font
  song10,      // "宋体" with a character height of 10 pixels, weight 400
};

// A control of the main window as laid out at 96 DPI, with its initial text (GBK), and its
// text's colour, background and font.
struct ExpectedControl {
  int id;
  std::wstring_view windowClass;
  RECT rect;  // left, top, right, bottom in the window's client area
  std::string_view text;
  ExpectedColour ink;
  ExpectedColour background;
  ExpectedFont font;
};
extern const std::array<ExpectedControl, 17> kExpectedControls;
// The one with this id, which must be a control of the main window.
const ExpectedControl& expectedControl(int id);

}  // namespace varnolt::e2e
