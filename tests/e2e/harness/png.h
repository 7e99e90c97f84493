// Screenshots as PNG files, written and read by the Windows Imaging Component, the platform's own
// codecs (Wine's carry libpng).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "harness/image.h"

namespace varnolt::e2e {

// A PNG of the window as it shows on the screen (it should be in front); true when written.
bool saveWindowPng(HWND window, const std::wstring& path);

// The bytes of a compressed PNG file (8-bit RGB) of the image; empty when it cannot be made.
std::vector<std::uint8_t> encodePng(const Image& image);
// The image in a PNG file's bytes; empty when they hold none.
Image decodePng(const std::vector<std::uint8_t>& png);

}  // namespace varnolt::e2e
