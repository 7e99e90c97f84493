#include "toolkit/win32_text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string_view>

namespace varnolt {
namespace {

bool isAscii(TextView text) {
  return std::all_of(text.begin(), text.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// One pass without a branch, which the compiler turns into vector code.
bool isAscii(std::wstring_view text) {
  unsigned int seen = 0;
  for (const wchar_t unit : text) seen |= unit;
  return seen < 0x80;
}

// Narrows `count` ASCII UTF-16 units at `bytes` to one byte each in the same memory. Byte i lies
// before the two bytes of unit i, so the units are taken in blocks that double from the front:
// a block writes below the units it reads, and its loop is vector code.
void narrowInPlace(char* bytes, std::size_t count) {
  if (count == 0) return;
  const auto* units = reinterpret_cast<const wchar_t*>(bytes);
  bytes[0] = static_cast<char>(units[0]);
  for (std::size_t start = 1; start < count; start *= 2) {
    const std::size_t end = std::min(count, start * 2);
    for (std::size_t i = start; i < end; ++i) bytes[i] = static_cast<char>(units[i]);
  }
}

int narrowCount(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

// Converts `count` UTF-16 units at `bytes` to code page 936 in the same memory, a block at a
// time through a small buffer, and returns the bytes written. After n units at most 2n bytes are
// written, which is where unit n begins, so a block's bytes land only on units already read.
std::size_t convertInPlace(char* bytes, std::size_t count) {
  constexpr std::size_t kBlockUnits = 16384;
  std::array<char, 2 * kBlockUnits> block;  // at most two bytes for each unit
  const auto* units = reinterpret_cast<const wchar_t*>(bytes);
  std::size_t written = 0;
  for (std::size_t start = 0; start < count;) {
    std::size_t end = std::min(count, start + kBlockUnits);
    if (end < count && IS_HIGH_SURROGATE(units[end - 1])) --end;  // a pair stays in one block
    const int converted =
        WideCharToMultiByte(kGbkCodePage, 0, units + start, static_cast<int>(end - start),
                            block.data(), static_cast<int>(block.size()), nullptr, nullptr);
    const auto size = static_cast<std::size_t>(std::max(converted, 0));
    std::memcpy(bytes + written, block.data(), size);
    written += size;
    start = end;
  }
  return written;
}

}  // namespace

// Share addresses are ASCII and may run to megabytes. ASCII is the same in code page 936 and
// UTF-16, so it is copied directly, at about the cost of reading the edit box; anything else
// goes through the system's conversion.
std::wstring toWide(TextView text) {
  if (isAscii(text)) return std::wstring(text.begin(), text.end());
  std::wstring wide(text.size(), L'\0');  // a GBK text never has more characters than bytes
  const int written = MultiByteToWideChar(kGbkCodePage, 0, text.data(), narrowCount(text.size()),
                                          wide.data(), narrowCount(wide.size()));
  wide.resize(static_cast<std::size_t>(std::max(written, 0)));
  return wide;
}

// A character at a time, until the next one no longer fits: a conversion into too small a
// buffer fails as a whole and would give nothing. A lead byte takes the byte after it along, as
// the conversion does, so a double-byte character is never split, whether well formed or not.
void toWideInto(TextView text, std::span<wchar_t> buffer) {
  if (buffer.empty()) return;
  const std::size_t room = buffer.size() - 1;
  std::size_t written = 0;
  for (std::size_t start = 0; start < text.size() && written < room;) {
    const bool pair = start + 1 < text.size() &&
                      IsDBCSLeadByteEx(kGbkCodePage, static_cast<BYTE>(text[start])) != FALSE;
    const int length = pair ? 2 : 1;
    const int units = MultiByteToWideChar(kGbkCodePage, 0, text.data() + start, length,
                                          buffer.data() + written, narrowCount(room - written));
    if (units <= 0) break;  // it does not fit
    written += static_cast<std::size_t>(units);
    start += static_cast<std::size_t>(length);
  }
  buffer[written] = L'\0';
}

// An edit box is read into the very buffer that is returned, and its text (a share address may
// run to megabytes) is narrowed where it lies. The memory for a large text, which the system
// must first provide page by page, is then needed once rather than once more for a narrow copy.
Text windowText(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  const auto size = static_cast<std::size_t>(length) + 1;
  Text text(size * sizeof(wchar_t), '\0');
  auto* const wide = reinterpret_cast<wchar_t*>(text.data());
  const LRESULT copied = SendMessageW(window, WM_GETTEXT, size, reinterpret_cast<LPARAM>(wide));
  const std::wstring_view units(
      wide, static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
  if (isAscii(units)) {
    narrowInPlace(text.data(), units.size());
    text.resize(units.size());
  } else {
    text.resize(convertInPlace(text.data(), units.size()));
  }
  return text;
}

void setWindowText(HWND window, TextView text) {
  const std::wstring wide = toWide(text);
  SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

int messageBox(HWND owner, TextView text, TextView caption, UINT style) {
  return MessageBoxW(owner, toWide(text).c_str(), toWide(caption).c_str(), style);
}

}  // namespace varnolt
