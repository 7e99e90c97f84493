// High contrast: while the system's mode is on, the labels, boxes and help text take the system's
// colours; otherwise they keep their own whatever the system's are. Wine cannot switch the mode
// on, so the program's test build is told it through its seam, and the system colours are those
// this test gives the programs it starts.
#include <algorithm>
#include <string>
#include <vector>

#include "main_window.h"
#include "prefix_settings.h"
#include "toolkit/test_seam.h"

namespace varnolt::e2e {
namespace {

// A dark contrast theme in which each colour the windows may use differs from the others.
constexpr SystemColour kThemeButtonFace{L"ButtonFace", 0x000000U};
constexpr SystemColour kThemeButtonText{L"ButtonText", 0xFFFFFFU};
constexpr SystemColour kThemeWindow{L"Window", 0x282828U};
constexpr SystemColour kThemeWindowText{L"WindowText", 0xFFFF00U};

// Ink of white text smoothed over black: greys, light ones among them.
bool leansWhite(std::uint32_t pixel) {
  const Channels c = channels(pixel);
  return std::min({c.red, c.green, c.blue}) >= 120 &&
         std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue}) < 30;
}

bool leansYellow(std::uint32_t pixel) { return leansTo(pixel, 0xFFFF00U); }
bool leansRed(std::uint32_t pixel) { return leansTo(pixel, 0xFF0000U); }

// How a control should look: mostly its background, with text that leans to its ink and none
// that leans to a colour it must not have.
struct Look {
  std::uint32_t background;
  bool (*ink)(std::uint32_t);
  bool (*foreign)(std::uint32_t);
};

bool looks(HWND control, const Look& look) {
  const std::vector<std::uint32_t> pixels = clientPixels(control);
  return countOf(pixels, look.background) > pixels.size() / 2 && countOf(pixels, look.ink) >= 10 &&
         countOf(pixels, look.foreign) == 0;
}

class HighContrastTest : public MainWindowWithSeamsTest {
 protected:
  // Set before SetUp starts the program.
  SystemColours colours_{kThemeButtonFace, kThemeButtonText, kThemeWindow, kThemeWindowText};

  void switchHighContrast(bool on) const {
    PostMessageW(main_, kHighContrastSeamMessage, on ? 1 : 0, 0);
  }

  // Waits until every control of the table looks as it says.
  void expectLooks(const std::vector<std::pair<int, Look>>& table, HWND window) const {
    for (const auto& [id, look] : table) {
      EXPECT_TRUE(waitUntil([&] { return looks(GetDlgItem(window, id), look); }, 5000))
          << "control " << id << " is not drawn in its colours";
    }
  }
};

TEST_F(HighContrastTest, TextsAndBoxesTakeTheSystemColoursWhileItIsOn) {
  ASSERT_NO_FATAL_FAILURE(showSampleLinksWithoutCaret());

  // The windows' own colours, over the system's button face.
  const Look ordinaryBox{0xFFFFFFU, leansMagenta, leansYellow};
  const Look ordinaryLabel{kThemeButtonFace.colour, leansMagenta, leansWhite};
  const std::vector<std::pair<int, Look>> ordinary{
      {kInputBox, {0xFFFFFFU, leansBlue, leansYellow}},
      {kResultRow1, ordinaryBox},
      {kResultRow2, ordinaryBox},
      {kResultRow3, ordinaryBox},
      {kResultRow4, ordinaryBox},
      {kInputLabel, {kThemeButtonFace.colour, leansBlue, leansWhite}},
      {kRow1Label, ordinaryLabel},
      {kRow2Label, ordinaryLabel},
      {kRow3Label, ordinaryLabel},
      {kRow4Label, ordinaryLabel}};
  expectLooks(ordinary, main_);

  // Boxes in the window colours, labels in the button text colour, none of the own ones left.
  switchHighContrast(true);
  const Look box{kThemeWindow.colour, leansYellow, leansMagenta};
  const Look label{kThemeButtonFace.colour, leansWhite, leansMagenta};
  expectLooks({{kInputBox, {kThemeWindow.colour, leansYellow, leansBlue}},
               {kResultRow1, box},
               {kResultRow2, box},
               {kResultRow3, box},
               {kResultRow4, box},
               {kInputLabel, {kThemeButtonFace.colour, leansWhite, leansBlue}},
               {kRow1Label, label},
               {kRow2Label, label},
               {kRow3Label, label},
               {kRow4Label, label}},
              main_);
  screenshot("high-contrast");

  // A window opened meanwhile starts in them: the help text too.
  ASSERT_TRUE(clicked(control(kHelpButton)));
  const HWND help = program_.waitForWindow(L"VarnoltWindow", L"", 10000);
  ASSERT_NE(help, nullptr) << "no help window";
  ASSERT_TRUE(activate(help));
  expectLooks({{1, {kThemeButtonFace.colour, leansWhite, leansRed}}}, help);
  screenshotOf(help, "high-contrast-help");
  pressKey(VK_ESCAPE);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000)) << "the help window stays";

  // Switched off, the windows' own colours come back.
  switchHighContrast(false);
  ASSERT_TRUE(activate(main_));
  expectLooks(ordinary, main_);
}

}  // namespace
}  // namespace varnolt::e2e
