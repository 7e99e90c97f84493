/*
 * Builds full paths from the test program's own folder and splits a file into lines. Both work
 * without a known size beforehand: path buffers grow or are measured first, and the file is read
 * in blocks until its end.
 */
#include "harness/files.h"

#include <windows.h>

#include "toolkit/unique_handle.h"

namespace varnolt::e2e {

std::wstring besideThisProgram(std::wstring_view relativePath) {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) return {};
    // A truncated path returns the whole buffer size, so only a smaller length proves that the
    // path fitted; otherwise the buffer doubles and the call is repeated.
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);
  }
  // Keeps the last backslash, so the relative path can follow directly.
  std::wstring joined = self.substr(0, self.find_last_of(L'\\') + 1);
  joined += relativePath;
  // The system resolves the ".." steps and turns each '/' into a backslash.
  const DWORD size = GetFullPathNameW(joined.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(joined.c_str(), size, full.data(), nullptr);
  full.resize(length);
  return full;
}

std::vector<std::string> readLines(const std::wstring& path) {
  std::vector<std::string> lines;
  const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return lines;
  std::string content;
  char buffer[4096];
  DWORD read = 0;
  // At the end of the file ReadFile succeeds with zero bytes, which ends the loop as a failure
  // does.
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    content.append(buffer, read);
  }
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    // Text after the last newline counts as a line too: "a\nb" and "a\nb\n" both give two.
    if (end == std::string::npos) end = content.size();
    lines.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace varnolt::e2e
