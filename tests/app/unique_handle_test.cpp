// The handle owner releases each handle it holds exactly once, with its kind's function, and
// never the value that stands for no handle: null for most kinds, -1 (INVALID_HANDLE_VALUE) for
// a file. Checked with a release function that records what it was given.
#include "toolkit/unique_handle.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnolt {
namespace {

std::vector<int> released;
void recordRelease(int handle) { released.push_back(handle); }
int minusOne() { return -1; }

using Owned = UniqueHandle<int, recordRelease>;
using OwnedFile = UniqueHandle<int, recordRelease, minusOne>;

class UniqueHandleTest : public ::testing::Test {
 protected:
  void SetUp() override { released.clear(); }
};

TEST_F(UniqueHandleTest, ReleasesWhatItHoldsOnceAndNeverTheEmptyValue) {
  {
    Owned none;
    OwnedFile noFile;
    EXPECT_FALSE(none);
    EXPECT_FALSE(noFile);
    EXPECT_EQ(noFile.get(), -1);
    OwnedFile fileZero(0);  // a file handle of 0 is a handle, as -1 is none
    EXPECT_TRUE(fileZero);
  }
  EXPECT_EQ(released, (std::vector<int>{0}));

  released.clear();
  {
    Owned first(7);
    Owned second(std::move(first));
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): the moved-from owner holds nothing
    first = std::move(second);
    first.reset(8);
    EXPECT_EQ(released, (std::vector<int>{7}));
    Owned kept(9);
    EXPECT_EQ(kept.release(), 9);
    EXPECT_FALSE(kept);
  }
  EXPECT_EQ(released, (std::vector<int>{7, 8}));
}

TEST_F(UniqueHandleTest, PutReleasesWhatWasHeldAndOwnsWhatIsHandedOut) {
  const auto handOut = [](int* slot) { *slot = 5; };
  {
    OwnedFile file(4);
    int* slot = file.put();
    EXPECT_EQ(released, (std::vector<int>{4}));
    EXPECT_EQ(*slot, -1);  // empty until the function fills it, as a failed call leaves it
    handOut(slot);
    EXPECT_EQ(file.get(), 5);
  }
  EXPECT_EQ(released, (std::vector<int>{4, 5}));
}

}  // namespace
}  // namespace varnolt
