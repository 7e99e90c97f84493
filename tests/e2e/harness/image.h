// A picture as the tests compare it: what the screen showed, or what a PNG file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnolt::e2e {

// Pixels as 0x00RRGGBB, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

}  // namespace varnolt::e2e
