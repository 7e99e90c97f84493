#include "toolkit/dll_search.h"

#include <windows.h>

#include "toolkit/system_library.h"

namespace varnolt {

bool protectDllLoading() {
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
  // still look in the current folder. And a lazy load by a system DLL would not keep to the
  // default directories under every loader (Wine's does not): it finds these loaded already.
  return SetDllDirectoryW(L"") != FALSE && loadSystemLibrary(SystemLibrary::visualStyles) &&
         loadSystemLibrary(SystemLibrary::imaging);
}

}  // namespace varnolt
