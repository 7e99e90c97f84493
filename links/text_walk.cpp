#include "links/text_walk.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace varnolt::walk {
namespace {

constexpr unsigned char byteValue(char byte) { return static_cast<unsigned char>(byte); }

constexpr unsigned char foldAsciiLetter(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool equalAt(std::string_view text, std::size_t offset, std::string_view sought,
             bool caseInsensitive) {
  for (std::size_t i = 0; i < sought.size(); ++i) {
    unsigned char textByte = byteValue(text[offset + i]);
    unsigned char soughtByte = byteValue(sought[i]);
    if (caseInsensitive) {
      textByte = foldAsciiLetter(textByte);
      soughtByte = foldAsciiLetter(soughtByte);
    }
    if (textByte != soughtByte) return false;
  }
  return true;
}

// A sought byte as the candidate filter compares it: a text byte agrees when
// (byte | fold) == value. Folding sets bit 0x20, which maps exactly the two cases of one ASCII
// letter onto the lower case; for every other byte fold is 0 and the comparison is exact.
struct BytePattern {
  unsigned char fold;
  unsigned char value;
};

BytePattern patternOf(char soughtByte, bool caseInsensitive) {
  const unsigned char byte = byteValue(soughtByte);
  const bool asciiLetter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  const unsigned char fold = caseInsensitive && asciiLetter ? 0x20 : 0x00;
  return {fold, static_cast<unsigned char>(byte | fold)};
}

// Any byte agrees with this pattern.
constexpr BytePattern kAnyByte{0xFF, 0xFF};

// Sixteen bytes compared at once. GCC maps these operations onto SSE2 where the target has it
// and onto plain integer code where it does not (the 32-bit release build), with equal results.
using Block = unsigned char __attribute__((vector_size(16)));

// How far ahead of the scan the bytes are requested from memory: two pages.
constexpr std::size_t kPrefetchDistance = 8192;

// Reading lanes back through integers puts the byte at the lowest address lowest.
static_assert(std::endian::native == std::endian::little);

// The index of the lowest lane that is 0xFF, among eight lanes that are each 0x00 or 0xFF.
constexpr std::size_t firstSetByte(std::uint64_t lanes) {
  return static_cast<std::size_t>(std::countr_zero(lanes)) / 8;
}

// Rules out offsets whose first one or two bytes differ from those of `sought`; only the walk
// and the full comparison decide about the rest. Most text is skipped sixteen bytes at a time.
class CandidateFilter {
 public:
  CandidateFilter(std::string_view sought, bool caseInsensitive)
      : first_(patternOf(sought[0], caseInsensitive)),
        second_(sought.size() > 1 ? patternOf(sought[1], caseInsensitive) : kAnyByte),
        checksSecond_(sought.size() > 1) {}

  // The first offset in [from, last] that passes, or kNoOffset. Needs from <= last and
  // last + sought.size() <= text.size().
  std::size_t next(std::string_view text, std::size_t from, std::size_t last) const {
    std::size_t offset = from;
    // A block tests the offsets offset .. offset + 15 and reads up to offset + 16 <= last, which
    // is inside the text even for a one-byte `sought` (whose second pattern accepts anything).
    const Block firstFold = Block{} | first_.fold;
    const Block firstValue = Block{} | first_.value;
    const Block secondFold = Block{} | second_.fold;
    const Block secondValue = Block{} | second_.value;
    while (last - offset >= sizeof(Block)) {
      // The loop is too short for the processor to run far enough ahead on its own; on a text
      // beyond the caches, asking for the bytes early more than doubles the speed.
      __builtin_prefetch(text.data() + std::min(offset + kPrefetchDistance, last));
      Block here;
      Block following;
      std::memcpy(&here, text.data() + offset, sizeof here);
      std::memcpy(&following, text.data() + offset + 1, sizeof following);
      const auto passes =
          ((here | firstFold) == firstValue) & ((following | secondFold) == secondValue);
      std::uint64_t halves[2];
      std::memcpy(halves, &passes, sizeof halves);
      if (halves[0] != 0) return offset + firstSetByte(halves[0]);
      if (halves[1] != 0) return offset + 8 + firstSetByte(halves[1]);
      offset += sizeof(Block);
    }
    for (; offset <= last; ++offset) {
      if (passesAt(text, offset)) return offset;
    }
    return kNoOffset;
  }

 private:
  static bool agrees(char byte, BytePattern pattern) {
    return (byteValue(byte) | pattern.fold) == pattern.value;
  }

  bool passesAt(std::string_view text, std::size_t offset) const {
    return agrees(text[offset], first_) && (!checksSecond_ || agrees(text[offset + 1], second_));
  }

  BytePattern first_;
  BytePattern second_;
  bool checksSecond_;
};

}  // namespace

bool walkStandsAt(std::string_view text, std::size_t from, std::size_t target) {
  // A byte below 0x80 always ends a character (a one-byte one, or the second byte of a pair),
  // so the walk stands right after it. Through a run of lead-range bytes it moves two at a time
  // from the run's first byte, or from `from` if the run reaches back that far.
  std::size_t runStart = target;
  // Eight bytes at a time through long runs, such as a text of Chinese characters, asking for
  // the bytes early as the forward scan does.
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  while (runStart - from >= sizeof(std::uint64_t)) {
    __builtin_prefetch(text.data() + runStart - std::min(runStart - from, kPrefetchDistance));
    std::uint64_t eightBytes = 0;
    std::memcpy(&eightBytes, text.data() + runStart - sizeof eightBytes, sizeof eightBytes);
    if ((eightBytes & kHighBits) != kHighBits) break;
    runStart -= sizeof eightBytes;
  }
  while (runStart > from && isLeadByte(text[runStart - 1])) --runStart;
  return (target - runStart) % 2 == 0;
}

std::size_t findOffset(std::string_view text, std::string_view sought, std::size_t start,
                       bool caseInsensitive) {
  if (sought.empty() || start >= text.size() || text.size() - start < sought.size()) {
    return kNoOffset;
  }
  const std::size_t last = text.size() - sought.size();  // the last offset a match fits at
  const CandidateFilter filter(sought, caseInsensitive);
  // Invariant: the walk stands at walkAt. Each step looks back no further than walkAt and moves
  // walkAt past the candidate, so no byte is examined twice.
  std::size_t walkAt = start;
  while (walkAt <= last) {
    const std::size_t candidate = filter.next(text, walkAt, last);
    if (candidate == kNoOffset) return kNoOffset;
    if (!walkStandsAt(text, walkAt, candidate)) {
      // The walk stands on the lead byte just before and steps over the candidate.
      walkAt = candidate + 1;
      continue;
    }
    if (equalAt(text, candidate, sought, caseInsensitive)) return candidate;
    walkAt = candidate + (isLeadByte(text[candidate]) ? 2 : 1);
  }
  return kNoOffset;
}

}  // namespace varnolt::walk
