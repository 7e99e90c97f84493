#include "toolkit/system_library.h"

#include <algorithm>
#include <array>

#include "toolkit/unique_handle.h"

namespace varnolt {
namespace {

// What was loaded of each library; each is tried once, when it is first wanted.
struct Held {
  SystemLibrary library;
  const wchar_t* fileName;
  UniqueModule module;
  bool tried = false;
};

HMODULE module(SystemLibrary library) {
  static std::array<Held, 4> held{{
      // Version 6, as the manifest asks, through the process's activation context.
      {SystemLibrary::commonControls, L"comctl32.dll", {}},
      {SystemLibrary::accessibility, L"oleacc.dll", {}},
      {SystemLibrary::visualStyles, L"uxtheme.dll", {}},
      {SystemLibrary::imaging, L"msimg32.dll", {}},
  }};
  const auto entry = std::ranges::find(held, library, &Held::library);
  if (entry == held.end()) return nullptr;
  if (!entry->tried) {
    entry->module.reset(LoadLibraryExW(entry->fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    entry->tried = true;
  }
  return entry->module.get();
}

}  // namespace

bool loadSystemLibrary(SystemLibrary library) { return module(library) != nullptr; }

FARPROC systemProcedure(SystemLibrary library, const char* name) {
  const HMODULE loaded = module(library);
  return loaded != nullptr ? GetProcAddress(loaded, name) : nullptr;
}

}  // namespace varnolt
