#include "toolkit/code_page.h"

#include <algorithm>
#include <climits>

namespace varnolt {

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
    const int units =
        MultiByteToWideChar(kGbkCodePage, 0, text.data() + start, length, buffer.data() + written,
                            static_cast<int>(std::min<std::size_t>(room - written, INT_MAX)));
    if (units <= 0) break;  // it does not fit
    written += static_cast<std::size_t>(units);
    start += static_cast<std::size_t>(length);
  }
  buffer[written] = L'\0';
}

}  // namespace varnolt
