#include <gtest/gtest.h>

#include <cstddef>
#include <limits>

#include "links/link_generation.h"
#include "links/text.h"

namespace varnolt {
namespace {

// A text just past the largest position: 32-bit positions cannot name its last bytes, but the
// searches still read them, and textBetween and computeLinks cut the text exactly.
TEST(LongText, PositionsStopAtTheLargestWhileCutsStayExact) {
  if (sizeof(std::size_t) <= 4) GTEST_SKIP() << "a 32-bit process cannot hold the text";
  constexpr auto kLargest = static_cast<std::size_t>(std::numeric_limits<Position>::max());
  Text text(kLargest + 32, 'a');
  text[kLargest - 1] = 'y';
  text[kLargest] = 'z';
  text.replace(kLargest + 16, 16, "xshareid=7&uk=89");

  EXPECT_EQ(textLength(text), std::numeric_limits<Position>::max());
  EXPECT_EQ(findText(text, "Y", std::nullopt, true), std::numeric_limits<Position>::max());
  EXPECT_EQ(findText(text, "z", std::nullopt, false), kNotFound);
  EXPECT_EQ(rightPart(text, 16), "xshareid=7&uk=89");

  Text front = "z";
  Text back = "&";
  EXPECT_EQ(textBetween(text, front, back), Text(15, 'a') + "xshareid=7");

  const GeneratedLinks links = computeLinks(text);
  EXPECT_EQ(links.shareId, "7");
  EXPECT_EQ(links.uk, "89");
}

}  // namespace
}  // namespace varnolt
