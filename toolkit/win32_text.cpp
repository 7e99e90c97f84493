#include "toolkit/win32_text.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "toolkit/fatal_failure.h"
#include "toolkit/test_seam.h"

namespace varnolt {
namespace {

bool isAscii(TextView text) {
  return std::all_of(text.begin(), text.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// The UTF-16 units that WM_GETTEXT wrote into a char string's storage are read through memcpy:
// that storage may not be read as wchar_t. The copy of two bytes is a plain load to the compiler.
wchar_t unitAt(const char* bytes, std::size_t index) {
  wchar_t unit{};
  std::memcpy(&unit, bytes + index * sizeof unit, sizeof unit);
  return unit;
}

// One pass without a branch, which the compiler turns into vector code.
bool unitsAreAscii(const char* bytes, std::size_t count) {
  unsigned int seen = 0;
  for (std::size_t i = 0; i < count; ++i) seen |= unitAt(bytes, i);
  return seen < 0x80;
}

// Narrows `count` ASCII UTF-16 units at `bytes` to one byte each in the same memory. Byte i lies
// before the two bytes of unit i, so the units are taken in blocks that double from the front:
// a block writes below the units it reads, and its loop is vector code.
void narrowInPlace(char* bytes, std::size_t count) {
  if (count == 0) return;
  bytes[0] = static_cast<char>(unitAt(bytes, 0));
  for (std::size_t start = 1; start < count; start *= 2) {
    const std::size_t end = std::min(count, start * 2);
    for (std::size_t i = start; i < end; ++i) bytes[i] = static_cast<char>(unitAt(bytes, i));
  }
}

// The system's conversions take a count of int: a text beyond that cannot be converted, nor
// shown, as no control holds 2 Gi characters. Memory for such a text has in effect run out.
int countForTheSystem(std::size_t size) {
  if (size > INT_MAX) outOfMemory();
  return static_cast<int>(size);
}

// Code page 936 has no character beyond the Basic Multilingual Plane. Each such character, a
// pair of surrogates, becomes one "?" here, as the box showed one character: the system's
// conversion makes one or two of it, depending on the system. Returns the units left.
std::size_t pairsAsOneCharacter(wchar_t* units, std::size_t count) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i, ++kept) {
    if (i + 1 < count && IS_SURROGATE_PAIR(units[i], units[i + 1])) {
      units[kept] = L'?';
      ++i;
    } else {
      units[kept] = units[i];
    }
  }
  return kept;
}

// Converts `count` UTF-16 units at `bytes` to code page 936 in the same memory, a block at a
// time through two small buffers, and returns the bytes written. After n units at most 2n bytes
// are written, which is where unit n begins, so a block's bytes land only on units already read.
std::size_t convertInPlace(char* bytes, std::size_t count) {
  constexpr std::size_t kBlockUnits = 16384;
  std::array<wchar_t, kBlockUnits> units{};
  std::array<char, 2 * kBlockUnits> block{};  // at most two bytes for each unit
  std::size_t written = 0;
  for (std::size_t start = 0; start < count;) {
    std::size_t end = std::min(count, start + kBlockUnits);
    if (end < count && IS_HIGH_SURROGATE(unitAt(bytes, end - 1))) --end;  // a pair stays whole
    const std::size_t size = end - start;
    std::memcpy(units.data(), bytes + start * sizeof(wchar_t), size * sizeof(wchar_t));
    const std::size_t kept = pairsAsOneCharacter(units.data(), size);
    // With room for every unit, the system refuses a block only when it lacks memory.
    const int converted =
        testSeamTripped(kSeamFailConversion)
            ? 0
            : WideCharToMultiByte(kGbkCodePage, 0, units.data(), static_cast<int>(kept),
                                  block.data(), static_cast<int>(block.size()), nullptr, nullptr);
    if (converted <= 0) outOfMemory();
    std::memcpy(bytes + written, block.data(), static_cast<std::size_t>(converted));
    written += static_cast<std::size_t>(converted);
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
  const int size = countForTheSystem(text.size());
  // With room for every character, the system refuses only when it lacks memory.
  const int written = MultiByteToWideChar(kGbkCodePage, 0, text.data(), size, wide.data(), size);
  if (written <= 0) outOfMemory();
  wide.resize(static_cast<std::size_t>(written));
  return wide;
}

// An edit box is read into the very buffer that is returned, and its text (a share address may
// run to megabytes) is narrowed where it lies. The memory for a large text, which the system
// must first provide page by page, is then needed once rather than once more for a narrow copy.
Text windowText(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  const auto size = static_cast<std::size_t>(length) + 1;
  Text text(size * sizeof(wchar_t), '\0');
  const LRESULT copied =
      SendMessageW(window, WM_GETTEXT, size, reinterpret_cast<LPARAM>(text.data()));
  const auto units = static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length));
  if (unitsAreAscii(text.data(), units)) {
    narrowInPlace(text.data(), units);
    text.resize(units);
  } else {
    text.resize(convertInPlace(text.data(), units));
  }
  return text;
}

// An edit box answers FALSE when it cannot find the memory for the text.
void setWindowText(HWND window, TextView text) {
  const std::wstring wide = toWide(text);
  if (SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str())) == FALSE) {
    outOfMemory();
  }
}

int messageBox(HWND owner, TextView text, TextView caption, UINT style) {
  return MessageBoxW(owner, toWide(text).c_str(), toWide(caption).c_str(), style);
}

void openWithShell(TextView address) {
  ShellExecuteW(nullptr, L"open", toWide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace varnolt
