// Classifying what the screen shows of a control: system colours, and pixels of smoothed text by
// the colour they lean to.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "harness/image.h"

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
// The pixels of a window's client area as the screen shows them.
Image clientImage(HWND window);
// How many pixels of the image, outside the rectangles `left` out, are not `colour`.
size_t otherThanOutside(const Image& image, std::uint32_t colour, const std::vector<RECT>& left);

// How a text should look where a control draws it: its font, the colours of its text and of
// what lies behind it, and the DrawText format that places it.
struct TextLook {
  HFONT font;  // not owned
  std::uint32_t ink;
  std::uint32_t background;
  UINT format;
};

// How near a picture comes to a text drawn as `look` says: the offset of the text's place from
// the picture's own rectangle at which the fewest pixels are off, how many are, and how many are
// far off.
struct TextMatch {
  POINT offset{};
  size_t differing = 0;
  size_t farOff = 0;
  size_t compared = 0;
  // None far off and no more than one in a hundred a little off: where two glyphs touch, a
  // control that draws them one by one may blend their edges a little otherwise than one call
  // for the whole text. A colour one step off, a font of another size or face, fail.
  bool matches() const;
};
// "n of m pixels off (k far off) with the text moved by x, y", for a failure's message.
std::string describe(const TextMatch& match);

// The whole picture against the text drawn over the background into the picture's rectangle
// moved by each offset from `offsets` (left to right, top to bottom, both ends included). Only
// the pixels of `compared` count: a box's right edge, where an edit box clips its text, is left
// out.
TextMatch matchText(const Image& shown, std::wstring_view text, const TextLook& look,
                    const RECT& offsets, const RECT& compared);
// The same for a text drawn in one run from `origin`, each character `advances[i]` pixels after
// the one before: an edit box's, whose characters stand where the box says (EM_POSFROMCHAR).
TextMatch matchTextRun(const Image& shown, std::wstring_view text, const TextLook& look,
                       POINT origin, const std::vector<int>& advances, const RECT& offsets,
                       const RECT& compared);
// Only the shape of the text in `font`, in its own rectangle (DT_CALCRECT) wherever it lies in
// the picture, over whatever colour the picture shows most: for a button, which the system
// draws in its own colours and frame.
TextMatch matchShapeAnywhere(const Image& shown, std::wstring_view text, HFONT font, UINT format);

}  // namespace varnolt::e2e
