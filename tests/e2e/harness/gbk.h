// The program's texts are GBK bytes; the wide API carries them, converted with code page 936.
#pragma once

#include <string>
#include <string_view>

namespace varnolt::e2e {

std::string toGbk(std::wstring_view text);
std::wstring fromGbk(std::string_view gbkBytes);

}  // namespace varnolt::e2e
