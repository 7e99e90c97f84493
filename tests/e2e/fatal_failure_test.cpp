// When the toolkit cannot create a window, the program says so in a message box of its own and
// ends with status -1. The test build fails the window's creation when started with the seam
// variable set; the release program has no such switch.
#include <gtest/gtest.h>

#include <string>

#include "harness/harness.h"
#include "main_window.h"

namespace varnolt::e2e {
namespace {

// "无法创建窗口，Varnolt 无法继续运行。"
constexpr std::string_view kCannotCreateWindow =
    "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8\xB4\xB0\xBF\xDA\xA3\xAC"
    "Varnolt \xCE\xDE\xB7\xA8\xBC\xCC\xD0\xF8\xD4\xCB\xD0\xD0\xA1\xA3";

constexpr int kMessageTextId = 0xFFFF;

TEST(FatalFailure, WindowThatCannotBeCreatedIsReportedAndEndsTheProgramWithMinusOne) {
  constexpr const wchar_t* kSeam = L"VARNOLT_SEAM_FAIL_WINDOW";
  ProgramRun program;
  std::string error;
  SetEnvironmentVariableW(kSeam, L"1");  // the program inherits the driver's environment
  const bool started = program.start(seamsProgramPath(), error);
  SetEnvironmentVariableW(kSeam, nullptr);
  ASSERT_TRUE(started) << error;

  const HWND box = program.waitForWindow(L"#32770", L"Varnolt", 20000);
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(windowTextGbk(GetDlgItem(box, kMessageTextId)), kCannotCreateWindow);
  EXPECT_EQ(findTopLevelWindow(program.processId(), L"VarnoltWindow", nullptr), nullptr);
  EXPECT_TRUE(program.running()) << "the process must wait for the message to be read";

  ASSERT_TRUE(activate(box));
  pressKey(VK_RETURN);
  const auto status = program.waitForExit(20000);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0xFFFFFFFFu) << "exit status -1";
}

}  // namespace
}  // namespace varnolt::e2e
