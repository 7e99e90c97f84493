// The colours each kind of control is drawn in, ordinary and in high contrast.
#include "toolkit/colour_policy.h"

#include <gtest/gtest.h>

#include <array>

namespace varnolt {
namespace {

constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// Builds a control in which only the kind and the two colours vary; id, size and empty text are
// fillers, as the cases compare colours alone. Passing {} for a colour leaves that optional empty:
// the control has none of its own.
constexpr ControlDescription control(ControlKind kind, std::optional<Rgb> text,
                                     std::optional<Rgb> background) {
  return {.id = 1,
          .kind = kind,
          .left = 0,
          .top = 0,
          .width = 10,
          .height = 10,
          .text = {},
          .textColour = text,
          .background = background};
}

// `what` labels the row in the output when its comparison fails.
struct ColourCase {
  const char* what = nullptr;
  ControlDescription control;
  bool highContrast = false;
  ControlColours expected;
};

using S = SystemColour;

TEST(ColourPolicy, EachControlIsDrawnInItsOwnColoursOrInHighContrastTheSystems) {
  // The first five rows are ordinary, the last three high contrast. The third expected member
  // follows the background: true with buttonFace, false with kWhite or window. So a label with a
  // white background expects false, yet in high contrast its own colours give way to buttonText on
  // buttonFace and it expects true.
  const std::array<ColourCase, 8> cases{{
      {"box with its colours",
       control(ControlKind::edit, kMagenta, kWhite),
       false,
       {kMagenta, kWhite, false}},
      {"box without a background",
       control(ControlKind::edit, kMagenta, {}),
       false,
       {kMagenta, S::buttonFace, true}},
      {"label in its colour",
       control(ControlKind::label, kMagenta, {}),
       false,
       {kMagenta, S::buttonFace, true}},
      {"label without a colour",
       control(ControlKind::label, {}, {}),
       false,
       {std::nullopt, S::buttonFace, true}},
      {"label with a background",
       control(ControlKind::label, {}, kWhite),
       false,
       {std::nullopt, kWhite, false}},
      {"box in high contrast",
       control(ControlKind::edit, kMagenta, kWhite),
       true,
       {S::windowText, S::window, false}},
      {"box without colours in high contrast",
       control(ControlKind::edit, {}, {}),
       true,
       {S::windowText, S::window, false}},
      {"label in high contrast",
       control(ControlKind::label, kMagenta, kWhite),
       true,
       {S::buttonText, S::buttonFace, true}},
  }};
  for (const ColourCase& colours : cases) {
    EXPECT_EQ(controlColours(colours.control, colours.highContrast), colours.expected)
        << colours.what;
  }
}

}  // namespace
}  // namespace varnolt
