// Classifying what the screen shows of a control: system colours, and pixels of smoothed text by
// the colour they lean to.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnolt::e2e {

// A system colour as 0x00RRGGBB, as captured pixels hold it.
std::uint32_t systemColour(int index);

// Text is drawn smoothed, so few pixels have the text colour itself; most lie between it and
// the background. A pixel counts by the way it leans.
struct Channels {
  int red;
  int green;
  int blue;
};
Channels channels(std::uint32_t pixel);
// Whether a pixel leans to a pure colour (each channel full or empty): each of its full channels
// stands at least 60 above each of its empty ones.
bool leansTo(std::uint32_t pixel, std::uint32_t pureColour);
bool leansMagenta(std::uint32_t pixel);
bool leansBlue(std::uint32_t pixel);

// The pixels of a control's client area (inside its border) as the screen shows them.
std::vector<std::uint32_t> clientPixels(HWND control);
size_t countOf(const std::vector<std::uint32_t>& pixels, bool (*test)(std::uint32_t));
size_t countOf(const std::vector<std::uint32_t>& pixels, std::uint32_t colour);

}  // namespace varnolt::e2e
