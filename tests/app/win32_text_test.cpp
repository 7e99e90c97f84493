// Reading an edit box: the text comes back in code page 936 exactly as the system converts the
// whole of it, however long, also where it is converted a block at a time.
#include "toolkit/win32_text.h"

#include <gtest/gtest.h>

#include <string>

namespace varnolt {
namespace {

class EditBoxText : public ::testing::Test {
 protected:
  void SetUp() override {
    box_ = CreateWindowExW(0, L"Edit", L"", ES_AUTOHSCROLL, 0, 0, 100, 20, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_NE(box_, nullptr);
    SendMessageW(box_, EM_SETLIMITTEXT, 0, 0);
  }
  void TearDown() override { DestroyWindow(box_); }

  Text read(const std::wstring& shown) const {
    SendMessageW(box_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    return windowText(box_);
  }

  HWND box_ = nullptr;
};

Text convertedWhole(const std::wstring& text) {
  Text bytes(text.size() * 2, '\0');
  const int written =
      WideCharToMultiByte(kGbkCodePage, 0, text.data(), static_cast<int>(text.size()),
                          bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(written));
  return bytes;
}

TEST_F(EditBoxText, EmptyBoxGivesTheEmptyText) { EXPECT_EQ(read(L""), ""); }

TEST_F(EditBoxText, LongAsciiTextComesBackByteForByte) {
  std::wstring shown;
  for (int i = 0; i < 100001; ++i) shown += static_cast<wchar_t>(L'!' + i % 94);
  EXPECT_EQ(read(shown), Text(shown.begin(), shown.end()));
}

// Chinese, a character code page 936 lacks, and surrogate pairs (U+1F600) placed across every
// 4096th unit, so that some pair straddles any power-of-two block edge up to 64 Ki units.
TEST_F(EditBoxText, LongMixedTextIsConvertedAsAWhole) {
  const std::wstring pieces = L"\x7F51\x76D8 share?id=1&uk=2 \x20AC\x00E9";  // 网盘, €, é
  std::wstring shown;
  while (shown.size() < 200000) shown += pieces;
  for (std::size_t edge = 4095; edge + 1 < shown.size(); edge += 4096) {
    shown[edge] = L'\xD83D';
    shown[edge + 1] = L'\xDE00';
  }
  shown.back() = L'\xD83D';  // a lone high surrogate at the very end
  EXPECT_EQ(read(shown), convertedWhole(shown));
}

}  // namespace
}  // namespace varnolt
