/*
 * Turns what GDI draws into Image values whose pixels are 0xRRGGBB, top row first. Captures copy
 * the screen into a bitmap, while the render functions draw into an off-screen one through
 * drawnOver, texts by way of textOver. Both routes end in readBitmap, which needs the bitmap
 * deselected first, so the drawing sits in an inner scope that a Selection closes. A failure to
 * create the GDI objects or to read the pixels yields an empty Image.
 */
#include "harness/screen_pixels.h"

#include "toolkit/unique_handle.h"

namespace varnolt::e2e {

namespace {

using UniqueMemoryDc = UniqueHandle<HDC, DeleteDC>;
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteObject>;

// A DC from GetDC is given back with ReleaseDC, not DeleteDC, and this wrapper supplies the null
// window it was obtained for.
void releaseScreenDc(HDC dc) { ReleaseDC(nullptr, dc); }
using UniqueScreenDc = UniqueHandle<HDC, releaseScreenDc>;

// A bitmap selected into a memory DC while the object lives; GetDIBits reads a bitmap only
// once no DC holds it.
class Selection {
 public:
  Selection(HDC dc, HBITMAP bitmap) : dc_(dc), previous_(SelectObject(dc, bitmap)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// COLORREF keeps red in the lowest byte, the reverse of the image's order: 0x112233 has red 0x11,
// green 0x22 and blue 0x33, and becomes 0x332211.
COLORREF colourRef(std::uint32_t pixel) {
  return RGB((pixel >> 16) & 0xFFU, (pixel >> 8) & 0xFFU, pixel & 0xFFU);
}

// At 32 bits a pixel, rows need no padding, so a width x height vector of 32-bit values matches
// the layout exactly.
BITMAPINFO topDownInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The pixels of a bitmap, without the unused top byte that GDI may leave in 32-bit pixels.
Image readBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
  Image image{width, height,
              std::vector<std::uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
  BITMAPINFO info = topDownInfo(width, height);
  // GetDIBits returns the number of rows it copied; anything short of the full height counts as
  // failure.
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), image.pixels.data(), &info,
                DIB_RGB_COLORS) != height) {
    return {};
  }
  // With the top byte cleared, pixels of equal colour compare equal whichever bitmap they came
  // from.
  for (std::uint32_t& pixel : image.pixels) pixel &= 0xFFFFFFU;
  return image;
}

}  // namespace

Image captureScreen(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return {};
  // Copied from the screen, so the picture is what a user sees, frame and all.
  const UniqueScreenDc screen(GetDC(nullptr));
  const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one compatible
  // with it would lose the colours.
  const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  if (!memory || !bitmap) return {};
  bool copied = false;
  {
    const Selection selection(memory.get(), bitmap.get());
    copied = BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top,
                    SRCCOPY) != FALSE;
  }
  return copied ? readBitmap(memory.get(), bitmap.get(), width, height) : Image{};
}

namespace {

// An image of `size` filled with `background`, with `draw(dc)` drawing over it.
template <typename Draw>
Image drawnOver(SIZE size, std::uint32_t background, Draw draw) {
  const UniqueMemoryDc memory(CreateCompatibleDC(nullptr));
  const BITMAPINFO info = topDownInfo(size.cx, size.cy);
  void* bits = nullptr;
  const UniqueBitmap bitmap(
      CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const UniqueBrush fill(CreateSolidBrush(colourRef(background)));
  if (!memory || !bitmap || !fill) return {};
  {
    const Selection selection(memory.get(), bitmap.get());
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(memory.get(), &all, fill.get());
    draw(memory.get());
  }
  return readBitmap(memory.get(), bitmap.get(), size.cx, size.cy);
}

// The same with `draw(dc)` drawing a text in `font` and `ink`, transparently.
template <typename Draw>
Image textOver(HFONT font, std::uint32_t ink, std::uint32_t background, SIZE size, Draw draw) {
  return drawnOver(size, background, [&](HDC dc) {
    const HGDIOBJ previousFont = SelectObject(dc, font);
    SetTextColor(dc, colourRef(ink));
    SetBkMode(dc, TRANSPARENT);
    draw(dc);
    // The caller's font must not stay selected in the DC; it remains the caller's to delete.
    SelectObject(dc, previousFont);
  });
}

}  // namespace

Image renderText(std::wstring_view text, HFONT font, std::uint32_t ink, std::uint32_t background,
                 SIZE size, RECT place, UINT format) {
  // `place` is this function's own copy, so a format that makes DrawTextW change the rectangle
  // leaves the caller's alone.
  return textOver(font, ink, background, size, [&](HDC dc) {
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &place, format);
  });
}

Image renderTextRun(std::wstring_view text, HFONT font, std::uint32_t ink, std::uint32_t background,
                    SIZE size, POINT origin, const std::vector<int>& advances) {
  // ExtTextOutW reads one advance for each character, so a shorter list would be read past its
  // end; extra entries are ignored.
  if (advances.size() < text.size()) return {};
  return textOver(font, ink, background, size, [&](HDC dc) {
    ExtTextOutW(dc, origin.x, origin.y, 0, nullptr, text.data(), static_cast<UINT>(text.size()),
                advances.data());
  });
}

SIZE measureText(std::wstring_view text, HFONT font, UINT format, int width) {
  const UniqueMemoryDc memory(CreateCompatibleDC(nullptr));
  if (!memory) return {};
  // `width` is the limit at which DT_WORDBREAK wraps. DT_CALCRECT draws nothing and moves the
  // right and bottom edges to fit the text, so the returned width can differ from the one given.
  RECT extent{0, 0, width, 0};
  const HGDIOBJ previousFont = SelectObject(memory.get(), font);
  DrawTextW(memory.get(), text.data(), static_cast<int>(text.size()), &extent,
            format | DT_CALCRECT);
  SelectObject(memory.get(), previousFont);
  return {extent.right - extent.left, extent.bottom - extent.top};
}

// DI_NORMAL combines the icon's image and mask, so the background shows through its transparent
// parts.
Image renderIcon(HICON icon, int size, std::uint32_t background) {
  return drawnOver({size, size}, background,
                   [&](HDC dc) { DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL); });
}

}  // namespace varnolt::e2e
