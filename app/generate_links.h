#pragma once

namespace varnolt {

class Window;

// The generate button: the address box in, the share id and uk value remembered, the four
// result boxes out.
void generateLinks(Window& window);

}  // namespace varnolt
