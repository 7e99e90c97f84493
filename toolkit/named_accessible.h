// The system's accessible object of a control with another name: everything else (role, state,
// value, location, actions) is the system's own, delegated unchanged. For a system that cannot
// annotate a control's name (toolkit/name_annotation.h), the control answers with it itself.
#pragma once

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>

namespace varnolt {

Microsoft::WRL::ComPtr<IAccessible> newNamedAccessible(Microsoft::WRL::ComPtr<IAccessible> standard,
                                                       std::wstring name);

// The answer to WM_GETOBJECT for the control's client area: the system's object for it under
// `name`, handed to the asking client; zero when it cannot be made, and the control then answers
// as it always does.
LRESULT namedClientObject(HWND control, WPARAM wParam, const std::wstring& name);

}  // namespace varnolt
