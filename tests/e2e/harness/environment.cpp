/*
 * Reads a variable in two calls: the first size counts the terminating null, the second length
 * does not ("abc": 4, then 3).
 */
#include "harness/environment.h"

#include <windows.h>

namespace varnolt::e2e {

std::wstring environmentVariable(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  value.resize(length);
  return value;
}

}  // namespace varnolt::e2e
