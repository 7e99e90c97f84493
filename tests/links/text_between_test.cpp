#include <gtest/gtest.h>

#include <limits>

#include "links/text.h"

namespace varnolt {
namespace {

using ::testing::PrintToString;

struct BetweenCase {
  TextView source;
  TextView front;
  TextView back;
  TextView expected;
};

// textBetween with the default start position and matching, the way link generation calls it.
template <std::size_t N>
void expectEachBetween(const BetweenCase (&cases)[N]) {
  for (const BetweenCase& c : cases) {
    SCOPED_TRACE("source " + PrintToString(c.source) + ", markers " + PrintToString(c.front) + " " +
                 PrintToString(c.back));
    Text front(c.front);
    Text back(c.back);
    EXPECT_EQ(textBetween(c.source, front, back), c.expected);
    EXPECT_EQ(front, c.front);
    EXPECT_EQ(back, c.back);
  }
}

TEST(TextBetween, TakesTheTextAfterTheFirstFrontMarkerUpToTheNextBackMarker) {
  const BetweenCase cases[] = {
      {"id=123&uk=456 ", "id=", "&", "123"},
      {"id=123&uk=456 ", "uk=", " ", "456"},
      {"link?shareid=123&uk=456 ", "id=", "&", "123"},
      {"abc ", "id=", "&", ""},
      {" ", "id=", "&", ""},
      {" ", "uk=", " ", ""},
      {"", "id=", "&", ""},
      {"", "uk=", " ", ""},
      {"id=123 ", "id=", "&", ""},
      {"uk=456 ", "uk=", " ", "456"},
      {"id=&uk= ", "id=", "&", ""},
      {"id=&uk= ", "uk=", " ", ""},
      {"abcid=", "id=", "&", ""},
      {"id=1&id=2& ", "id=", "&", "1"},
      {"&id=5& ", "id=", "&", "5"},
      {"uk=456&x=1 ", "uk=", " ", "456&x=1"},
      {"SHAREID=77&UK=88 ", "id=", "&", "77"},
      {"SHAREID=77&UK=88 ", "uk=", " ", "88"},
      {"id=1&", "", "&", ""},
      {"id=1&", "id=", "", ""},
  };
  expectEachBetween(cases);
}

TEST(TextBetween, WalksTwoByteCharactersAsUnits) {
  const BetweenCase cases[] = {
      // "id=中文& ": the value is the four bytes of 中文.
      {"id=\xD6\xD0\xCE\xC4& ", "id=", "&", "\xD6\xD0\xCE\xC4"},
      // "癷d=1& " (B0 69 ...): the i is the second byte of 癷, so there is no "id=".
      {"\xB0\x69\x64\x3D\x31\x26\x20", "id=", "&", ""},
      // "癷id=1& ": after the character the walk finds the marker.
      {"\xB0\x69\x69\x64\x3D\x31\x26\x20", "id=", "&", "1"},
      // B0 B0 | "id=1& " and B0 B0 | B0 69 | "d=1& ": a run of lead bytes pairs from its start.
      {"\xB0\xB0\x69\x64\x3D\x31\x26\x20", "id=", "&", "1"},
      {"\xB0\xB0\xB0\x69\x64\x3D\x31\x26\x20", "id=", "&", ""},
      // "uk=45", E9, the appended space: E9 takes the space as its second byte.
      {"\x75\x6B\x3D\x34\x35\xE9\x20", "uk=", " ", ""},
      {"\x75\x6B\x3D\x34\x35\xE9\xE9\x20", "uk=", " ", "\x34\x35\xE9\xE9"},
      // "ＩＤ=3& ": full-width letters are not folded.
      {"\xA3\xC9\xA3\xC4=3& ", "id=", "&", ""},
      // The back marker is looked for by a walk of its own, from the first byte after the front
      // marker: "x=", then B0 26 is one character, then "1&".
      {"x=\xB0&1& ", "=", "&", "\xB0&1"},
  };
  expectEachBetween(cases);
}

TEST(TextBetween, CaseSensitiveComparesBytesExactly) {
  for (const TextView front : {"id=", "uk="}) {
    Text frontMarker(front);
    Text backMarker = front == "id=" ? "&" : " ";
    EXPECT_EQ(textBetween("SHAREID=77&UK=88 ", frontMarker, backMarker, 0, true), "");
    EXPECT_EQ(textBetween("shareid=77&uk=88 ", frontMarker, backMarker, 0, true),
              front == "id=" ? "77" : "88");
  }
  // Folding reaches second bytes: B0 49 matches B0 69 only when folding.
  Text front = "\xB0\x69";
  Text back = "&";
  EXPECT_EQ(textBetween("x\xB0\x49y&", front, back), "y");
  EXPECT_EQ(textBetween("x\xB0\x49y&", front, back, 0, true), "");
}

TEST(TextBetween, QuotePlaceholderInAMarkerStandsForADoubleQuote) {
  // "#引号" is 23 D2 FD BA C5.
  Text front = "\x23\xD2\xFD\xBA\xC5";
  Text back = "\x23\xD2\xFD\xBA\xC5";
  EXPECT_EQ(textBetween("a\"b\"c", front, back), "b");
  EXPECT_EQ(front, "\"");
  EXPECT_EQ(back, "\"");

  // "x#引号y#引号" becomes x"y" and is found as such; the caller's marker keeps the change.
  Text quoted = "x\x23\xD2\xFD\xBA\xC5y\x23\xD2\xFD\xBA\xC5";
  Text end = "!";
  EXPECT_EQ(textBetween("x\"y\"value!", quoted, end), "value");
  EXPECT_EQ(quoted, "x\"y\"");
  EXPECT_EQ(end, "!");

  // The placeholder also stands for a quote when nothing is found.
  Text missing = "\x23\xD2\xFD\xBA\xC5";
  Text other = "&";
  EXPECT_EQ(textBetween("no quotes", missing, other), "");
  EXPECT_EQ(missing, "\"");
}

struct StartCase {
  TextView source;
  Position start;
  TextView expected;
};

TEST(TextBetween, StartPositionAppliesToBothSearches) {
  constexpr Position kMostNegative = std::numeric_limits<Position>::min();
  constexpr Position kLargest = std::numeric_limits<Position>::max();
  const StartCase cases[] = {
      {"id=1& ", 7, ""},
      {"id=1& ", 100, ""},
      {"id=1& ", kLargest, ""},
      {"id=1& ", 6, ""},
      {"id=1& ", 0, "1"},
      {"id=1& ", 1, "1"},
      {"id=1& ", -5, "1"},
      {"id=1& ", kMostNegative, "1"},
      // The front marker is found at position 2; the remainder "&b& " is searched from its
      // second byte.
      {"xid=&b& ", 2, "&b"},
      {"xid=&b& ", 0, ""},
      // The remainder "1&" is searched from its second byte, or not at all.
      {"xxxxxid=1&", 2, "1"},
      {"xxxxxid=1&", 3, ""},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE("source " + PrintToString(c.source) + ", start " + std::to_string(c.start));
    Text front = "id=";
    Text back = "&";
    EXPECT_EQ(textBetween(c.source, front, back, c.start), c.expected);
  }
}

}  // namespace
}  // namespace varnolt
