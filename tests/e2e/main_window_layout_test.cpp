// What the user sees right after start: the window, its seventeen controls, the focus.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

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
  const int captionY =
      start.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;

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

// "宋体" with a character height of 10 pixels, as a control's own font; the default GUI font.
class ControlFonts {
 public:
  ControlFonts()
      : song_(CreateFontW(-10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, L"\x5B8B\x4F53")) {}
  HFONT operator()(ExpectedFont font) const {
    return font == ExpectedFont::song10 ? song_.get()
                                        : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }

 private:
  UniqueFont song_;
};

// The text each control shows once the sample links are generated, as UTF-16.
std::wstring shownText(const ExpectedControl& control) {
  const Results links = sampleLinks();
  for (size_t row = 0; row < kResultBoxes.size(); ++row) {
    if (control.id == kResultBoxes[row]) return fromGbk(links[row]);
  }
  return fromGbk(control.id == kInputBox ? kSampleAddress : control.text);
}

// Each text as its font and colours draw it, pixel for pixel, on its background: a box's text
// with each character where the box places it; a label's on one line, left aligned and centred
// between top and bottom; a button's caption, in the shape its font gives it, wherever the button
// places it. The window itself shows the button face wherever no control lies. Two buttons go
// unchecked: the help button, which has the focus and with it a frame across its caption, and the
// forum button, whose caption does not fit on one line and so is cut or wrapped by the button's own
// rules.
TEST_F(MainWindowTest, EveryTextShowsInItsFontAndColours) {
  ASSERT_NO_FATAL_FAILURE(showSampleLinksWithoutCaret());
  ASSERT_TRUE(waitForPainted(main_, 5000)) << "the window did not finish painting";
  const ControlFonts fonts;
  for (const ExpectedControl& expected : kExpectedControls) {
    if (expected.id == kHelpButton || expected.id == kForumButton) continue;
    SCOPED_TRACE("control " + std::to_string(expected.id));
    const HWND window = control(expected.id);
    const Image shown = clientImage(window);
    ASSERT_FALSE(shown.pixels.empty());
    const std::wstring text = shownText(expected);
    TextLook look{fonts(expected.font), valueOf(expected.ink), valueOf(expected.background),
                  DT_SINGLELINE | DT_NOPREFIX | DT_LEFT};
    TextMatch match;
    if (expected.windowClass == L"Button") {
      // The system draws a button in its own colours: the caption's shape shows its font.
      match = matchShapeAnywhere(shown, text, look.font, look.format);
    } else if (expected.windowClass == L"Edit") {
      // Where the box places each character, which its own text layout decides.
      std::vector<POINT> places;
      for (size_t index = 0; index < text.size(); ++index) {
        const auto place = static_cast<DWORD>(SendMessageW(window, EM_POSFROMCHAR, index, 0));
        places.push_back({static_cast<SHORT>(LOWORD(place)), static_cast<SHORT>(HIWORD(place))});
      }
      ASSERT_FALSE(places.empty());
      std::vector<int> advances(places.size(), 0);  // nothing follows the last character
      for (size_t index = 0; index + 1 < places.size(); ++index) {
        advances[index] = places[index + 1].x - places[index].x;
      }
      match = matchTextRun(shown, text, look, places.front(), advances, {-1, -1, 1, 1},
                           {0, 0, shown.width - 4, shown.height});
    } else {
      look.format |= DT_VCENTER;
      match = matchText(shown, text, look, {-2, -2, 2, 2}, {0, 0, shown.width, shown.height});
    }
    EXPECT_TRUE(match.matches()) << "at best " << describe(match);
  }

  std::vector<RECT> controls;
  controls.reserve(kExpectedControls.size());
  for (const ExpectedControl& expected : kExpectedControls) controls.push_back(expected.rect);
  const size_t notFace =
      otherThanOutside(clientImage(main_), systemColour(COLOR_BTNFACE), controls);
  EXPECT_EQ(notFace, 0U) << "pixels of the window's own background are not the button face";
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
      const int difference =
          static_cast<int>((a >> shift) & 0xFFU) - static_cast<int>((b >> shift) & 0xFFU);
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
  const UniqueModule file(LoadLibraryExW(
      programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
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
        match =
            bestIconMatch(captureScreen(captionStrip), icon.get(), GetSystemMetrics(SM_CXSMICON));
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
