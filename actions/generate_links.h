#pragma once

#include <span>

#include "links/link_generation.h"
#include "toolkit/window_description.h"

namespace varnolt {

// The generate button: the address box in, the share id and uk value remembered, the four
// result boxes out, one for each row of the link table.
void generateLinks(ActionWindow& window, int addressBox,
                   std::span<const int, std::size_t{kLinkRows}> resultBoxes);

}  // namespace varnolt
