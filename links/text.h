// Text operations on GBK byte strings.
//
// A text is a sequence of bytes without zero bytes, in code page 936: ASCII takes one byte, a
// Chinese character two, the first of which is 0x80 or more. Positions count bytes from 1;
// kNotFound (-1) means absent. Searches walk two-byte characters as units (the lead-byte rule)
// and fold the 26 ASCII letters only. Nothing here includes a Windows header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnolt {

using Text = std::string;
using TextView = std::string_view;
using Position = std::int32_t;

inline constexpr Position kNotFound = -1;

// Position of the first match of `sought` at or after `startPosition` (nullopt: from the
// first byte), trying only where the lead-byte walk stands; kNotFound when there is none.
Position findText(TextView text, TextView sought, std::optional<Position> startPosition,
                  bool caseInsensitive);

// Every non-overlapping occurrence of `sought`, found by the lead-byte walk with exact
// comparison, replaced by `replacement`.
Text replaceSubtext(TextView text, TextView sought, TextView replacement);

// The first / last min(n, length) bytes; n <= 0 gives the empty text.
Text leftPart(TextView text, Position n);
Text rightPart(TextView text, Position n);

Position textLength(TextView text);

// The bytes between the first occurrence of `frontMarker` and the first occurrence of
// `backMarker` after it. The markers are in-out: a "#引号" in either is replaced by a double
// quote, and the marker keeps that replacement.
Text textBetween(TextView source, Text& frontMarker, Text& backMarker, Position startPosition = 0,
                 bool caseSensitive = false);

}  // namespace varnolt
