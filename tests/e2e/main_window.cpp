/*
 * Starts the program and lets the tests drive its main window from another process. SetUp stores
 * the window in main_, and the fixture's helpers find controls through that handle, so it must
 * succeed before they are used. Setting the input, reading results and generating links are done
 * by free functions that take a window, and the members pass main_ to them. The program reacts in
 * its own time, so effects of input are polled for with a time limit.
 */
#include "main_window.h"

namespace varnolt::e2e {

void MainWindowTest::SetUp() {
  std::string error;
  ASSERT_TRUE(program_.start(program(), error, {}, currentFolder())) << error;
  main_ = program_.waitForWindow(L"VarnoltWindow", L"Varnolt", 30000);
  ASSERT_NE(main_, nullptr) << "no visible window of class VarnoltWindow captioned Varnolt";
  ASSERT_TRUE(readyForInput(main_))
      << "the main window cannot be brought to the foreground, or no control of it has the focus";
}

void MainWindowWithSeamsTest::SetUp() {
  const std::vector<Seam> tripped = seams();
  for (const Seam& seam : tripped) SetEnvironmentVariableA(seam.variable, seam.value.c_str());
  MainWindowTest::SetUp();
  // Cleared again so that programs started later do not inherit the seams. This runs even when the
  // start failed, because a fatal assertion returns only from the SetUp it stands in.
  for (const Seam& seam : tripped) SetEnvironmentVariableA(seam.variable, nullptr);
}

// A new empty file in the temporary folder, which the program appends to.
MainWindowWithExitLogTest::MainWindowWithExitLogTest() {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t path[MAX_PATH + 1] = {};
  // With 0 as its number, GetTempFileNameW picks an unused name and creates the file. On failure
  // exitLogPath_ stays empty, which seams() reports and the destructor skips.
  if (GetTempPathW(MAX_PATH + 1, folder) != 0 && GetTempFileNameW(folder, L"vx", 0, path) != 0) {
    exitLogPath_ = path;
  }
}

MainWindowWithExitLogTest::~MainWindowWithExitLogTest() {
  if (!exitLogPath_.empty()) DeleteFileW(exitLogPath_.c_str());
}

std::vector<MainWindowWithSeamsTest::Seam> MainWindowWithExitLogTest::seams() const {
  EXPECT_FALSE(exitLogPath_.empty()) << "no temporary file for the exit routine's log";
  return {{kSeamExitLog, toGbk(exitLogPath_)}};
}

bool readyForInput(HWND main) {
  if (!activate(main)) return false;
  // The window shows before its first control takes the focus.
  return waitUntil([&] { return IsChild(main, focusedWindow(main)) != FALSE; }, 5000);
}

::testing::AssertionResult clicked(HWND window) {
  if (clickCentre(window)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "another window lies over the one to click";
}

HWND MainWindowTest::control(int id) const { return GetDlgItem(main_, id); }

std::string MainWindowTest::text(int id) const { return windowTextGbk(control(id)); }

Results resultsOf(HWND main) {
  Results shown;
  for (size_t row = 0; row < kResultBoxes.size(); ++row) {
    shown[row] = windowTextGbk(GetDlgItem(main, kResultBoxes[row]));
  }
  return shown;
}

Results MainWindowTest::results() const { return resultsOf(main_); }

void setInputOf(HWND main, std::string_view gbkBytes) {
  const std::wstring wide = fromGbk(gbkBytes);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(GetDlgItem(main, kInputBox), WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>(wide.c_str()), SMTO_NORMAL, stretched(10000),
                      &ignored);
}

void MainWindowTest::setInput(std::string_view gbkBytes) const { setInputOf(main_, gbkBytes); }

int MainWindowTest::focusedId() const { return controlId(focusedWindow(main_)); }

int MainWindowTest::moveFocus(WORD virtualKey, unsigned modifiers) const {
  // Read before the key is sent: read afterwards, a focus that had already moved would look like
  // the starting point, and the wait would run out.
  const HWND before = focusedWindow(main_);
  pressKey(virtualKey, modifiers);
  HWND after = before;
  waitUntil(
      [&] {
        after = focusedWindow(main_);
        return after != before;
      },
      5000);
  // 0 stands for a focus that did not move within the time limit.
  return after == before ? 0 : controlId(after);
}

bool MainWindowTest::tabTo(int id) const {
  // The bound ends the loop when `id` is not in the tab cycle; the check after it counts the last
  // step too.
  for (int step = 0; step < 17 && focusedId() != id; ++step) {
    if (moveFocus(VK_TAB) == 0) return false;
  }
  return focusedId() == id;
}

void MainWindowTest::settleInput() const {
  const int start = focusedId();
  ASSERT_NE(moveFocus(VK_TAB), 0) << "Tab did not move the focus";
  ASSERT_EQ(moveFocus(VK_TAB, kShift), start) << "Shift+Tab did not bring the focus back";
}

namespace {

Results waitForResultsOf(HWND main, const Results& expected) {
  Results shown;
  waitUntil(
      [&] {
        shown = resultsOf(main);
        return shown == expected;
      },
      10000);
  // After a time-out this is the last reading, so the caller's comparison can show what differs.
  return shown;
}

}  // namespace

void generateSampleLinksIn(HWND main) {
  setInputOf(main, kSampleAddress);
  ASSERT_TRUE(clicked(GetDlgItem(main, kGenerateButton)));
  ASSERT_EQ(waitForResultsOf(main, sampleLinks()), sampleLinks());
}

void MainWindowTest::generateSampleLinks() const { generateSampleLinksIn(main_); }

void MainWindowTest::showSampleLinksWithoutCaret() const {
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  ASSERT_TRUE(tabTo(kHelpButton));
  ASSERT_TRUE(activate(main_));
}

::testing::AssertionResult MainWindowTest::handledSoFar() {
  const HWND input = control(kInputBox);
  // Alternates the selection so that the one left by the previous call cannot pass for this one:
  // the first call posts 1 to 1, the second 0 to 1. In an empty box both would become 0 to 0 and
  // the wait would fail.
  marker_ = !marker_;
  const int start = marker_ ? 1 : 0;
  PostMessageW(input, EM_SETSEL, static_cast<WPARAM>(start), 1);
  const LRESULT selected = MAKELRESULT(start, 1);
  // A sent message can overtake posted ones, so an early answer may still give the old selection;
  // hence the polling.
  if (waitUntil([&] { return SendMessageW(input, EM_GETSEL, 0, 0) == selected; }, 5000)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the program did not handle the messages";
}

Results MainWindowTest::waitForResults(const Results& expected) const {
  return waitForResultsOf(main_, expected);
}

void MainWindowTest::screenshot(const std::string& name) const {
  ASSERT_TRUE(activate(main_));
  screenshotOf(main_, name);
}

void screenshotOf(HWND window, const std::string& name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Painting happens in the program's own time.
  EXPECT_TRUE(waitForPainted(window, 5000)) << "the window did not finish painting: " << name;
  const std::wstring folder = screenshotFolder();
  // Fails harmlessly when the folder already exists, so the result is not checked.
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::string file = name + "-" + codePageName() + ".png";
  EXPECT_TRUE(saveWindowPng(window, folder + L"\\" + fromGbk(file))) << "cannot save " << file;
}

}  // namespace varnolt::e2e
