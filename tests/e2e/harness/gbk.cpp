/*
 * Converts between UTF-16 and code page 936 by measuring first, then filling a string of that
 * size.
 */
#include "harness/gbk.h"

#include <windows.h>

namespace varnolt::e2e {

std::string toGbk(std::wstring_view text) {
  // The API rejects a zero length, so empty text returns here.
  if (text.empty()) return {};
  const int wideLength = static_cast<int>(text.size());
  // With an explicit length no terminating null is needed or counted: one wide U+4E2D measures as
  // two bytes.
  const int size =
      WideCharToMultiByte(936, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(936, 0, text.data(), wideLength, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::wstring fromGbk(std::string_view gbkBytes) {
  if (gbkBytes.empty()) return {};
  const int byteLength = static_cast<int>(gbkBytes.size());
  const int size = MultiByteToWideChar(936, 0, gbkBytes.data(), byteLength, nullptr, 0);
  std::wstring text(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(936, 0, gbkBytes.data(), byteLength, text.data(), size);
  return text;
}

}  // namespace varnolt::e2e
