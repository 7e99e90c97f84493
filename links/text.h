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

// Texts longer than the largest Position (2 GiB - 1 bytes, reachable only in 64-bit builds):
// positions past it cannot be named, so findText reports a first match beyond it as kNotFound
// and textLength saturates there. leftPart, rightPart and textBetween stay exact at any length,
// and so does computeLinks (link_generation.h), which never goes through a Position.

// Position of the first match of `sought` at or after `startPosition` (nullopt: from the
// first byte; 1, 0 and negative values mean the same), trying only where the lead-byte walk
// stands; kNotFound when there is none. An empty `sought` is never found.
Position findText(TextView text, TextView sought, std::optional<Position> startPosition,
                  bool caseInsensitive);

// Every non-overlapping occurrence of `sought`, found by the lead-byte walk with exact
// comparison, replaced by `replacement`. An empty `sought` leaves the text as it is.
Text replaceSubtext(TextView text, TextView sought, TextView replacement);

// The first / last min(n, length) bytes; n <= 0 gives the empty text.
Text leftPart(TextView text, Position n);
Text rightPart(TextView text, Position n);

// The number of bytes (saturating, see above).
Position textLength(TextView text);

// The bytes between the first occurrence of `frontMarker` and the first occurrence of
// `backMarker` after it; the empty text when either is missing or empty. The markers are in-out:
// a "#引号" in either is replaced by a double quote, and the marker keeps that replacement.
// `startPosition` applies to both searches, the second one counting from the first byte after
// the front marker; `caseSensitive` false folds ASCII letters in both.
Text textBetween(TextView source, Text& frontMarker, Text& backMarker, Position startPosition = 0,
                 bool caseSensitive = false);

}  // namespace varnolt
