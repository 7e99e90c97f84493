#include "toolkit/dpi_resources.h"

#include <algorithm>

#include "toolkit/instance.h"
#include "toolkit/win32_text.h"

namespace varnolt {
namespace {

constexpr int kProgramIconId = 1;
constexpr int kProgramIconSize = 48;  // its one image

bool usesFont(const WindowDescription& window, ControlFont font) {
  return std::any_of(window.controls.begin(), window.controls.end(),
                     [font](const ControlDescription& control) { return control.font == font; });
}

// The default GUI font is made for the system's DPI: at another one, the same face at the
// height that DPI gives it. Null where the system's own is right.
HFONT defaultGuiFontAt(UINT dpi) {
  if (dpi == systemDpi()) return nullptr;
  LOGFONTW font{};
  if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) != sizeof font)
    return nullptr;
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(systemDpi()));
  font.lfWidth = 0;
  return CreateFontIndirectW(&font);
}

// "宋体" with a character height of 10 pixels at 96 DPI.
HFONT songFontAt(UINT dpi) {
  return CreateFontW(-scaled(10, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, toWide("宋体").c_str());
}

// The image itself, as large and as small icon, wherever the system draws no icon larger: the
// system scales it down sharply. Only where its large icon is larger is the image loaded at that
// size.
HICON programIconAt(UINT dpi) {
  const int size = std::max(kProgramIconSize, systemMetricAt(SM_CXICON, dpi));
  return static_cast<HICON>(LoadImageW(toolkitInstance(), MAKEINTRESOURCEW(kProgramIconId),
                                       IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

DpiResources::DpiResources(const WindowDescription& window, UINT dpi)
    : dpi_(dpi),
      songFont_(usesFont(window, ControlFont::song10) ? songFontAt(dpi) : nullptr),
      guiFont_(defaultGuiFontAt(dpi)),
      icon_(programIconAt(dpi)) {}

RECT DpiResources::place(const ControlDescription& control) const {
  const int left = scaled(control.left, dpi_);
  const int top = scaled(control.top, dpi_);
  return {left, top, left + scaled(control.width, dpi_), top + scaled(control.height, dpi_)};
}

HFONT DpiResources::font(ControlFont font) const {
  if (font == ControlFont::song10 && songFont_) return songFont_.get();
  if (guiFont_) return guiFont_.get();
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace varnolt
