// Reading an edit box: the text comes back in code page 936 exactly as the system converts the
// whole of it, however long, also where it is converted a block at a time, but for each
// character beyond the Basic Multilingual Plane, which is one "?" whatever the system makes of it.
// Converting into a fixed buffer: a text too long is cut after its last whole character that fits.
#include "toolkit/win32_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "toolkit/unique_handle.h"

namespace varnolt {
namespace {

class EditBoxText : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.reset(CreateWindowExW(0, L"Edit", L"", ES_AUTOHSCROLL, 0, 0, 100, 20, nullptr, nullptr,
                               nullptr, nullptr));
    ASSERT_TRUE(box_);
    SendMessageW(box_.get(), EM_SETLIMITTEXT, 0, 0);
  }

  Text read(const std::wstring& shown) const {
    SendMessageW(box_.get(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    return windowText(box_.get());
  }

  UniqueWindow box_;
};

Text convertedWhole(std::wstring text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      text.replace(i, 2, L"?");
    }
  }
  Text bytes(text.size() * 2, '\0');
  const int written =
      WideCharToMultiByte(kGbkCodePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, nullptr);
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

// The units above U+DBFF are no high surrogates: a block may end on one. Each text has such a
// unit at every power-of-two edge up to 64 Ki units.
TEST_F(EditBoxText, BlockMayEndOnAUnitAboveTheHighSurrogates) {
  for (const wchar_t high :
       {L'\xDE00', L'\xFF0C', L'\xE000'}) {  // a lone low surrogate, "，", private use
    std::wstring shown(70000, L'\x7F51');
    for (std::size_t edge = 4095; edge < shown.size(); edge += 4096) shown[edge] = high;
    EXPECT_EQ(read(shown), convertedWhole(shown)) << "unit " << static_cast<unsigned>(high);
  }
}

// Writing an edit box: the code page 936 text shows as the system converts it, ASCII or not,
// well formed or not.
TEST_F(EditBoxText, WrittenTextShowsAsTheSystemConvertsIt) {
  // A text split after an escape stays on one line.
  // clang-format off
  constexpr std::array<std::string_view, 5> texts{
      "", "share?id=1&uk=2", "\xCD\xF8\xC5\xCC share", "\xCB\xCE\xCB", "\xFF" "ab\x81\x30"};
  // clang-format on
  for (const std::string_view text : texts) {
    std::wstring expected(text.size(), L'\0');
    const int size = static_cast<int>(text.size());
    expected.resize(static_cast<std::size_t>(std::max(
        0, MultiByteToWideChar(kGbkCodePage, 0, text.data(), size, expected.data(), size))));
    EXPECT_EQ(toWide(text), expected) << ::testing::PrintToString(text);
    setWindowText(box_.get(), text);
    std::wstring shown(expected.size() + 2, L'#');
    shown.resize(static_cast<std::size_t>(
        GetWindowTextW(box_.get(), shown.data(), static_cast<int>(shown.size()))));
    EXPECT_EQ(shown, expected) << ::testing::PrintToString(text);
  }
}

std::wstring convertedWhole(std::string_view bytes) {
  std::wstring units(bytes.size(), L'\0');
  const int written =
      MultiByteToWideChar(kGbkCodePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                          units.data(), static_cast<int>(units.size()));
  units.resize(static_cast<std::size_t>(std::max(written, 0)));
  return units;
}

// What toWideInto leaves in a buffer of `size` units, up to its terminator; the unit after the
// buffer is checked to be untouched.
std::wstring convertedInto(std::string_view bytes, std::size_t size) {
  std::wstring buffer(size + 1, L'#');  // one unit past the buffer, which must stay as it is
  toWideInto(bytes, std::span<wchar_t>(buffer.data(), size));
  EXPECT_EQ(buffer[size], L'#') << "written past the buffer";
  if (size == 0) return {};  // nothing to terminate
  const std::size_t end = buffer.find(L'\0');
  EXPECT_NE(end, std::wstring::npos) << "not terminated";
  return end == std::wstring::npos ? buffer : buffer.substr(0, end);
}

struct CutCase {
  const char* what;
  std::string_view bytes;
  std::size_t size;  // units in the buffer, the terminator's included
  std::wstring_view expected;
};

TEST(TextIntoBuffer, IsCutAfterTheLastWholeCharacterThatFits) {
  constexpr std::array<CutCase, 10> cases{{
      {"fits with room to spare", "abc", 8, L"abc"},
      {"fits exactly", "abc", 4, L"abc"},
      {"ASCII cut", "abcdef", 4, L"abc"},
      {"Chinese cut", "\xCB\xCE\xCC\xE5", 2, L"\x5B8B"},  // 宋体 -> 宋
      // A text split after an escape stays on one line.
      // clang-format off
      {"mixed cut after a double-byte character", "a\xCB\xCE" "b", 3, L"a\x5B8B"},  // a宋b -> a宋
      // clang-format on
      {"a double-byte character not split", "a\xCB\xCE", 2, L"a"},  // a宋 -> a
      {"Chinese whole", "\xCD\xF8\xC5\xCC", 3, L"\x7F51\x76D8"},    // 网盘
      {"empty text", "", 4, L""},
      {"room for the terminator only", "abc", 1, L""},
      {"no room at all", "abc", 0, L""},
  }};
  for (const CutCase& cut : cases) {
    EXPECT_EQ(convertedInto(cut.bytes, cut.size), cut.expected) << cut.what;
  }
}

// A fatal-failure message is converted into 256 units: a longer one shows its beginning.
TEST(TextIntoBuffer, LongMessageKeepsItsBeginning) {
  std::string message;
  for (int i = 0; i < 150; ++i) message += "\xB8\xB4\xD6\xC6";  // 复制
  const std::wstring shown = convertedInto(message, 256);
  EXPECT_EQ(shown, convertedWhole(message).substr(0, 255));
}

// Ill-formed double-byte text converts as the system converts it, cut without a piece of a
// character: whatever fits is the beginning of the whole text's conversion, and all of it where
// the buffer is large enough.
TEST(TextIntoBuffer, IllFormedTextIsCutWithoutHalfACharacter) {
  constexpr std::array<std::string_view, 5> texts{
      "a\xCB",         // a, then a lead byte at the very end
      "\xCB\xCE\xCB",  // 宋, then the first half of 宋 again
      // A text split after an escape stays on one line.
      // clang-format off
      "\xCB\x0A" "b",        // a lead byte before a line feed, then b
      "\xFF" "ab",          // a byte that begins no character, then ab
      // clang-format on
      "\x81\x30\x81\x30",  // four-byte sequences of GB 18030, which code page 936 lacks
  };
  for (const std::string_view text : texts) {
    const std::wstring whole = convertedWhole(text);
    for (std::size_t size = 1; size <= whole.size() + 2; ++size) {
      const std::wstring shown = convertedInto(text, size);
      EXPECT_LE(shown.size(), size - 1);
      EXPECT_EQ(whole.substr(0, shown.size()), shown) << "buffer of " << size;
      if (size > whole.size()) {
        EXPECT_EQ(shown, whole) << "buffer of " << size;
      }
    }
  }
}

}  // namespace
}  // namespace varnolt
