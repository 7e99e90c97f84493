/*
 * Holds the table of what each control of the main window should look like at 96 DPI, and looks
 * entries up by control id. Colours are stored either as fixed values or as system colour indexes,
 * so the table needs no system call. A system index becomes a real colour only when a test passes
 * it through valueOf.
 */
#include "expected_controls.h"

#include <algorithm>

#include "pixels.h"

namespace varnolt::e2e {
namespace {

// RECT wants edges, not sizes: at(308, 154, 45, 27) gives right 353 and bottom 181, both just
// outside the control.
constexpr RECT at(LONG left, LONG top, LONG width, LONG height) {
  return {left, top, left + width, top + height};
}

// "复制"
constexpr std::string_view kCopy = "\xB8\xB4\xD6\xC6";

// Buttons in the system's colours; labels over the button face, boxes on white.
constexpr ExpectedColour kButtonText = systemColourOf(COLOR_BTNTEXT);
constexpr ExpectedColour kButtonFace = systemColourOf(COLOR_BTNFACE);
constexpr ExpectedColour kWhite = rgbColour(0xFFFFFFU);
constexpr ExpectedColour kMagenta = rgbColour(0xFF00FFU);
constexpr ExpectedColour kBlue = rgbColour(0x0000FFU);
constexpr ExpectedFont kGui = ExpectedFont::defaultGui;
constexpr ExpectedFont kSong = ExpectedFont::song10;

}  // namespace

std::uint32_t valueOf(ExpectedColour colour) {
  // Zero is a valid system index, so only a negative one marks a fixed colour.
  return colour.systemIndex < 0 ? colour.rgb : systemColour(colour.systemIndex);
}

// The positions follow no common grid: the fourth result box starts at x 79, the other three at
// 80. An entry removed without lowering the 17 would leave a zeroed one at the end.
const std::array<ExpectedControl, 17> kExpectedControls{{
    {kCopyRow4Button, L"Button", at(308, 154, 45, 27), kCopy, kButtonText, kButtonFace, kGui},
    // 美国地址
    {kRow4Label, L"Static", at(16, 157, 56, 16), "\xC3\xC0\xB9\xFA\xB5\xD8\xD6\xB7", kMagenta,
     kButtonFace, kGui},
    {kResultRow4, L"Edit", at(79, 152, 224, 24), "", kMagenta, kWhite, kSong},
    {kForumButton, L"Button", at(312, 192, 40, 32), "Kessmoor", kButtonText, kButtonFace, kGui},
    {kCopyRow3Button, L"Button", at(307, 117, 45, 27), kCopy, kButtonText, kButtonFace, kGui},
    {kCopyRow2Button, L"Button", at(308, 86, 44, 24), kCopy, kButtonText, kButtonFace, kGui},
    {kCopyRow1Button, L"Button", at(308, 48, 44, 32), kCopy, kButtonText, kButtonFace, kGui},
    // 立陶宛地址
    {kRow3Label, L"Static", at(11, 120, 69, 16), "\xC1\xA2\xCC\xD5\xCD\xF0\xB5\xD8\xD6\xB7",
     kMagenta, kButtonFace, kGui},
    {kResultRow3, L"Edit", at(80, 115, 224, 24), "", kMagenta, kWhite, kSong},
    // 国内地址二
    {kRow2Label, L"Static", at(12, 88, 60, 16), "\xB9\xFA\xC4\xDA\xB5\xD8\xD6\xB7\xB6\xFE",
     kMagenta, kButtonFace, kGui},
    {kResultRow2, L"Edit", at(80, 81, 224, 24), "", kMagenta, kWhite, kSong},
    // 使用帮助
    {kHelpButton, L"Button", at(264, 192, 40, 32), "\xCA\xB9\xD3\xC3\xB0\xEF\xD6\xFA", kButtonText,
     kButtonFace, kGui},
    // 国内地址一
    {kRow1Label, L"Static", at(12, 56, 60, 16), "\xB9\xFA\xC4\xDA\xB5\xD8\xD6\xB7\xD2\xBB",
     kMagenta, kButtonFace, kGui},
    // 网盘分享地址
    {kInputLabel, L"Static", at(4, 24, 74, 16), "\xCD\xF8\xC5\xCC\xB7\xD6\xCF\xED\xB5\xD8\xD6\xB7",
     kBlue, kButtonFace, kGui},
    // 点击生成外链地址
    {kGenerateButton, L"Button", at(88, 190, 144, 18),
     "\xB5\xE3\xBB\xF7\xC9\xFA\xB3\xC9\xCD\xE2\xC1\xB4\xB5\xD8\xD6\xB7", kButtonText, kButtonFace,
     kGui},
    {kResultRow1, L"Edit", at(80, 48, 224, 24), "", kMagenta, kWhite, kSong},
    {kInputBox, L"Edit", at(80, 16, 256, 24), "", kBlue, kWhite, kGui},
}};

const ExpectedControl& expectedControl(int id) {
  // The reference points into the constant table, so callers may keep it.
  return *std::ranges::find(kExpectedControls, id, &ExpectedControl::id);
}

}  // namespace varnolt::e2e
