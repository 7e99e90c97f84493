// An address of several MiB: pasted with the keyboard, kept whole, and generated from.
#include "main_window.h"

namespace varnolt::e2e {
namespace {

// The program reads the box in blocks of 16 Ki units. A pair of surrogates (U+1F600, which code
// page 936 lacks) stands across the first block's end, inside the share id, where the links show
// how it was read: whole, it is one character and one "?"; split, two.
constexpr size_t kBlockUnits = 16384;

// About 6 MiB of GBK: "网盘分享ABCdef0123/" repeated, the share id "31" U+1F600 "41" and the uk
// value "2718" at the first block's end, and "尾部" at the very end.
std::wstring largeAddress() {
  constexpr std::string_view kFiller =
      "\xCD\xF8\xC5\xCC\xB7\xD6\xCF\xED"
      "ABCdef0123/";
  constexpr size_t kSize = 6U << 20;
  const std::wstring filler = fromGbk(kFiller);
  const std::wstring shareIdFront = L"?shareid=31";
  std::wstring address = L"http://pan.example/s/";
  while (address.size() + filler.size() + shareIdFront.size() < kBlockUnits - 1) {
    address += filler;
  }
  address.resize(kBlockUnits - 1 - shareIdFront.size(), L'/');
  address += shareIdFront + L"\xD83D\xDE00" + L"41&uk=2718 ";
  for (size_t bytes = 0; bytes + kFiller.size() <= kSize; bytes += kFiller.size()) {
    address += filler;
  }
  return address + fromGbk("\xCE\xB2\xB2\xBF");
}

TEST_F(MainWindowTest, AddressOfSeveralMebibytesIsPastedAndGenerated) {
  const std::wstring wideAddress = largeAddress();
  ASSERT_EQ(wideAddress.substr(kBlockUnits - 1, 2), L"\xD83D\xDE00");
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

  // The pair read whole.
  ASSERT_TRUE(clicked(control(kGenerateButton)));
  const Results links = expectedLinks("31?41", "2718");
  Results shown;
  waitUntil(
      [&] {
        shown = results();
        return shown == links;
      },
      60000, 200);
  EXPECT_EQ(shown, links);

  // Read back as a user would take it, selected whole and copied, over a clipboard emptied of
  // what was pasted: the box itself kept every character. A screen reader's WM_GETTEXT from here
  // would carry the text across processes, and Wine 10 never answers it for a text this long
  // (its fault: Windows and Wine 8 carry it whole), so the sender would wait out its whole
  // time-out.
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
