#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "links/text.h"

namespace varnolt {
namespace {

using ::testing::PrintToString;

constexpr Position kMostNegative = std::numeric_limits<Position>::min();
constexpr Position kLargest = std::numeric_limits<Position>::max();

struct FindCase {
  TextView text;
  TextView sought;
  std::optional<Position> start;
  bool caseInsensitive;
  Position expected;
};

TEST(FindText, FindsTheFirstMatchWhereTheWalkStands) {
  const FindCase cases[] = {
      {"abcabc", "b", 3, false, 5},
      {"abc", "c", 3, false, 3},
      {"abc", "c", 4, false, kNotFound},
      {"", "a", std::nullopt, false, kNotFound},
      {"aBc", "b", std::nullopt, true, 2},
      {"aBc", "b", std::nullopt, false, kNotFound},
      {"abc", "", std::nullopt, false, kNotFound},
      {"ab", "abc", std::nullopt, false, kNotFound},
      // Start positions 1, 0 and negative all mean the first byte, however negative.
      {"abcabc", "a", 0, false, 1},
      {"abcabc", "a", 1, false, 1},
      {"abcabc", "a", -5, false, 1},
      {"abcabc", "a", kMostNegative, false, 1},
      {"abcabc", "a", 2, false, 4},
      {"abcabc", "a", kLargest, false, kNotFound},
      // "中a": after a two-byte character the walk stands on the next byte.
      // A text split after an escape stays on one line.
      // clang-format off
      {"\xD6\xD0" "a", "a", std::nullopt, false, 3},
      // clang-format on
      // "中": a match never begins on a second byte.
      {"\xD6\xD0", "\xD0", std::nullopt, false, kNotFound},
      // "癷d" (B0 69 64): the 0x69 is a second byte, not the letter i...
      {"\xB0\x69\x64", "id", std::nullopt, true, kNotFound},
      // ...unless the walk begins on it: it starts at the start position whatever stands there.
      {"\xB0\x69\x64", "id", 2, true, 2},
      // A run of lead-range bytes is taken in pairs from where it starts: B0B0 | B0 69 | 64.
      {"\xB0\xB0\xB0\x69\x64", "id", std::nullopt, true, kNotFound},
      {"\xB0\xB0\x69\x64", "id", std::nullopt, true, 3},
      // An ASCII byte after a lead byte is its second byte, whatever its value.
      // A text split after an escape stays on one line.
      // clang-format off
      {"\xB0\x41" "A", "A", std::nullopt, false, 3},
      // clang-format on
      // A lead byte standing last is tried like any other byte.
      {"ab\xB0", "\xB0", std::nullopt, false, 3},
      // Folding applies to second bytes too, but only to ASCII letters: "ＩＤ" (A3 C9 A3 C4) is
      // not "ｉｄ" (A3 E9 A3 E4).
      {"x\xB0\x49", "\xB0\x69", std::nullopt, true, 2},
      {"x\xB0\x49", "\xB0\x69", std::nullopt, false, kNotFound},
      {"\xA3\xC9\xA3\xC4", "\xA3\xE9\xA3\xE4", std::nullopt, true, kNotFound},
      // Folding maps A-Z onto a-z and nothing else: '@' (0x40) is not '`' (0x60).
      {"@[", "`{", std::nullopt, true, kNotFound},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE("text " + PrintToString(c.text) + ", sought " + PrintToString(c.sought));
    EXPECT_EQ(findText(c.text, c.sought, c.start, c.caseInsensitive), c.expected);
  }
}

TEST(FindText, FindsMatchesAcrossTheSixteenByteBlocks) {
  // Every offset of a text longer than a few blocks, each case of a folded first and second
  // byte, and a match that ends on the last byte.
  for (std::size_t offset = 0; offset + 3 <= 70; ++offset) {
    for (const TextView marker : {"id=", "ID=", "iD=", "Id="}) {
      Text text(70, 'x');
      text.replace(offset, 3, marker);
      SCOPED_TRACE(text);
      EXPECT_EQ(findText(text, "id=", std::nullopt, true), static_cast<Position>(offset + 1));
      EXPECT_EQ(findText(text, "id=", std::nullopt, false),
                marker == "id=" ? static_cast<Position>(offset + 1) : kNotFound);
    }
  }
}

TEST(FindText, TakesALongRunOfLeadBytesInPairs) {
  const Text run(1 << 20, '\xB0');
  // An even run: the walk stands on the B0 of the final B0 69.
  EXPECT_EQ(findText(run + "\xB0\x69", "\xB0\x69", std::nullopt, false), (1 << 20) + 1);
  // An odd run: that B0 is a second byte, and the 69 after it stands alone.
  EXPECT_EQ(findText(run + "\xB0\xB0\x69", "\xB0\x69", std::nullopt, false), kNotFound);
  // An odd run and then x: x completes the last pair, and the walk stands right after it.
  EXPECT_EQ(findText(run + "\xB0x\xB0\x69", "\xB0\x69", std::nullopt, false), (1 << 20) + 3);
  // The pairs begin after the last ASCII byte, wherever it stands among the lead bytes.
  for (int leadBytes = 0; leadBytes < 20; ++leadBytes) {
    const Text text = run + "x" + Text(static_cast<std::size_t>(leadBytes), '\xB0') + "\xB0\x69";
    SCOPED_TRACE(leadBytes);
    EXPECT_EQ(findText(text, "\xB0\x69", std::nullopt, false),
              leadBytes % 2 == 0 ? (1 << 20) + 2 + leadBytes : kNotFound);
  }
}

struct PartCase {
  TextView text;
  Position count;
  TextView left;
  TextView right;
};

TEST(LeftAndRightPart, CutAtTheByteCount) {
  const PartCase cases[] = {
      {"abc", 0, "", ""},
      {"abc", -3, "", ""},
      {"abc", kMostNegative, "", ""},
      {"abc", 2, "ab", "bc"},
      {"abc", 5, "abc", "abc"},
      {"abc", kLargest, "abc", "abc"},
      {"", 3, "", ""},
      // "中a": the cut ignores characters.
      // A text split after an escape stays on one line.
      // clang-format off
      {"\xD6\xD0" "a", 1, "\xD6", "a"},
      {"\xD6\xD0" "a", 2, "\xD6\xD0", "\xD0" "a"},
      // clang-format on
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE("text " + PrintToString(c.text) + ", count " + std::to_string(c.count));
    EXPECT_EQ(leftPart(c.text, c.count), c.left);
    EXPECT_EQ(rightPart(c.text, c.count), c.right);
  }
}

TEST(TextLength, CountsBytes) {
  EXPECT_EQ(textLength(""), 0);
  // A text split after an escape stays on one line.
  // clang-format off
  EXPECT_EQ(textLength("\xD6\xD0" "a"), 3);  // "中a"
  // clang-format on
}

struct ReplaceCase {
  TextView text;
  TextView sought;
  TextView replacement;
  TextView expected;
};

TEST(ReplaceSubtext, ReplacesEveryOccurrenceWhereTheWalkStands) {
  const ReplaceCase cases[] = {
      // "#引号#引号" (23 D2 FD BA C5, twice) becomes two double quotes.
      {"\x23\xD2\xFD\xBA\xC5\x23\xD2\xFD\xBA\xC5", "\x23\xD2\xFD\xBA\xC5", "\"", "\"\""},
      {"abc", "\x23\xD2\xFD\xBA\xC5", "\"", "abc"},
      // B0 23 is one (ill-formed) character, so its '#' begins no occurrence; after B0 B0 it does.
      {"\xB0\x23\xD2\xFD\xBA\xC5", "\x23\xD2\xFD\xBA\xC5", "\"", "\xB0\x23\xD2\xFD\xBA\xC5"},
      {"\xB0\xB0\x23\xD2\xFD\xBA\xC5", "\x23\xD2\xFD\xBA\xC5", "\"", "\xB0\xB0\""},
      // A lone lead byte at the end is kept.
      {"x\xB0", "y", "z", "x\xB0"},
      // Occurrences do not overlap, and what was put in is not searched again.
      {"aaa", "aa", "X", "Xa"},
      {"ab", "a", "aa", "aab"},
      // Exact comparison.
      {"ABab", "a", "X", "ABXb"},
      {"abc", "", "X", "abc"},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE("text " + PrintToString(c.text));
    EXPECT_EQ(replaceSubtext(c.text, c.sought, c.replacement), c.expected);
  }
}

}  // namespace
}  // namespace varnolt
