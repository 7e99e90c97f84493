// A reference model of the text core that follows the definitions literally: a byte at a time,
// 64-bit positions, no shortcuts. The core is checked against it by the randomised test
// (tests/links) and by the fuzz targets (tests/fuzz).
//
// Sought texts and markers are taken to be non-empty: the definitions fix no result for an empty
// one, and the model gives none that the core should be held to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnolt::reference {

// Position of the first match at or after `startPosition` (0 and below: from the first byte),
// or -1.
std::int64_t findText(std::string_view text, std::string_view sought, std::int64_t startPosition,
                      bool caseInsensitive);

std::string replaceSubtext(std::string_view text, std::string_view sought,
                           std::string_view replacement);

std::string leftPart(std::string_view text, std::int64_t n);
std::string rightPart(std::string_view text, std::int64_t n);
std::int64_t textLength(std::string_view text);

// The markers are in-out, as in the core: each keeps its quote-placeholder substitution.
std::string textBetween(std::string_view source, std::string& frontMarker, std::string& backMarker,
                        std::int64_t startPosition, bool caseSensitive);

// What the generate button computes from an input: the two remembered values and the text of
// the four result boxes, in the order of the boxes.
struct Links {
  std::string shareId;
  std::string uk;
  std::array<std::string, 4> results;
};

Links computeLinks(std::string_view input);

}  // namespace varnolt::reference
