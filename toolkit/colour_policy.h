// The colours a control is drawn in, as a function of its description and the system's
// high-contrast mode. No Windows header here: the window applies the answer, and tests check it
// without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "toolkit/window_description.h"

namespace varnolt {

// The system colours the policy chooses from.
enum class SystemColour : std::uint8_t { windowText, window, buttonText, buttonFace };

// One of the description's own colours, or one of the system's.
using Colour = std::variant<Rgb, SystemColour>;

struct ControlColours {
  std::optional<Colour> text;  // none: the text colour the control has
  Colour background;           // the brush behind the text
  bool transparent;            // the text over what lies behind it, rather than on `background`

  friend bool operator==(const ControlColours&, const ControlColours&) = default;
};

// Labels are drawn transparently over the button face; edit boxes, read-only ones included, in
// their own text colour on their own background rather than the system's colours. In high
// contrast the system's colours win: a box in the window colours, a label in the button text
// colour.
ControlColours controlColours(const ControlDescription& control, bool highContrast);

}  // namespace varnolt
