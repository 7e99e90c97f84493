// The lead-byte walk and the marker search on plain byte offsets.
//
// Internal to links/: the public operations in text.h speak 32-bit positions, these speak
// size_t offsets so that textBetween and computeLinks stay exact for a text of any length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnolt::walk {

inline constexpr std::size_t kNoOffset = std::string_view::npos;

// The offset a search from `startPosition` begins at: 1, 0 and every negative position all mean
// the first byte.
constexpr std::size_t startOffset(std::int32_t startPosition) {
  return startPosition <= 1 ? 0 : static_cast<std::size_t>(startPosition) - 1;
}

// A byte of 0x80 or more where the walk stands begins a two-byte character.
constexpr bool isLeadByte(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// Given that the walk stands at offset `from`, whether it also stands at `target`
// (from <= target <= text.size()). Costs at most target - from byte reads.
bool walkStandsAt(std::string_view text, std::size_t from, std::size_t target);

// Offset of the first match of `sought` at or after `start`, tried only where a walk that begins
// at `start` stands; kNoOffset when there is none. An empty `sought` is never found.
// `caseInsensitive` folds the 26 ASCII letters in every compared byte and nothing else.
// Time: linear in text.size() for a fixed `sought` (each candidate costs at most sought.size()).
std::size_t findOffset(std::string_view text, std::string_view sought, std::size_t start,
                       bool caseInsensitive);

}  // namespace varnolt::walk
