// The files the tests name and read: paths beside this test program, and the lines of a log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnolt::e2e {

// A file named relative to the folder of this test program (either separator), as a full
// Windows path. The test command and the build name files so, as seen from the test program,
// which leaves the mapping of Unix paths to Wine's drives to Wine itself.
std::wstring besideThisProgram(std::wstring_view relativePath);

// The lines of a text file (none when it is missing), read while others may append to it.
std::vector<std::string> readLines(const std::wstring& path);

}  // namespace varnolt::e2e
