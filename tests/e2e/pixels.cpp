#include "pixels.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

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

Image clientImage(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return captureScreen(client);
}

std::vector<std::uint32_t> clientPixels(HWND control) { return clientImage(control).pixels; }

size_t otherThanOutside(const Image& image, std::uint32_t colour, const std::vector<RECT>& left) {
  size_t other = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const POINT point{x, y};
      const bool inside =
          std::ranges::any_of(left, [&](const RECT& rect) { return PtInRect(&rect, point); });
      if (!inside && image.at(x, y) != colour) ++other;
    }
  }
  return other;
}

namespace {

// How far two pixels lie apart: their largest difference in one channel.
int distance(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFFU) -
                                         static_cast<int>((b >> shift) & 0xFFU)));
  }
  return largest;
}

// The pixels of `shown` within `compared` against `drawn` taken from (left, top) on, as
// `same(shown pixel, drawn pixel)` tells: 0 the same, 1 a little off, 2 far off.
template <typename Compare>
TextMatch compare(const Image& shown, const Image& drawn, int left, int top, const RECT& compared,
                  Compare same) {
  TextMatch match;
  match.compared = static_cast<size_t>(compared.right - compared.left) *
                   static_cast<size_t>(compared.bottom - compared.top);
  for (int y = compared.top; y < compared.bottom; ++y) {
    for (int x = compared.left; x < compared.right; ++x) {
      const int off = same(shown.at(x, y), drawn.at(x + left, y + top));
      if (off > 0) ++match.differing;
      if (off > 1) ++match.farOff;
    }
  }
  return match;
}

// Where two glyphs touch, a control that draws them one by one may blend their edges a little
// otherwise than one call for the whole text: such a pixel is a little off, not wrong.
constexpr int kLittleOff = 24;

int pixelsAlike(std::uint32_t shown, std::uint32_t drawn) {
  const int apart = distance(shown, drawn);
  return apart == 0 ? 0 : apart <= kLittleOff ? 1 : 2;
}

bool better(const TextMatch& candidate, const TextMatch& best) {
  return candidate.farOff < best.farOff ||
         (candidate.farOff == best.farOff && candidate.differing < best.differing);
}

}  // namespace

bool TextMatch::matches() const { return farOff == 0 && differing * 100 <= compared; }

std::string describe(const TextMatch& match) {
  return std::to_string(match.differing) + " of " + std::to_string(match.compared) +
         " pixels off (" + std::to_string(match.farOff) + " far off) with the text moved by " +
         std::to_string(match.offset.x) + ", " + std::to_string(match.offset.y);
}

namespace {

// The margins of a canvas with room for every offset of `offsets` around a picture.
SIZE marginsFor(const RECT& offsets) {
  return {std::max(std::abs(offsets.left), std::abs(offsets.right)),
          std::max(std::abs(offsets.top), std::abs(offsets.bottom))};
}

// The best of the offsets, the text drawn once on a canvas with the margins around the picture:
// a text moved by whole pixels looks the same, so each offset is a window onto the one drawing.
TextMatch bestOffset(const Image& shown, const Image& drawn, SIZE margins, const RECT& offsets,
                     const RECT& compared) {
  TextMatch best;
  best.farOff = std::numeric_limits<size_t>::max();
  if (drawn.pixels.empty()) return best;
  for (int dy = offsets.top; dy <= offsets.bottom; ++dy) {
    for (int dx = offsets.left; dx <= offsets.right; ++dx) {
      TextMatch match =
          compare(shown, drawn, margins.cx - dx, margins.cy - dy, compared, pixelsAlike);
      match.offset = {dx, dy};
      if (better(match, best)) best = match;
    }
  }
  return best;
}

}  // namespace

TextMatch matchText(const Image& shown, std::wstring_view text, const TextLook& look,
                    const RECT& offsets, const RECT& compared) {
  const SIZE margins = marginsFor(offsets);
  const Image drawn = renderText(
      text, look.font, look.ink, look.background,
      {shown.width + 2 * margins.cx, shown.height + 2 * margins.cy},
      {margins.cx, margins.cy, margins.cx + shown.width, margins.cy + shown.height}, look.format);
  return bestOffset(shown, drawn, margins, offsets, compared);
}

TextMatch matchTextRun(const Image& shown, std::wstring_view text, const TextLook& look,
                       POINT origin, const std::vector<int>& advances, const RECT& offsets,
                       const RECT& compared) {
  const SIZE margins = marginsFor(offsets);
  const Image drawn = renderTextRun(text, look.font, look.ink, look.background,
                                    {shown.width + 2 * margins.cx, shown.height + 2 * margins.cy},
                                    {margins.cx + origin.x, margins.cy + origin.y}, advances);
  return bestOffset(shown, drawn, margins, offsets, compared);
}

TextMatch matchShapeAnywhere(const Image& shown, std::wstring_view text, HFONT font, UINT format) {
  TextMatch best;
  best.farOff = std::numeric_limits<size_t>::max();
  const SIZE size = measureText(text, font, format, shown.width);
  if (size.cx <= 0 || size.cy <= 0 || size.cx > shown.width || size.cy > shown.height) {
    return best;
  }
  const Image drawn =
      renderText(text, font, 0x000000U, 0xFFFFFFU, size, {0, 0, size.cx, size.cy}, format);
  if (drawn.pixels.empty()) return best;
  // The control's own background is the colour it shows most.
  std::map<std::uint32_t, size_t> counts;
  for (const std::uint32_t pixel : shown.pixels) ++counts[pixel];
  const std::uint32_t background =
      std::ranges::max_element(counts, {}, [](const auto& count) { return count.second; })->first;
  // Ink is what stands more than halfway out of its background, in either picture.
  const auto sameShape = [background](std::uint32_t shownPixel, std::uint32_t drawnPixel) {
    const bool shownInk = distance(shownPixel, background) >= 128;
    const bool drawnInk = distance(drawnPixel, 0xFFFFFFU) >= 128;
    return shownInk == drawnInk ? 0 : 2;
  };
  for (int top = 0; top + size.cy <= shown.height; ++top) {
    for (int left = 0; left + size.cx <= shown.width; ++left) {
      TextMatch match =
          compare(shown, drawn, -left, -top, {left, top, left + size.cx, top + size.cy}, sameShape);
      match.offset = {left, top};
      if (better(match, best)) best = match;
    }
  }
  return best;
}

size_t countOf(const std::vector<std::uint32_t>& pixels, bool (*test)(std::uint32_t)) {
  return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), test));
}

size_t countOf(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
  return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

}  // namespace varnolt::e2e
