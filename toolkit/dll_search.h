// Where the process looks for a DLL that is loaded by name: the system folder only. The program
// may be started from a folder that holds whatever else was downloaded, and a DLL of a system
// DLL's name placed there would otherwise run inside it.
#pragma once

namespace varnolt {

// Restricts the search of every later load by name, the program's and the system DLLs', to
// the system folder, takes the current folder out of the older search orders as well, and
// loads from the system folder the DLLs that system DLLs load lazily.
// False when this Windows cannot (Windows 7 without update KB2533623).
bool protectDllLoading();

}  // namespace varnolt
