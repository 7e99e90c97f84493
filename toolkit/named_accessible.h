// The system's accessible object of a control with another name: everything else (role, state,
// value, location, actions) is the system's own, delegated unchanged.
#pragma once

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>

namespace varnolt {

Microsoft::WRL::ComPtr<IAccessible> newNamedAccessible(Microsoft::WRL::ComPtr<IAccessible> standard,
                                                       std::wstring name);

}  // namespace varnolt
