// An address of several MiB: pasted with the keyboard, kept whole, and generated from.
#include "main_window.h"

namespace varnolt::e2e {
namespace {

// About 6 MiB of GBK: "网盘分享ABCdef0123/" repeated, then the markers near the end.
std::string largeAddress() {
  constexpr std::string_view kFiller = "\xCD\xF8\xC5\xCC\xB7\xD6\xCF\xED"
                                       "ABCdef0123/";
  // "?shareid=3141&uk=2718 尾部"
  constexpr std::string_view kTail = "?shareid=3141&uk=2718 \xCE\xB2\xB2\xBF";
  constexpr size_t kSize = 6U << 20;
  std::string address = "http://pan.example/s/";
  while (address.size() + kFiller.size() + kTail.size() <= kSize) address += kFiller;
  address += kTail;
  return address;
}

// The program reads the box in blocks of 16 Ki units: a pair of surrogates (U+1F600, which code
// page 936 lacks) stands across the first block's end, and must come out as one character.
std::wstring withPairAcrossTheFirstBlock(std::wstring address) {
  constexpr size_t kBlockUnits = 16384;
  address[kBlockUnits - 1] = L'\xD83D';
  address[kBlockUnits] = L'\xDE00';
  return address;
}

TEST_F(MainWindowTest, AddressOfSeveralMebibytesIsPastedAndGenerated) {
  const std::wstring wideAddress = withPairAcrossTheFirstBlock(fromGbk(largeAddress()));
  const std::string address = toGbk(wideAddress);
  ASSERT_TRUE(setClipboardUnicode(wideAddress));
  const DWORD placed = GetClipboardSequenceNumber();
  ASSERT_EQ(focusedId(), kInputBox);

  pressKey('V', kCtrl);
  HWND input = control(kInputBox);
  DWORD_PTR length = 0;
  EXPECT_TRUE(waitUntil(
      [&] {
        SendMessageTimeoutW(input, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, stretched(30000), &length);
        return length == wideAddress.size();
      },
      60000, 200))
      << "the input box holds " << length << " of " << wideAddress.size() << " characters"
      << (GetClipboardSequenceNumber() == placed ? "" : "; the clipboard changed meanwhile");

  ASSERT_TRUE(clicked(control(kGenerateButton)));
  Results shown;
  waitUntil(
      [&] {
        shown = results();
        return shown == expectedLinks("3141", "2718");
      },
      60000, 200);
  EXPECT_EQ(shown, expectedLinks("3141", "2718"));

  // Read back as a user would take it, selected whole and copied, over a clipboard emptied of
  // what was pasted. A screen reader's WM_GETTEXT from here would carry the text across
  // processes, and Wine 10 never answers it for a text this long (its fault: Windows and Wine 8
  // carry it whole), so the sender would wait out its whole time-out.
  ASSERT_TRUE(setClipboardUnicode(L""));
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(input, EM_SETSEL, 0, -1, SMTO_NORMAL, stretched(30000), &ignored);
  SendMessageTimeoutW(input, WM_COPY, 0, 0, SMTO_NORMAL, stretched(120000), &ignored);
  const std::string content = toGbk(clipboardUnicode().value_or(std::wstring()));
  EXPECT_EQ(content.size(), address.size());
  EXPECT_TRUE(content == address) << "the input box's content differs from what was pasted";
}

}  // namespace
}  // namespace varnolt::e2e
