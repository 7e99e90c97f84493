// The four copy buttons through real clicks: what another program then finds on the clipboard,
// and the message box that tells the user whether the link got there.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "main_window.h"

namespace varnolt::e2e {
namespace {

// "复制成功，赶快去试试吧"
constexpr std::string_view kCopiedMessage =
    "\xB8\xB4\xD6\xC6\xB3\xC9\xB9\xA6\xA3\xAC\xB8\xCF\xBF\xEC\xC8\xA5\xCA\xD4\xCA\xD4\xB0\xC9";
// "复制失败：链接没有复制到剪贴板，请稍后再试一次。"
constexpr std::string_view kNotCopiedMessage =
    "\xB8\xB4\xD6\xC6\xCA\xA7\xB0\xDC\xA3\xBA\xC1\xB4\xBD\xD3\xC3\xBB\xD3\xD0\xB8\xB4\xD6\xC6"
    "\xB5\xBD\xBC\xF4\xCC\xF9\xB0\xE5\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3\xD4\xD9\xCA\xD4\xD2\xBB"
    "\xB4\xCE\xA1\xA3";

// "网盘分享 link?shareid=中文12&uk=尾部3 请收听": links with Chinese characters in them, which
// only come out right as Unicode when the system converts them from GBK.
constexpr std::string_view kChineseAddress =
    "\xCD\xF8\xC5\xCC\xB7\xD6\xCF\xED link?shareid=\xD6\xD0\xCE\xC4"
    "12&uk=\xCE\xB2\xB2\xBF"
    "3 \xC7\xEB\xCA\xD5\xCC\xFD";
Results chineseLinks() {
  return expectedLinks(
      "\xD6\xD0\xCE\xC4"
      "12",
      "\xCE\xB2\xB2\xBF"
      "3");
}

// Put on the clipboard by the driver before a copy, so that a copy that places nothing shows.
constexpr std::string_view kEarlierContent = "earlier clipboard content";

constexpr LCID kChinesePrc = 0x0804;

struct CopyButton {
  const char* name;
  int button;
  int box;
};

constexpr std::array<CopyButton, 4> kCopyButtons{{
    {"copy button of row 1", kCopyRow1Button, kResultRow1},  // 按钮3
    {"copy button of row 2", kCopyRow2Button, kResultRow2},  // 按钮4
    {"copy button of row 3", kCopyRow3Button, kResultRow3},  // 按钮5
    {"copy button of row 4", kCopyRow4Button, kResultRow4},  // 按钮7
}};

// Everything a reader finds on the clipboard, read in one opening.
struct ClipboardContent {
  std::optional<std::string> textBlock;  // the whole CF_TEXT block, terminating zero included
  std::optional<std::wstring> unicode;   // CF_UNICODETEXT up to its terminating zero
  std::optional<LCID> locale;
  std::vector<UINT> formats;
};

std::optional<std::string> wholeBlock(UINT format) {
  HANDLE memory = GetClipboardData(format);
  if (!memory) return std::nullopt;
  const auto* bytes = static_cast<const char*>(GlobalLock(memory));
  if (!bytes) return std::nullopt;
  std::string block(bytes, GlobalSize(memory));
  GlobalUnlock(memory);
  return block;
}

std::optional<ClipboardContent> readClipboard() {
  if (!openClipboard()) return std::nullopt;
  ClipboardContent content;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    content.formats.push_back(format);
  }
  content.textBlock = wholeBlock(CF_TEXT);
  if (const std::optional<std::string> block = wholeBlock(CF_UNICODETEXT)) {
    std::wstring text(block->size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), block->data(), text.size() * sizeof(wchar_t));
    content.unicode = text.substr(0, text.find(L'\0'));
  }
  if (const std::optional<std::string> block = wholeBlock(CF_LOCALE);
      block && block->size() >= sizeof(LCID)) {
    LCID locale = 0;
    std::memcpy(&locale, block->data(), sizeof locale);
    content.locale = locale;
  }
  CloseClipboard();
  return content;
}

// The text as the program places it: the box's GBK bytes and one zero, the Chinese (PRC) locale
// so that the system converts it to the same Unicode text the box shows, and nothing else than
// what the system synthesises from those two.
void expectClipboardHolds(const std::string& gbk, const std::wstring& shown) {
  const std::optional<ClipboardContent> content = readClipboard();
  ASSERT_TRUE(content.has_value()) << "the clipboard cannot be opened";
  EXPECT_EQ(content->textBlock, gbk + '\0');
  EXPECT_EQ(content->unicode, shown);
  EXPECT_EQ(content->locale, kChinesePrc);
  for (UINT format : content->formats) {
    EXPECT_TRUE(format == CF_TEXT || format == CF_LOCALE || format == CF_UNICODETEXT ||
                format == CF_OEMTEXT)
        << "unexpected clipboard format " << format;
  }
}

void expectClipboardKeptEarlierContent() {
  const std::optional<ClipboardContent> content = readClipboard();
  ASSERT_TRUE(content.has_value()) << "the clipboard cannot be opened";
  EXPECT_EQ(content->textBlock, std::string(kEarlierContent) + '\0');
}

// A message box as the user sees it.
struct MessageBoxShown {
  HWND window = nullptr;
  std::string caption;  // GBK
  std::string text;     // GBK
  bool icon = false;
};

// Windows gives the icon its own static (ID 20) only when there is an icon; Wine keeps an
// empty icon static in every box.
bool showsIcon(HWND box) {
  if (GetDlgItem(box, 20)) return true;
  return std::ranges::any_of(childWindows(box), [](HWND child) {
    DWORD_PTR icon = 0;
    return className(child) == L"Static" && (windowStyle(child) & SS_TYPEMASK) == SS_ICON &&
           SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_NORMAL, stretched(5000), &icon) &&
           icon != 0;
  });
}

std::optional<MessageBoxShown> waitForMessageBox(DWORD processId) {
  HWND box = nullptr;
  waitUntil(
      [&] {
        box = findTopLevelWindow(processId, L"#32770", nullptr);
        return box != nullptr;
      },
      10000);
  if (!box) return std::nullopt;
  return MessageBoxShown{box, windowTextGbk(box), windowTextGbk(GetDlgItem(box, 0xFFFF)),
                         showsIcon(box)};
}

enum class Dismissal { enterKey, okClick };

void dismiss(HWND box, Dismissal how) {
  ASSERT_TRUE(activate(box)) << "the message box cannot be brought to the foreground";
  if (how == Dismissal::enterKey) {
    pressKey(VK_RETURN);
  } else {
    const std::vector<HWND> children = childWindows(box);
    const auto ok =
        std::ranges::find_if(children, [](HWND child) { return className(child) == L"Button"; });
    ASSERT_NE(ok, children.end()) << "the message box has no button";
    ASSERT_TRUE(clicked(*ok));
  }
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }, 5000)) << "the message box stays";
}

// On the program users get (MainWindowTest), or on its build with the failure seams.
template <typename Fixture>
class CopyFixture : public Fixture {
 protected:
  using Fixture::control;
  using Fixture::focusedId;
  using Fixture::main_;
  using Fixture::program_;
  using Fixture::setInput;
  using Fixture::text;
  using Fixture::waitForResults;

  // After the message box, the main window takes input again: enabled, active, and with the
  // focus on the button that was clicked, so that the keyboard works on where it was.
  void dismissAndExpectMainWindowBack(HWND box, Dismissal how, int clickedButton) const {
    ASSERT_NO_FATAL_FAILURE(dismiss(box, how));
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(main_) != FALSE; }, 5000))
        << "the main window stays disabled";
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == main_; }, 5000))
        << "the main window is not active again";
    EXPECT_TRUE(waitUntil([&] { return focusedId() == clickedButton; }, 5000))
        << "the focus does not come back to the clicked button";
  }

  void generate(std::string_view address, const Results& expected) const {
    setInput(address);
    ASSERT_TRUE(clicked(control(kGenerateButton)));
    ASSERT_EQ(waitForResults(expected), expected);
  }

  // Clicks the copy button and checks, while the confirmation shows, what the clipboard holds;
  // then dismisses it and checks that the main window takes input again.
  void copyExpectingSuccess(const CopyButton& copy, Dismissal how) const {
    SCOPED_TRACE(copy.name);
    ASSERT_TRUE(setClipboardText(kEarlierContent));
    ASSERT_TRUE(clicked(control(copy.button)));
    const std::optional<MessageBoxShown> box = waitForMessageBox(program_.processId());
    ASSERT_TRUE(box.has_value()) << "no message box after the click";
    EXPECT_EQ(box->caption, "OK");
    EXPECT_EQ(box->text, kCopiedMessage);
    EXPECT_FALSE(box->icon) << "the confirmation shows an icon";
    EXPECT_EQ(GetWindow(box->window, GW_OWNER), nullptr) << "the confirmation has an owner";
    EXPECT_FALSE(IsWindowEnabled(main_)) << "the main window takes input under the confirmation";

    // Read while the program runs: under Wine the clipboard empties when the writer exits.
    expectClipboardHolds(text(copy.box), windowText(control(copy.box)));
    // Emptied for no window, the clipboard takes no data on Windows: the main window owns it.
    EXPECT_EQ(GetClipboardOwner(), main_) << "the clipboard is not owned by the main window";

    dismissAndExpectMainWindowBack(box->window, how, copy.button);
  }

  // Clicks the copy button expecting the failure message, which it leaves open.
  void copyExpectingFailure(const CopyButton& copy, HWND& failureBox) const {
    ASSERT_TRUE(clicked(control(copy.button)));
    const std::optional<MessageBoxShown> box = waitForMessageBox(program_.processId());
    ASSERT_TRUE(box.has_value()) << "no message box after the click";
    failureBox = box->window;
    EXPECT_EQ(box->caption, "Varnolt");
    EXPECT_EQ(box->text, kNotCopiedMessage);
    EXPECT_TRUE(box->icon) << "the failure message shows no warning icon";
    EXPECT_FALSE(IsWindowEnabled(main_));
  }
};

class CopyTest : public CopyFixture<MainWindowTest> {};

TEST_F(CopyTest, EachCopyButtonCopiesItsOwnBox) {
  ASSERT_NO_FATAL_FAILURE(generate(kChineseAddress, chineseLinks()));
  bool withEnter = true;
  for (const CopyButton& copy : kCopyButtons) {
    ASSERT_NO_FATAL_FAILURE(
        copyExpectingSuccess(copy, withEnter ? Dismissal::enterKey : Dismissal::okClick));
    withEnter = !withEnter;
  }
  EXPECT_EQ(results(), chineseLinks()) << "copying must leave the boxes alone";
}

// The user works in another program, then comes back by the main window's task bar button:
// the confirmation comes forward, as the help window does.
TEST_F(CopyTest, ActivatingTheMainWindowBringsTheConfirmationForward) {
  ASSERT_TRUE(clicked(control(kCopyRow1Button)));
  const std::optional<MessageBoxShown> box = waitForMessageBox(program_.processId());
  ASSERT_TRUE(box.has_value()) << "no message box after the click";
  const UniqueWindow other = otherProgramWindow();
  ASSERT_TRUE(other);
  ASSERT_TRUE(activate(other.get()));
  SetForegroundWindow(main_);
  EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == box->window; }, 5000))
      << "the confirmation does not come forward";
  EXPECT_FALSE(IsWindowEnabled(main_));
  dismissAndExpectMainWindowBack(box->window, Dismissal::enterKey, kCopyRow1Button);
}

TEST_F(CopyTest, CopiesTheEmptyBoxAndTheEmptyInputMessage) {
  // Before any generate the box is empty: the clipboard then holds a single zero byte.
  ASSERT_NO_FATAL_FAILURE(copyExpectingSuccess(kCopyButtons[0], Dismissal::enterKey));
  ASSERT_NO_FATAL_FAILURE(generate("", emptyInputResults()));
  ASSERT_NO_FATAL_FAILURE(copyExpectingSuccess(kCopyButtons[1], Dismissal::okClick));
}

// Holds the clipboard open from this process, as another program may, until it goes. It is
// opened for a window: Wine lets a second opening without a window take over one without.
class ClipboardHold {
 public:
  ClipboardHold()
      : window_(CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr)),
        held_(window_ && openClipboard(window_.get())) {}
  ClipboardHold(const ClipboardHold&) = delete;
  ClipboardHold& operator=(const ClipboardHold&) = delete;
  ~ClipboardHold() {
    if (held_) CloseClipboard();
  }
  bool held() const { return held_; }

 private:
  UniqueWindow window_;
  bool held_;
};

TEST_F(CopyTest, ClipboardHeldByAnotherProgramKeepsItsContent) {
  ASSERT_NO_FATAL_FAILURE(generate(kChineseAddress, chineseLinks()));
  const CopyButton& copy = kCopyButtons[1];
  ASSERT_TRUE(setClipboardText(kEarlierContent));
  HWND failureBox = nullptr;
  {
    const ClipboardHold hold;
    ASSERT_TRUE(hold.held()) << "the driver cannot open the clipboard";
    ASSERT_NO_FATAL_FAILURE(copyExpectingFailure(copy, failureBox));
  }
  expectClipboardKeptEarlierContent();
  ASSERT_NO_FATAL_FAILURE(
      dismissAndExpectMainWindowBack(failureBox, Dismissal::enterKey, copy.button));

  // Released, the clipboard takes the next copy.
  ASSERT_NO_FATAL_FAILURE(copyExpectingSuccess(copy, Dismissal::okClick));
}

// The program's test build fails the clipboard's memory block.
class CopyWithFailingAllocationTest : public CopyFixture<MainWindowWithSeamsTest> {
 protected:
  std::vector<Seam> seams() const override { return {{kSeamFailAllocation, "1"}}; }
};

TEST_F(CopyWithFailingAllocationTest, FailedAllocationKeepsTheClipboard) {
  ASSERT_NO_FATAL_FAILURE(generate(kChineseAddress, chineseLinks()));
  ASSERT_TRUE(setClipboardText(kEarlierContent));
  HWND failureBox = nullptr;
  ASSERT_NO_FATAL_FAILURE(copyExpectingFailure(kCopyButtons[0], failureBox));
  expectClipboardKeptEarlierContent();
  ASSERT_NO_FATAL_FAILURE(
      dismissAndExpectMainWindowBack(failureBox, Dismissal::okClick, kCopyButtons[0].button));
}

// The program's test build has the system refuse what it hands to the clipboard, which it has
// emptied by then: the clipboard holds no text, and the user is told that the copy failed.
class CopyWithRefusedClipboardTest : public CopyFixture<MainWindowWithSeamsTest> {
 protected:
  std::vector<Seam> seams() const override { return {{kSeamRefuseClipboardData, "1"}}; }
};

TEST_F(CopyWithRefusedClipboardTest, RefusedTextIsReportedAsAFailedCopy) {
  ASSERT_NO_FATAL_FAILURE(generate(kChineseAddress, chineseLinks()));
  ASSERT_TRUE(setClipboardText(kEarlierContent));
  HWND failureBox = nullptr;
  ASSERT_NO_FATAL_FAILURE(copyExpectingFailure(kCopyButtons[2], failureBox));
  const std::optional<ClipboardContent> content = readClipboard();
  ASSERT_TRUE(content.has_value()) << "the clipboard cannot be opened";
  EXPECT_EQ(content->textBlock, std::nullopt) << "the clipboard holds a text after a failed copy";
  ASSERT_NO_FATAL_FAILURE(
      dismissAndExpectMainWindowBack(failureBox, Dismissal::enterKey, kCopyButtons[2].button));
}

}  // namespace
}  // namespace varnolt::e2e
