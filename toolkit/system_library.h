// The system's DLLs that are not among its known DLLs, which the program therefore never
// imports: each is loaded from the system folder only, at its first use or when asked for, so
// that no file of that name beside the program or in the current folder is ever loaded instead.
// Each stays loaded, held here, until the process ends.
#pragma once

#include <windows.h>

namespace varnolt {

enum class SystemLibrary {
  commonControls,  // comctl32: window subclassing
  accessibility,   // oleacc: the system's accessible objects
  // Two that the system's own DLLs load lazily, through their delay-load tables, once windows
  // are drawn: loaded first, a lazy load finds them loaded (dll_search).
  visualStyles,  // uxtheme
  imaging,       // msimg32
};

// Loads the DLL now, unless it is loaded already; false when it cannot be.
bool loadSystemLibrary(SystemLibrary library);

// The function of that name, or null when the DLL or the function is missing.
FARPROC systemProcedure(SystemLibrary library, const char* name);

template <typename Function>
Function systemFunction(SystemLibrary library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(systemProcedure(library, name)));
}

}  // namespace varnolt
