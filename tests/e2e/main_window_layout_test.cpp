// What the user sees right after start: the window, its seventeen controls, the focus.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <utility>

#include "main_window.h"

namespace varnolt::e2e {
namespace {

bool isResultBox(int id) {
  return id == kResultRow1 || id == kResultRow2 || id == kResultRow3 || id == kResultRow4;
}

bool isDefaultButton(int id) { return id == kForumButton || id == kHelpButton; }

TEST_F(MainWindowTest, FixedFrameOfTheRightSizeCentredOnTheScreen) {
  wchar_t caption[64] = {};
  GetWindowTextW(main_, caption, 64);
  EXPECT_STREQ(caption, L"Varnolt");

  RECT frame{};
  GetWindowRect(main_, &frame);
  EXPECT_EQ(frame.right - frame.left, 368);
  EXPECT_EQ(frame.bottom - frame.top, 258);
  // Centred with truncating division on the primary screen (Wine's virtual desktop here).
  EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - 368) / 2);
  EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - 258) / 2);

  const DWORD style = windowStyle(main_);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the frame must not resize";
  EXPECT_FALSE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_CHILD);
  // A task bar button of its own: not owned, not a tool window.
  EXPECT_EQ(GetWindow(main_, GW_OWNER), nullptr);
  EXPECT_FALSE(windowExStyle(main_) & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(windowExStyle(main_) & WS_EX_TOPMOST);
  EXPECT_EQ(GetForegroundWindow(), main_);
}

RECT frameOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

TEST_F(MainWindowTest, MovesByItsTitleBarOnlyAndKeepsItsSize) {
  const RECT start = frameOf(main_);
  const int captionY = start.top + GetSystemMetrics(SM_CYFIXEDFRAME) +
                       GetSystemMetrics(SM_CYCAPTION) / 2;

  // Dragging inside the window, on a label, does not move it.
  RECT label{};
  GetWindowRect(control(kInputLabel), &label);
  const POINT onLabel{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
  drag(onLabel, {onLabel.x + 40, onLabel.y + 30});
  settleInput();
  EXPECT_EQ(frameOf(main_), start);

  // Nor does dragging the frame's corner resize it.
  drag({start.right - 2, start.bottom - 2}, {start.right + 40, start.bottom + 30});
  settleInput();
  EXPECT_EQ(frameOf(main_), start);

  const RECT moved{start.left + 40, start.top + 30, start.right + 40, start.bottom + 30};
  drag({start.left + 120, captionY}, {start.left + 160, captionY + 30});
  EXPECT_TRUE(waitUntil([&] { return frameOf(main_) == moved; }, 5000))
      << "after dragging the title bar the frame is " << ::testing::PrintToString(frameOf(main_));
}

// Black or dark grey, as text in the default colour would be drawn.
bool darkGrey(std::uint32_t pixel) {
  const Channels c = channels(pixel);
  return std::max({c.red, c.green, c.blue}) < 150 &&
         std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue}) < 30;
}

constexpr std::uint32_t kWhite = 0xFFFFFFU;

TEST_F(MainWindowTest, TextsShowInTheirColours) {
  ASSERT_NO_FATAL_FAILURE(showSampleLinksWithoutCaret());
  ASSERT_TRUE(waitForPainted(main_, 5000)) << "the window did not finish painting";

  // Result boxes: magenta text on white, though they are read-only; the input box: blue.
  // Labels: blue for the input's, magenta for the rows', on the button face colour.
  struct TextLook {
    int id;
    std::uint32_t background;
    bool (*ink)(std::uint32_t);
    size_t leastInk;  // pixels of the text's colour
  };
  const std::uint32_t face = systemColour(COLOR_BTNFACE);
  const TextLook looks[]{
      {kResultRow1, kWhite, leansMagenta, 100}, {kResultRow2, kWhite, leansMagenta, 100},
      {kResultRow3, kWhite, leansMagenta, 100}, {kResultRow4, kWhite, leansMagenta, 100},
      {kInputBox, kWhite, leansBlue, 100},      {kInputLabel, face, leansBlue, 40},
      {kRow1Label, face, leansMagenta, 40},     {kRow2Label, face, leansMagenta, 40},
      {kRow3Label, face, leansMagenta, 40},     {kRow4Label, face, leansMagenta, 40}};
  for (const TextLook& look : looks) {
    SCOPED_TRACE("control " + std::to_string(look.id));
    const std::vector<std::uint32_t> pixels = clientPixels(control(look.id));
    EXPECT_GT(countOf(pixels, look.background), pixels.size() / 2)
        << "the background is not its colour";
    EXPECT_GE(countOf(pixels, look.ink), look.leastInk) << "the text has not its colour";
    EXPECT_EQ(countOf(pixels, darkGrey), 0U) << "dark text";
  }
}

// Where the icon of a caption drawn like the main window's sits, found by sliding the program's
// icon over the caption strip: the fraction of the icon's opaque pixels that match at the best
// place. The icon comes from the program file, drawn as the caption draws the window's small
// icon. (Wine answers WM_GETICON from another process with null, so the icon is looked at.)
double bestIconMatch(const Image& caption, HICON icon, int size) {
  const Image onBlack = renderIcon(icon, size, 0x000000U);
  const Image onWhite = renderIcon(icon, size, 0xFFFFFFU);
  if (onBlack.pixels.empty() || onWhite.pixels.empty()) return 0;
  std::vector<std::pair<int, int>> opaque;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (onBlack.at(x, y) == onWhite.at(x, y)) opaque.emplace_back(x, y);
    }
  }
  if (opaque.size() < static_cast<size_t>(size * size / 8)) return 0;

  const auto close = [](std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
      const int difference = static_cast<int>((a >> shift) & 0xFFU) -
                             static_cast<int>((b >> shift) & 0xFFU);
      if (difference > 16 || difference < -16) return false;
    }
    return true;
  };
  double best = 0;
  for (int top = 0; top + size <= caption.height; ++top) {
    for (int left = 0; left + size <= caption.width; ++left) {
      size_t matching = 0;
      for (const auto& [x, y] : opaque) {
        if (close(caption.at(left + x, top + y), onBlack.at(x, y))) ++matching;
      }
      best = std::max(best, static_cast<double>(matching) / static_cast<double>(opaque.size()));
    }
  }
  return best;
}

TEST_F(MainWindowTest, CaptionShowsTheProgramIcon) {
  const UniqueModule file(LoadLibraryExW(programPath().c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(file);
  const UniqueIcon icon(static_cast<HICON>(
      LoadImageW(file.get(), MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, LR_DEFAULTCOLOR)));
  ASSERT_TRUE(icon) << "the program file has no 48 x 48 icon with ID 1";

  ASSERT_TRUE(activate(main_));
  RECT frame{};
  GetWindowRect(main_, &frame);
  const RECT captionStrip{frame.left, frame.top, frame.left + 64, frame.top + 40};
  double match = 0;
  // The frame is painted in the program's own time after it was activated.
  waitUntil(
      [&] {
        match = bestIconMatch(captureScreen(captionStrip), icon.get(),
                              GetSystemMetrics(SM_CXSMICON));
        return match >= 0.9;
      },
      5000, 100);
  EXPECT_GE(match, 0.9) << "the caption does not show the program's icon";
}

TEST_F(MainWindowTest, EveryControlAsLaidOut) {
  const std::vector<HWND> children = childWindows(main_);
  EXPECT_EQ(children.size(), std::size(kExpectedControls));

  for (const ExpectedControl& expected : kExpectedControls) {
    SCOPED_TRACE("control " + std::to_string(expected.id));
    HWND window = control(expected.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(className(window), expected.windowClass);
    const RECT rect = rectInParent(window);
    EXPECT_EQ(rect, expected.rect);
    EXPECT_EQ(windowTextGbk(window), expected.text);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindowEnabled(window));

    const DWORD style = windowStyle(window);
    if (expected.windowClass == L"Edit") {
      EXPECT_EQ((style & ES_READONLY) != 0, isResultBox(expected.id)) << "read-only";
      EXPECT_FALSE(style & ES_MULTILINE);
      EXPECT_TRUE(style & ES_AUTOHSCROLL) << "a long address must scroll sideways";
      EXPECT_TRUE(windowExStyle(window) & WS_EX_CLIENTEDGE) << "sunken border";
    } else if (expected.windowClass == L"Button") {
      EXPECT_EQ(style & BS_TYPEMASK,
                isDefaultButton(expected.id) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    }
  }
}

// Control IDs are the numbers in control order; the first control is on top.
TEST_F(MainWindowTest, ControlsStackInControlOrder) {
  std::vector<int> topToBottom;
  for (HWND child : childWindows(main_)) topToBottom.push_back(GetDlgCtrlID(child));
  std::vector<int> controlOrder(std::size(kExpectedControls));
  std::iota(controlOrder.begin(), controlOrder.end(), 1);
  EXPECT_EQ(topToBottom, controlOrder);
}

TEST_F(MainWindowTest, InputBoxHasTheFocusAtStart) {
  EXPECT_TRUE(waitUntil([&] { return focusedId() == kInputBox; }, 5000))
      << "focus is on control " << focusedId();
  screenshot("main-fresh");
}

}  // namespace
}  // namespace varnolt::e2e
