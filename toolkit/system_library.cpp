#include "toolkit/system_library.h"

#include "toolkit/unique_handle.h"

namespace varnolt {
namespace {

UniqueModule fromSystemFolder(const wchar_t* fileName) {
  return UniqueModule(LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

HMODULE module(SystemLibrary library) {
  switch (library) {
    case SystemLibrary::commonControls: {
      // Version 6, as the manifest asks, through the process's activation context.
      static const UniqueModule commonControls = fromSystemFolder(L"comctl32.dll");
      return commonControls.get();
    }
    case SystemLibrary::accessibility: {
      static const UniqueModule accessibility = fromSystemFolder(L"oleacc.dll");
      return accessibility.get();
    }
    case SystemLibrary::visualStyles: {
      static const UniqueModule visualStyles = fromSystemFolder(L"uxtheme.dll");
      return visualStyles.get();
    }
    case SystemLibrary::imaging: {
      static const UniqueModule imaging = fromSystemFolder(L"msimg32.dll");
      return imaging.get();
    }
  }
  return nullptr;
}

}  // namespace

bool loadSystemLibrary(SystemLibrary library) { return module(library) != nullptr; }

FARPROC systemProcedure(SystemLibrary library, const char* name) {
  const HMODULE loaded = module(library);
  return loaded != nullptr ? GetProcAddress(loaded, name) : nullptr;
}

}  // namespace varnolt
