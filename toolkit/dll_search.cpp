#include "toolkit/dll_search.h"

#include <windows.h>

#include <array>

#include "toolkit/unique_handle.h"

namespace varnolt {
namespace {

// The DLLs outside the known ones that the system's DLLs load lazily, through their delay-load
// tables, once windows are drawn: loaded here from the system folder, a lazy load finds them
// loaded, whatever search its loader makes (Wine's does not keep to the default directories).
bool preloadFromSystemFolder() {
  static std::array<UniqueModule, 2> held;
  constexpr std::array<const wchar_t*, 2> kNames = {L"uxtheme.dll", L"msimg32.dll"};
  for (size_t index = 0; index < kNames.size(); ++index) {
    held[index].reset(LoadLibraryExW(kNames[index], nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!held[index]) return false;
  }
  return true;
}

}  // namespace

bool restrictDllSearchToSystemFolder() {
  // Looked up rather than imported: a Windows 7 without the update that brings it would not
  // start the program at all, and the program says why instead.
  using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  const auto setDefault = kernel32 == nullptr
                              ? nullptr
                              : reinterpret_cast<SetDefaultDirectories>(reinterpret_cast<void*>(
                                    GetProcAddress(kernel32, "SetDefaultDllDirectories")));
  if (setDefault == nullptr || setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32) == FALSE) return false;
  // A load with the altered search order, which the default directories do not govern, would
  // still look in the current folder.
  return SetDllDirectoryW(L"") != FALSE && preloadFromSystemFolder();
}

}  // namespace varnolt
