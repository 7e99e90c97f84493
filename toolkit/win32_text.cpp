#include "toolkit/win32_text.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace varnolt {
namespace {

bool isAscii(TextView text) {
  return std::all_of(text.begin(), text.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// Copies each unit as one byte and tells whether all were ASCII: one pass without a branch,
// which the compiler turns into vector code.
bool narrowIfAscii(std::wstring_view text, char* narrow) {
  unsigned int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    seen |= text[i];
    narrow[i] = static_cast<char>(text[i]);
  }
  return seen < 0x80;
}

int narrowCount(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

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

Text toGbk(std::wstring_view text) {
  Text narrow(text.size(), '\0');
  if (narrowIfAscii(text, narrow.data())) return narrow;
  narrow.resize(text.size() * 2);  // at most two bytes for each UTF-16 unit
  const int written =
      WideCharToMultiByte(kGbkCodePage, 0, text.data(), narrowCount(text.size()), narrow.data(),
                          narrowCount(narrow.size()), nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(std::max(written, 0)));
  return narrow;
}

void toWideInto(TextView text, std::span<wchar_t> buffer) {
  if (buffer.empty()) return;
  const int written = MultiByteToWideChar(kGbkCodePage, 0, text.data(), narrowCount(text.size()),
                                          buffer.data(), narrowCount(buffer.size() - 1));
  buffer[static_cast<std::size_t>(std::max(written, 0))] = L'\0';
}

Text windowText(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  // Not cleared first: the control writes every unit that is read back.
  const auto size = static_cast<std::size_t>(length) + 1;
  const auto wide = std::make_unique_for_overwrite<wchar_t[]>(size);
  const LRESULT copied =
      SendMessageW(window, WM_GETTEXT, size, reinterpret_cast<LPARAM>(wide.get()));
  return toGbk({wide.get(), static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length))});
}

void setWindowText(HWND window, TextView text) {
  const std::wstring wide = toWide(text);
  SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

int messageBox(HWND owner, TextView text, TextView caption, UINT style) {
  return MessageBoxW(owner, toWide(text).c_str(), toWide(caption).c_str(), style);
}

}  // namespace varnolt
