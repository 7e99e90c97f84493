// Pixels read through GDI: the screen's, as a user sees them, an icon's as a caption draws it,
// and a text's as a control draws it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "harness/image.h"

namespace varnolt::e2e {

// What the screen shows in `area` (screen coordinates); empty when it cannot be read.
Image captureScreen(const RECT& area);
// An icon drawn as a caption draws it: DrawIconEx at size x size over a `background` fill.
Image renderIcon(HICON icon, int size, std::uint32_t background);
// A text drawn as a control draws it: DrawTextW with `format` into `place`, in `font` and the
// colour `ink`, transparently over a `background` fill of an image of `size`.
Image renderText(std::wstring_view text, HFONT font, std::uint32_t ink, std::uint32_t background,
                 SIZE size, RECT place, UINT format);
// A text drawn in one run as an edit box draws it: ExtTextOutW from `origin`, each character
// `advances[i]` pixels after the one before it, otherwise as renderText.
Image renderTextRun(std::wstring_view text, HFONT font, std::uint32_t ink, std::uint32_t background,
                    SIZE size, POINT origin, const std::vector<int>& advances);
// The size that text takes drawn so within `width` (DT_CALCRECT).
SIZE measureText(std::wstring_view text, HFONT font, UINT format, int width);

}  // namespace varnolt::e2e
