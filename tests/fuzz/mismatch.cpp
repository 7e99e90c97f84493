/*
 * Renders bytes as printable text and ends the process with a report on stderr once the core and
 * the model differ.
 */
#include "mismatch.h"

#include <cstdio>
#include <cstdlib>

namespace varnolt::fuzz {

std::string escaped(std::string_view text) {
  std::string shown;
  for (const char byte : text) {
    // A plain char may be signed; 0xE9 would then be negative, fail the range test wrongly typed
    // and print as more than two hex digits.
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F && byte != '\\') {
      shown += byte;
    } else {
      // Room for a form such as \xE9, four characters, and the terminating zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", value);
      shown += hex;
    }
  }
  return shown;
}

void reportMismatch(std::string_view what, std::string_view core, std::string_view model,
                    std::string_view shownCase) {
  // A view need not end in a zero byte, so its length goes along as the precision.
  const auto line = [](const char* label, std::string_view text) {
    std::fprintf(stderr, "  %s %.*s\n", label, static_cast<int>(text.size()), text.data());
  };
  std::fprintf(stderr, "\n== Mismatch with the reference model: %.*s\n",
               static_cast<int>(what.size()), what.data());
  line("core: ", core);
  line("model:", model);
  line("case: ", shownCase);
  std::abort();
}

}  // namespace varnolt::fuzz
