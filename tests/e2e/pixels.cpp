#include "pixels.h"

#include <algorithm>

#include "harness/screen_pixels.h"

namespace varnolt::e2e {

std::uint32_t systemColour(int index) {
  const COLORREF colour = GetSysColor(index);
  return (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) |
         GetBValue(colour);
}

Channels channels(std::uint32_t pixel) {
  return {static_cast<int>((pixel >> 16) & 0xFFU), static_cast<int>((pixel >> 8) & 0xFFU),
          static_cast<int>(pixel & 0xFFU)};
}

bool leansTo(std::uint32_t pixel, std::uint32_t pureColour) {
  int lowestFull = 255;
  int highestEmpty = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int channel = static_cast<int>((pixel >> shift) & 0xFFU);
    if (((pureColour >> shift) & 0xFFU) != 0) {
      lowestFull = std::min(lowestFull, channel);
    } else {
      highestEmpty = std::max(highestEmpty, channel);
    }
  }
  return lowestFull - highestEmpty >= 60;
}

bool leansMagenta(std::uint32_t pixel) { return leansTo(pixel, 0xFF00FFU); }
bool leansBlue(std::uint32_t pixel) { return leansTo(pixel, 0x0000FFU); }

std::vector<std::uint32_t> clientPixels(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return captureScreen(client).pixels;
}

size_t countOf(const std::vector<std::uint32_t>& pixels, bool (*test)(std::uint32_t)) {
  return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), test));
}

size_t countOf(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
  return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

}  // namespace varnolt::e2e
