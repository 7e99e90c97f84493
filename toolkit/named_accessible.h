// The system's accessible object of a control with another name: everything else (role, state,
// value, location, actions) is the system's own, delegated unchanged.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

#include "toolkit/unique_handle.h"

namespace varnolt {

// A new object with one reference, which the caller owns.
IAccessible* newNamedAccessible(UniqueInterface<IAccessible> standard, std::wstring name);

}  // namespace varnolt
