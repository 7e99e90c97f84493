// The fast search against a reference model that follows the definitions literally: a byte at
// a time, 64-bit positions, no shortcuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "links/link_generation.h"
#include "links/text.h"

namespace varnolt {
namespace {

using ::testing::PrintToString;

namespace reference {

bool isLeadByte(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

char folded(char byte, bool caseInsensitive) {
  return caseInsensitive && byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 0x20) : byte;
}

std::int64_t length(std::string_view text) { return static_cast<std::int64_t>(text.size()); }

bool matchesAt(std::string_view text, std::int64_t offset, std::string_view sought,
               bool caseInsensitive) {
  for (std::int64_t i = 0; i < length(sought); ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (folded(text[static_cast<std::size_t>(offset) + at], caseInsensitive) !=
        folded(sought[at], caseInsensitive)) {
      return false;
    }
  }
  return true;
}

std::int64_t findText(std::string_view text, std::string_view sought, std::int64_t startPosition,
                      bool caseInsensitive) {
  const std::int64_t start = std::max<std::int64_t>(startPosition - 1, 0);
  if (start > 0 && start >= length(text)) return -1;
  for (std::int64_t at = start; length(text) - at >= length(sought);
       at += isLeadByte(text[static_cast<std::size_t>(at)]) ? 2 : 1) {
    if (matchesAt(text, at, sought, caseInsensitive)) return at + 1;
  }
  return -1;
}

std::string replaceSubtext(std::string_view text, std::string_view sought,
                           std::string_view replacement) {
  std::string replaced;
  std::int64_t at = 0;
  while (length(text) - at >= length(sought)) {
    if (matchesAt(text, at, sought, false)) {
      replaced += replacement;
      at += length(sought);
    } else {
      const std::int64_t unit = isLeadByte(text[static_cast<std::size_t>(at)]) ? 2 : 1;
      replaced += text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(unit));
      at += unit;
    }
  }
  if (at < length(text)) replaced += text.substr(static_cast<std::size_t>(at));
  return replaced;
}

std::string leftPart(std::string_view text, std::int64_t n) {
  if (n <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(std::min(n, length(text)))));
}

std::string rightPart(std::string_view text, std::int64_t n) {
  if (n <= 0) return {};
  const std::int64_t kept = std::min(n, length(text));
  return std::string(text.substr(static_cast<std::size_t>(length(text) - kept)));
}

std::string textBetween(std::string_view source, std::string& frontMarker,
                        std::string& backMarker, std::int64_t startPosition, bool caseSensitive) {
  const std::string placeholder = "\x23\xD2\xFD\xBA\xC5";  // "#引号"
  if (findText(frontMarker, placeholder, 0, false) != -1) {
    frontMarker = replaceSubtext(frontMarker, placeholder, "\"");
  }
  if (findText(backMarker, placeholder, 0, false) != -1) {
    backMarker = replaceSubtext(backMarker, placeholder, "\"");
  }
  const std::int64_t p = findText(source, frontMarker, startPosition, !caseSensitive);
  if (p == -1) return {};
  const std::int64_t n = length(source) - p - length(frontMarker) + 1;
  const std::string remainder = rightPart(source, n);
  const std::int64_t q = findText(remainder, backMarker, startPosition, !caseSensitive);
  if (q == -1) return {};
  return leftPart(remainder, q - 1);
}

}  // namespace reference

// Pieces that make markers, near misses, lead bytes and mixed case likely.
const std::vector<std::string> kTextPieces = {
    "i", "I", "d", "D", "=", "&", "u", "U", "k", "K", " ", "\xB0", "\xE9", "#", "\x22", "a",
    "x", "id=", "uk=", "\xD2\xFD", "\xBA\xC5", "\x23\xD2\xFD\xBA\xC5", "\xA3\xC9", "\xD6\xD0"};
const std::vector<std::string> kMarkerPieces = {
    "i", "I", "d", "=", "&", "u", "k", "K", " ", "\xB0", "\xE9", "\x22", "id=", "uk=", "ID=",
    "\x23\xD2\xFD\xBA\xC5", "\xB0\x69", "\xD6\xD0"};

class RandomTexts {
 public:
  std::string text(const std::vector<std::string>& pieces, int maxPieces) {
    std::string made;
    const int count = between(0, maxPieces);
    for (int i = 0; i < count; ++i) {
      made += pieces[static_cast<std::size_t>(between(0, static_cast<int>(pieces.size()) - 1))];
    }
    return made;
  }

  std::string marker() {
    std::string made;
    while (made.empty()) made = text(kMarkerPieces, 3);
    return made;
  }

  std::int32_t startPosition(std::size_t sourceLength) {
    switch (between(0, 9)) {
      case 0: return std::numeric_limits<std::int32_t>::min();
      case 1: return std::numeric_limits<std::int32_t>::max();
      case 2:
      case 3:
      case 4: return between(-3, static_cast<int>(sourceLength) + 3);
      default: return 0;
    }
  }

  bool chance(int percent) { return between(1, 100) <= percent; }

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

 private:
  std::mt19937_64 engine_{20240229};
};

std::string describe(std::string_view source, std::string_view front, std::string_view back,
                     std::int32_t start, bool caseSensitive) {
  return "source " + PrintToString(source) + ", front " + PrintToString(front) + ", back " +
         PrintToString(back) + ", start " + std::to_string(start) +
         (caseSensitive ? ", case-sensitive" : "");
}

TEST(ReferenceModel, AgreesOnRandomTexts) {
  RandomTexts random;
  for (long round = 0; round < VARNOLT_RANDOM_CASES; ++round) {
    // Mostly short texts, some long enough for several sixteen-byte blocks.
    const std::string source = random.text(kTextPieces, random.chance(80) ? 24 : 120);
    const std::string front = random.marker();
    const std::string back = random.marker();
    const std::int32_t start = random.startPosition(source.size());
    const bool caseSensitive = random.chance(25);
    // Called only when an assertion fails.
    const auto shown = [&] { return describe(source, front, back, start, caseSensitive); };

    std::string expectedFront = front;
    std::string expectedBack = back;
    const std::string expected =
        reference::textBetween(source, expectedFront, expectedBack, start, caseSensitive);
    Text actualFront = front;
    Text actualBack = back;
    ASSERT_EQ(textBetween(source, actualFront, actualBack, start, caseSensitive), expected)
        << shown();
    ASSERT_EQ(actualFront, expectedFront) << shown();
    ASSERT_EQ(actualBack, expectedBack) << shown();

    ASSERT_EQ(findText(source, front, start, !caseSensitive),
              reference::findText(source, front, start, !caseSensitive))
        << shown();
    ASSERT_EQ(replaceSubtext(source, front, back), reference::replaceSubtext(source, front, back))
        << shown();

    const GeneratedLinks links = computeLinks(source);
    std::string idFront = "id=";
    std::string idBack = "&";
    std::string ukFront = "uk=";
    std::string ukBack = " ";
    ASSERT_EQ(links.shareId, reference::textBetween(source + " ", idFront, idBack, 0, false))
        << shown();
    ASSERT_EQ(links.uk, reference::textBetween(source + " ", ukFront, ukBack, 0, false))
        << shown();
  }
}

}  // namespace
}  // namespace varnolt
