// The Wine prefix is the Windows the run claims to be: an English one (code page 1252) or a
// Chinese one (936). Every other test means something different in each.
#include "main_window.h"

namespace varnolt::e2e {
namespace {

// The driver measures and clicks the program's windows in physical pixels, which it sees only
// when it is per-monitor DPI aware, version 2, as its manifest asks (tests/test_program.manifest).
// Otherwise Windows hands it another program's windows in 96-DPI coordinates, scaled down, and
// its clicks land beside the buttons: no test runs then.
class DriverDpiAwareness : public ::testing::Environment {
  void SetUp() override {
    ASSERT_EQ(dpiAwarenessName(GetThreadDpiAwarenessContext()), perMonitorV2AwarenessName())
        << "the driver's DPI awareness: it must be per-monitor v2 to measure the program's "
           "windows, so no test runs";
  }
};

[[maybe_unused]] ::testing::Environment* const kDriverDpiAwareness =
    ::testing::AddGlobalTestEnvironment(new DriverDpiAwareness);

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
