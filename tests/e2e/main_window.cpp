#include "main_window.h"

#include <algorithm>

namespace varnolt::e2e {
namespace {

constexpr RECT at(LONG left, LONG top, LONG width, LONG height) {
  return {left, top, left + width, top + height};
}

// "复制"
constexpr std::string_view kCopy = "\xB8\xB4\xD6\xC6";

}  // namespace

const std::array<ExpectedControl, 17> kExpectedControls{{
    {1, L"Button", at(308, 154, 45, 27), kCopy},
    {2, L"Static", at(16, 157, 56, 16), "\xC3\xC0\xB9\xFA\xB5\xD8\xD6\xB7"},  // 美国地址
    {3, L"Edit", at(79, 152, 224, 24), ""},
    {4, L"Button", at(312, 192, 40, 32), "Kessmoor"},
    {5, L"Button", at(307, 117, 45, 27), kCopy},
    {6, L"Button", at(308, 86, 44, 24), kCopy},
    {7, L"Button", at(308, 48, 44, 32), kCopy},
    {8, L"Static", at(11, 120, 69, 16), "\xC1\xA2\xCC\xD5\xCD\xF0\xB5\xD8\xD6\xB7"},  // 立陶宛地址
    {9, L"Edit", at(80, 115, 224, 24), ""},
    {10, L"Static", at(12, 88, 60, 16), "\xB9\xFA\xC4\xDA\xB5\xD8\xD6\xB7\xB6\xFE"},  // 国内地址二
    {11, L"Edit", at(80, 81, 224, 24), ""},
    {12, L"Button", at(264, 192, 40, 32), "\xCA\xB9\xD3\xC3\xB0\xEF\xD6\xFA"},  // 使用帮助
    {13, L"Static", at(12, 56, 60, 16), "\xB9\xFA\xC4\xDA\xB5\xD8\xD6\xB7\xD2\xBB"},  // 国内地址一
    {14, L"Static", at(4, 24, 74, 16), "\xCD\xF8\xC5\xCC\xB7\xD6\xCF\xED\xB5\xD8\xD6\xB7"},  // 网盘分享地址
    // 点击生成外链地址
    {15, L"Button", at(88, 190, 144, 18),
     "\xB5\xE3\xBB\xF7\xC9\xFA\xB3\xC9\xCD\xE2\xC1\xB4\xB5\xD8\xD6\xB7"},
    {16, L"Edit", at(80, 48, 224, 24), ""},
    {17, L"Edit", at(80, 16, 256, 24), ""},
}};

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

Results sampleLinks() { return expectedLinks("123", "456"); }

std::string forumAddress() { return VARNOLT_FORUM_ADDRESS; }

bool opensForumAddress(const std::string& browserLogLine) {
  // The shell hands a "www." address to the browser as an http address.
  const std::string address = forumAddress();
  return browserLogLine == address || browserLogLine == "http://" + address ||
         browserLogLine == "http://" + address + "/";
}

std::wstring programPath() { return besideThisProgram(L"" VARNOLT_E2E_PROGRAM); }

std::wstring seamsProgramPath() { return besideThisProgram(L"" VARNOLT_E2E_SEAMS_PROGRAM); }

std::wstring browserLogPath() {
  return besideThisProgram(environmentVariable(L"VARNOLT_E2E_BROWSER_LOG"));
}

std::wstring screenshotFolder() { return besideThisProgram(L"" VARNOLT_E2E_SCREENSHOTS); }

unsigned expectedAnsiCodePage() {
  const std::wstring value = environmentVariable(L"VARNOLT_E2E_ACP");
  return value.empty() ? 0U : static_cast<unsigned>(std::stoul(value));
}

std::string codePageName() { return "cp" + std::to_string(GetACP()); }

void MainWindowTest::SetUp() {
  std::string error;
  ASSERT_TRUE(program_.start(program(), error)) << error;
  main_ = program_.waitForWindow(L"VarnoltWindow", L"Varnolt", 30000);
  ASSERT_NE(main_, nullptr) << "no visible window of class VarnoltWindow captioned Varnolt";
  ASSERT_TRUE(readyForInput(main_)) << "the main window cannot be brought to the foreground";
}

void MainWindowWithSeamsTest::SetUp() {
  const std::vector<Seam> tripped = seams();
  for (const Seam& seam : tripped) SetEnvironmentVariableA(seam.variable, seam.value.c_str());
  MainWindowTest::SetUp();
  for (const Seam& seam : tripped) SetEnvironmentVariableA(seam.variable, nullptr);
}

// A new empty file in the temporary folder, which the program appends to.
MainWindowWithExitLogTest::MainWindowWithExitLogTest() {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t path[MAX_PATH + 1] = {};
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
  waitUntil([&] { return IsChild(main, focusedWindow(main)) != FALSE; }, 5000);
  return true;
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

namespace {

Results waitForResultsOf(HWND main, const Results& expected) {
  Results shown;
  waitUntil(
      [&] {
        shown = resultsOf(main);
        return shown == expected;
      },
      10000);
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
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::string file = name + "-" + codePageName() + ".png";
  EXPECT_TRUE(saveWindowPng(window, folder + L"\\" + fromGbk(file))) << "cannot save " << file;
}

std::uint32_t systemColour(int index) {
  const COLORREF colour = GetSysColor(index);
  return (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) |
         GetBValue(colour);
}

Channels channels(std::uint32_t pixel) {
  return {static_cast<int>((pixel >> 16) & 0xFFU), static_cast<int>((pixel >> 8) & 0xFFU),
          static_cast<int>(pixel & 0xFFU)};
}

bool leansTo(std::uint32_t pixel, std::uint32_t pureColour) {
  int lowestFull = 255;
  int highestEmpty = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int channel = static_cast<int>((pixel >> shift) & 0xFFU);
    if (((pureColour >> shift) & 0xFFU) != 0) {
      lowestFull = std::min(lowestFull, channel);
    } else {
      highestEmpty = std::max(highestEmpty, channel);
    }
  }
  return lowestFull - highestEmpty >= 60;
}

bool leansMagenta(std::uint32_t pixel) { return leansTo(pixel, 0xFF00FFU); }
bool leansBlue(std::uint32_t pixel) { return leansTo(pixel, 0x0000FFU); }

std::vector<std::uint32_t> clientPixels(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return captureScreen(client).pixels;
}

size_t countOf(const std::vector<std::uint32_t>& pixels, bool (*test)(std::uint32_t)) {
  return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), test));
}

size_t countOf(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
  return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

size_t MainWindowTest::browserLineCount() const { return readLines(browserLogPath()).size(); }

std::vector<std::string> MainWindowTest::browserLinesAfter(size_t before) const {
  const std::vector<std::string> lines = readLines(browserLogPath());
  if (lines.size() <= before) return {};
  return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
}

Milliseconds MainWindowTest::waitForBrowserLineAfter(size_t lines) const {
  const ULONGLONG asked = GetTickCount64();
  waitUntil([&] { return browserLineCount() > lines; }, 15000);
  return static_cast<Milliseconds>(GetTickCount64() - asked);
}

std::vector<std::string> MainWindowTest::browserLinesAfterWatch(size_t before,
                                                               Milliseconds slowest) const {
  // No further line may come. One more start of the browser would take about as long as the
  // slowest one did, so the watch lasts that long, and never less than the 1.5 s (stretched)
  // that have always been enough for it to show.
  const size_t seen = browserLineCount();
  waitUntil([&] { return browserLineCount() > seen; },
            std::max<Milliseconds>(1500, slowest / stretched(1)));
  return browserLinesAfter(before);
}

std::vector<std::string> MainWindowTest::newBrowserLines(size_t before) const {
  return browserLinesAfterWatch(before, waitForBrowserLineAfter(before));
}

}  // namespace varnolt::e2e
