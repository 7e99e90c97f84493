// Where Tab, Shift+Tab and Enter lead in a window, as functions of its description.
// Controls are named by their index in control order.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "toolkit/window_description.h"

namespace varnolt {

// Edit boxes and buttons take the focus, labels never; the cycle runs against control order.
std::vector<std::size_t> focusCycle(const WindowDescription& window);

// The control that Tab (forward) or Shift+Tab leads to from `focused`; from a control outside
// the cycle, or none, it leads to the cycle's first or last control. None when the cycle is empty.
std::optional<std::size_t> nextInFocusCycle(const WindowDescription& window,
                                            std::optional<std::size_t> focused, bool forward);

// The default-type button that Enter clicks: the focused one if it is such a button, otherwise
// the first in control order. None in a window without one.
std::optional<std::size_t> enterTarget(const WindowDescription& window,
                                       std::optional<std::size_t> focused);

}  // namespace varnolt
