// The program's code page, and the one conversion of its texts that allocates nothing, for the
// fatal failure's message, which may be shown because memory has run out.
#pragma once

#include <windows.h>

#include <span>

#include "links/text.h"

namespace varnolt {

// Named rather than taken from the system, so every text shows the same on a Windows of any
// language.
inline constexpr UINT kGbkCodePage = 936;

// Into a fixed buffer, always terminated; a text too long is cut after the last whole
// character that fits. Allocates nothing.
void toWideInto(TextView text, std::span<wchar_t> buffer);

}  // namespace varnolt
