// What the main window's result boxes must show, and the addresses the tests type and expect
// to be opened.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace varnolt::e2e {

// "嘿，我不是大卫，我没有网盘地址变不出来", written into every result box for an empty input.
inline constexpr std::string_view kEmptyInputMessage =
    "\xBA\xD9\xA3\xAC\xCE\xD2\xB2\xBB\xCA\xC7\xB4\xF3\xCE\xC0\xA3\xAC\xCE\xD2\xC3\xBB\xD3\xD0"
    "\xCD\xF8\xC5\xCC\xB5\xD8\xD6\xB7\xB1\xE4\xB2\xBB\xB3\xF6\xC0\xB4";

using Results = std::array<std::string, 4>;

// The four links the program must show for these values, from the build's host settings.
Results expectedLinks(std::string_view shareId, std::string_view uk);
Results emptyInputResults();
Results noResults();

// The address that the tests generate from when any address will do, and its links.
inline constexpr std::string_view kSampleAddress = "link?shareid=123&uk=456";
Results sampleLinks();

// The forum address as built in, and whether a line of the browser log opens it.
std::string forumAddress();
bool opensForumAddress(const std::string& browserLogLine);

}  // namespace varnolt::e2e
