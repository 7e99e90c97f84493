// A control's name for assistive programs (screen readers and the like), where the one the
// system derives is wrong: a copy button named only by its caption, an edit box named by another
// row's label.
//
// On Windows the name is a Dynamic Annotation, which Microsoft Active Accessibility and UI
// Automation clients both read. Where the system cannot annotate (Wine 8 answers E_NOTIMPL),
// the control is subclassed and answers WM_GETOBJECT itself with the system's
// accessible object under the new name, which MSAA clients read.
//
// Nothing else of the control changes, and a failure of the accessibility interfaces only
// leaves the system's own name.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

#include "toolkit/unique_handle.h"
#include "links/text.h"

namespace varnolt {

class AccessibleName {
 public:
  // Either way needs COM on this thread; without it the control keeps the system's name. The
  // control lives longer than this object.
  AccessibleName(HWND control, TextView name);
  AccessibleName(const AccessibleName&) = delete;
  AccessibleName& operator=(const AccessibleName&) = delete;
  // Takes the name back; the control must still exist.
  ~AccessibleName();

 private:
  static LRESULT CALLBACK answer(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR subclassId, DWORD_PTR self);
  LRESULT clientObject(WPARAM wParam) const;

  const HWND control_;
  const std::wstring name_;
  UniqueInterface<IAccPropServices> annotation_;  // set while the name is an annotation
  bool subclassed_ = false;
};

}  // namespace varnolt
