#include <cstring>

#include "harness.h"

namespace varnolt::e2e {

bool openClipboard(HWND owner) {
  return waitUntil([owner] { return OpenClipboard(owner) != FALSE; }, 3000);
}

namespace {

bool putOnClipboard(UINT format, const void* bytes, size_t size) {
  UniqueGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return false;
  std::memcpy(GlobalLock(memory.get()), bytes, size);
  GlobalUnlock(memory.get());
  if (!openClipboard()) return false;
  EmptyClipboard();
  // Once placed, the memory belongs to the clipboard.
  const bool placed = SetClipboardData(format, memory.get()) != nullptr;
  if (placed) memory.release();
  CloseClipboard();
  return placed;
}

// The clipboard's data in `format` up to its terminating zero unit.
template <typename Unit>
std::optional<std::basic_string<Unit>> takeFromClipboard(UINT format) {
  if (!openClipboard()) return std::nullopt;
  std::optional<std::basic_string<Unit>> text;
  if (HANDLE memory = GetClipboardData(format)) {
    const size_t units = GlobalSize(memory) / sizeof(Unit);
    if (const auto* data = static_cast<const Unit*>(GlobalLock(memory))) {
      size_t length = 0;
      while (length < units && data[length] != 0) ++length;
      text.emplace(data, length);
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

bool setClipboardText(std::string_view ansiBytes) {
  std::string data(ansiBytes);
  return putOnClipboard(CF_TEXT, data.c_str(), data.size() + 1);
}

bool setClipboardUnicode(std::wstring_view text) {
  std::wstring data(text);
  return putOnClipboard(CF_UNICODETEXT, data.c_str(), (data.size() + 1) * sizeof(wchar_t));
}

std::optional<std::string> clipboardText() { return takeFromClipboard<char>(CF_TEXT); }

std::optional<std::wstring> clipboardUnicode() {
  return takeFromClipboard<wchar_t>(CF_UNICODETEXT);
}

}  // namespace varnolt::e2e
