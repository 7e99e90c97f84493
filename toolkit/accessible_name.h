// A control's name for assistive programs (screen readers and the like), where the one the
// system derives is wrong: a copy button named only by its caption, an edit box named by another
// row's label.
//
// On Windows the name is a Dynamic Annotation (toolkit/name_annotation.h), which Microsoft
// Active Accessibility and UI Automation clients both read. Where the system cannot annotate
// (Wine 8 answers E_NOTIMPL), the control answers WM_GETOBJECT itself with the system's
// accessible object under the new name (toolkit/named_accessible.h), which MSAA clients read.
//
// The name is given when an assistive client first asks the control for an object, not when the
// control is made: the annotation service then costs nothing to a start without one. Nothing
// else of the control changes, and a failure of the accessibility interfaces only leaves the
// system's own name.
#pragma once

#include <windows.h>

#include "links/text.h"

namespace varnolt {

// The name lives as long as the control and goes with it; false where the control cannot carry
// it (it then keeps the system's name).
bool nameControl(HWND control, TextView name);

}  // namespace varnolt
