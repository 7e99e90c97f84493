// Test texts made printable: a failing case shows its bytes, not mojibake.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace varnolt::testing {

// Printable ASCII stays as it is; every other byte, and the backslash, becomes \xHH.
inline std::string escaped(std::string_view text) {
  std::string shown;
  for (const char byte : text) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F && byte != '\\') {
      shown += byte;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", value);
      shown += hex;
    }
  }
  return shown;
}

}  // namespace varnolt::testing
