// Rectangles and sizes as the end-to-end tests compare and print them.
#include <gtest/gtest.h>

#include "harness/printers.h"

namespace varnolt::e2e {
namespace {

TEST(RectValue, ComparesEveryEdgeAndPrints) {
  const RECT rect{1, 2, 3, 4};
  EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
  // Each of these differs from `rect` in a single edge, so a comparison that skipped an edge would
  // fail on one of them.
  for (const RECT& other :
       {RECT{0, 2, 3, 4}, RECT{1, 0, 3, 4}, RECT{1, 2, 0, 4}, RECT{1, 2, 3, 0}}) {
    EXPECT_NE(rect, other) << ::testing::PrintToString(other);
  }
  EXPECT_EQ(::testing::PrintToString(RECT{-8, 0, 360, 258}), "(-8,0)-(360,258)");
}

// The swapped pair has the same two numbers in another order, and 258 against 259 differs in
// height alone, so neither an orderless nor a width-only comparison passes.
TEST(SizeValue, ComparesBothSidesAndPrints) {
  EXPECT_EQ((SIZE{368, 258}), (SIZE{368, 258}));
  EXPECT_NE((SIZE{368, 258}), (SIZE{258, 368}));
  EXPECT_NE((SIZE{368, 258}), (SIZE{368, 259}));
  EXPECT_EQ(::testing::PrintToString(SIZE{736, 516}), "736x516");
}

}  // namespace
}  // namespace varnolt::e2e
