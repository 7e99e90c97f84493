// Pixels read through GDI: the screen's, as a user sees them, and an icon's as a caption draws it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "harness/image.h"

namespace varnolt::e2e {

// What the screen shows in `area` (screen coordinates); empty when it cannot be read.
Image captureScreen(const RECT& area);
// An icon drawn as a caption draws it: DrawIconEx at size x size over a `background` fill.
Image renderIcon(HICON icon, int size, std::uint32_t background);

}  // namespace varnolt::e2e
