/*
 * Picks a control's colours by the first case that fits, with high contrast tested ahead of the
 * description's own colours.
 */
#include "toolkit/colour_policy.h"

namespace varnolt {

ControlColours controlColours(const ControlDescription& control, bool highContrast) {
  if (highContrast && control.kind == ControlKind::edit) {
    return {
        .text = SystemColour::windowText, .background = SystemColour::window, .transparent = false};
  }
  if (highContrast) {
    return {.text = SystemColour::buttonText,
            .background = SystemColour::buttonFace,
            .transparent = true};
  }
  std::optional<Colour> text;
  if (control.textColour) text = *control.textColour;
  // A background of its own makes a label opaque too; without one, even an edit box gets the
  // transparent button face.
  if (control.background) {
    return {.text = text, .background = *control.background, .transparent = false};
  }
  return {.text = text, .background = SystemColour::buttonFace, .transparent = true};
}

}  // namespace varnolt
