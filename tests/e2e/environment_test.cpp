// The Wine prefix is the Windows the run claims to be: an English one (code page 1252) or a
// Chinese one (936). Every other test means something different in each.
#include "main_window.h"

namespace varnolt::e2e {
namespace {

TEST(WinePrefix, AnsiCodePageIsTheOneOfThisRun) {
  const unsigned expected = expectedAnsiCodePage();
  ASSERT_NE(expected, 0U) << "VARNOLT_E2E_ACP is not set by the test command";
  EXPECT_EQ(GetACP(), expected);
}

TEST(WinePrefix, ScreenIsTheVirtualDesktop) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
}

}  // namespace
}  // namespace varnolt::e2e
