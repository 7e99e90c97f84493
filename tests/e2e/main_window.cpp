#include "main_window.h"


namespace varnolt::e2e {

Results expectedLinks(std::string_view shareId, std::string_view uk) {
  const std::string tail = std::string(shareId) + "/" + std::string(uk) + ".mp3";
  return {"http://" VARNOLT_HOST1 "/mp3.php/" + tail, "http://" VARNOLT_HOST2 "/bdwp.php/" + tail,
          "http://" VARNOLT_HOST3 "/bdwp.php/" + tail, "http://" VARNOLT_HOST4 "/" + tail};
}

Results emptyInputResults() {
  const std::string message(kEmptyInputMessage);
  return {message, message, message, message};
}

Results noResults() { return {}; }

std::string forumAddress() { return VARNOLT_FORUM_ADDRESS; }

bool opensForumAddress(const std::string& browserLogLine) {
  // The shell hands a "www." address to the browser as an http address.
  const std::string address = forumAddress();
  return browserLogLine == address || browserLogLine == "http://" + address ||
         browserLogLine == "http://" + address + "/";
}

std::wstring programPath() { return windowsPathOfUnixPath(L"" VARNOLT_E2E_PROGRAM); }

std::wstring browserLogPath() {
  return windowsPathOfUnixPath(environmentVariable(L"VARNOLT_E2E_BROWSER_LOG"));
}

std::wstring screenshotFolder() { return windowsPathOfUnixPath(L"" VARNOLT_E2E_SCREENSHOTS); }

unsigned expectedAnsiCodePage() {
  const std::wstring value = environmentVariable(L"VARNOLT_E2E_ACP");
  return value.empty() ? 0U : static_cast<unsigned>(std::stoul(value));
}

std::string codePageName() { return "cp" + std::to_string(GetACP()); }

void MainWindowTest::SetUp() {
  std::string error;
  ASSERT_TRUE(program_.start(programPath(), error)) << error;
  main_ = program_.waitForWindow(L"VarnoltWindow", L"Varnolt", 30000);
  ASSERT_NE(main_, nullptr) << "no visible window of class VarnoltWindow captioned Varnolt";
  ASSERT_TRUE(activate(main_)) << "the main window cannot be brought to the foreground";
  // The window shows before its first control takes the focus.
  waitUntil([&] { return IsChild(main_, focusedWindow(main_)) != FALSE; }, 5000);
}

HWND MainWindowTest::control(int id) const { return GetDlgItem(main_, id); }

std::string MainWindowTest::text(int id) const { return windowTextGbk(control(id)); }

Results MainWindowTest::results() const {
  Results shown;
  for (size_t row = 0; row < kResultBoxes.size(); ++row) shown[row] = text(kResultBoxes[row]);
  return shown;
}

void MainWindowTest::setInput(std::string_view gbkBytes) const {
  const std::wstring wide = fromGbk(gbkBytes);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(control(kInputBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                      SMTO_NORMAL, 10000, &ignored);
}

int MainWindowTest::focusedId() const { return controlId(focusedWindow(main_)); }

int MainWindowTest::moveFocus(WORD virtualKey, unsigned modifiers) const {
  const HWND before = focusedWindow(main_);
  pressKey(virtualKey, modifiers);
  HWND after = before;
  waitUntil(
      [&] {
        after = focusedWindow(main_);
        return after != before;
      },
      5000);
  return after == before ? 0 : controlId(after);
}

bool MainWindowTest::tabTo(int id) const {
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

Results MainWindowTest::waitForResults(const Results& expected) const {
  Results shown;
  waitUntil(
      [&] {
        shown = results();
        return shown == expected;
      },
      10000);
  return shown;
}

void MainWindowTest::screenshot(const std::string& name) const {
  ASSERT_TRUE(activate(main_));
  screenshotOf(main_, name);
}

void MainWindowTest::screenshotOf(HWND window, const std::string& name) const {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Painting happens in the program's own time; give it a moment after the request.
  Sleep(500);
  const std::wstring folder = screenshotFolder();
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::string file = name + "-" + codePageName() + ".png";
  EXPECT_TRUE(saveWindowPng(window, folder + L"\\" + fromGbk(file))) << "cannot save " << file;
}

size_t MainWindowTest::browserLineCount() const { return readLines(browserLogPath()).size(); }

std::vector<std::string> MainWindowTest::newBrowserLines(size_t before) const {
  waitUntil([&] { return browserLineCount() > before; }, 15000);
  // A second line, which must not come, would follow within moments.
  Sleep(1500);
  const std::vector<std::string> lines = readLines(browserLogPath());
  if (lines.size() <= before) return {};
  return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
}

}  // namespace varnolt::e2e
