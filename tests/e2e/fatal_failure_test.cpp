// What the program cannot go on from it says in a message box of its own, and then ends with
// status -1. The test build has a seam for each failure
// that no other program can bring about; the release program has none.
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
// "无法接收窗口消息，Varnolt 无法继续运行。"
constexpr std::string_view kCannotTakeMessages =
    "\xCE\xDE\xB7\xA8\xBD\xD3\xCA\xD5\xB4\xB0\xBF\xDA\xCF\xFB\xCF\xA2\xA3\xAC"
    "Varnolt \xCE\xDE\xB7\xA8\xBC\xCC\xD0\xF8\xD4\xCB\xD0\xD0\xA1\xA3";
// "内存不足，Varnolt 无法继续运行。"
constexpr std::string_view kOutOfMemory =
    "\xC4\xDA\xB4\xE6\xB2\xBB\xD7\xE3\xA3\xAC"
    "Varnolt \xCE\xDE\xB7\xA8\xBC\xCC\xD0\xF8\xD4\xCB\xD0\xD0\xA1\xA3";

constexpr int kMessageTextId = 0xFFFF;

// The toolkit's message box says `message`, the process waits for it to be read, and once it is
// dismissed the process ends with status -1.
void expectFatalFailure(const ProgramRun& program, std::string_view message) {
  const HWND box = program.waitForWindow(L"#32770", L"Varnolt", 20000);
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(windowTextGbk(GetDlgItem(box, kMessageTextId)), message);
  EXPECT_TRUE(program.running()) << "the process must wait for the message to be read";

  ASSERT_TRUE(activate(box));
  pressKey(VK_RETURN);
  const auto status = program.waitForExit(20000);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0xFFFFFFFFu) << "exit status -1";
}

TEST(FatalFailure, WindowThatCannotBeCreatedIsReportedAndEndsTheProgramWithMinusOne) {
  ProgramRun program;
  std::string error;
  SetEnvironmentVariableA(kSeamFailWindow, "1");  // the program inherits the driver's environment
  const bool started = program.start(seamsProgramPath(), error);
  SetEnvironmentVariableA(kSeamFailWindow, nullptr);
  ASSERT_TRUE(started) << error;

  ASSERT_NE(program.waitForWindow(L"#32770", L"Varnolt", 20000), nullptr) << "no message box";
  EXPECT_EQ(findTopLevelWindow(program.processId(), L"VarnoltWindow", nullptr), nullptr);
  expectFatalFailure(program, kCannotCreateWindow);
}

using FatalFailureTest = MainWindowWithSeamsTest;

// A failing GetMessageW is no quit message: the loop cannot go on, and ending as though the user
// had quit would look like success.
TEST_F(FatalFailureTest, FailingMessageLoopIsFatal) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  ASSERT_TRUE(PostMessageW(main_, kMessageLoopFailureSeamMessage, 0, 0));
  expectFatalFailure(program_, kCannotTakeMessages);
}

TEST_F(FatalFailureTest, FailingMessageLoopOfTheHelpWindowIsFatal) {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  ASSERT_TRUE(clicked(control(kHelpButton)));
  const HWND help = program_.waitForWindow(L"VarnoltWindow", L"", 10000);
  ASSERT_NE(help, nullptr) << "no help window";
  ASSERT_TRUE(PostMessageW(help, kMessageLoopFailureSeamMessage, 0, 0));
  expectFatalFailure(program_, kCannotTakeMessages);
}

// The test build's system cannot convert an edit box's text: the links are never computed from
// a part of the address.
class FailingConversionTest : public FatalFailureTest {
 protected:
  std::vector<Seam> seams() const override { return {{kSeamFailConversion, "1"}}; }
};

TEST_F(FailingConversionTest, AddressThatCannotBeReadIsFatalAndWritesNoLinks) {
  // "分享 link?shareid=12&uk=3": only text that is not ASCII goes through the conversion.
  setInput("\xB7\xD6\xCF\xED link?shareid=12&uk=3");
  ASSERT_TRUE(clicked(control(kGenerateButton)));
  ASSERT_NE(program_.waitForWindow(L"#32770", L"Varnolt", 20000), nullptr) << "no message box";
  EXPECT_EQ(results(), noResults());
  expectFatalFailure(program_, kOutOfMemory);
}

}  // namespace
}  // namespace varnolt::e2e
