/*
 * Works out keyboard moves from the control list alone and keeps nothing between calls. Tab moves
 * rebuild the focus cycle and step through it by position, while Enter scans the controls
 * themselves.
 */
#include "toolkit/keyboard_rules.h"

#include <algorithm>

namespace varnolt {
namespace {

bool takesFocus(const ControlDescription& control) { return control.kind != ControlKind::label; }

bool isDefaultButton(const ControlDescription& control) {
  return control.kind == ControlKind::button && control.defaultButton;
}

}  // namespace

std::vector<std::size_t> focusCycle(const WindowDescription& window) {
  std::vector<std::size_t> cycle;
  // Decrementing in the condition lets the unsigned index reach 0 and stop there. A label, an edit
  // box and a button, in that order, give the cycle 2, 1.
  for (std::size_t index = window.controls.size(); index-- > 0;) {
    if (takesFocus(window.controls[index])) cycle.push_back(index);
  }
  return cycle;
}

std::optional<std::size_t> nextInFocusCycle(const WindowDescription& window,
                                            std::optional<std::size_t> focused, bool forward) {
  const std::vector<std::size_t> cycle = focusCycle(window);
  if (cycle.empty()) return std::nullopt;
  const auto at = focused ? std::find(cycle.begin(), cycle.end(), *focused) : cycle.end();
  if (at == cycle.end()) return forward ? cycle.front() : cycle.back();
  const auto place = static_cast<std::size_t>(at - cycle.begin());
  // Adding the size before subtracting keeps the unsigned place from wrapping: back from place 0
  // of 3 is (0 + 3 - 1) % 3 = 2.
  const std::size_t next =
      forward ? (place + 1) % cycle.size() : (place + cycle.size() - 1) % cycle.size();
  return cycle[next];
}

std::optional<std::size_t> enterTarget(const WindowDescription& window,
                                       std::optional<std::size_t> focused) {
  // An index past the list is not read; it falls through to the first default button.
  if (focused && *focused < window.controls.size() && isDefaultButton(window.controls[*focused])) {
    return focused;
  }
  for (std::size_t index = 0; index < window.controls.size(); ++index) {
    if (isDefaultButton(window.controls[index])) return index;
  }
  return std::nullopt;
}

}  // namespace varnolt
