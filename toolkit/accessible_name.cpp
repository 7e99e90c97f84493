#include "toolkit/accessible_name.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "toolkit/com_apartment.h"
#include "toolkit/name_annotation.h"
#include "toolkit/named_accessible.h"
#include "toolkit/system_library.h"
#include "toolkit/win32_text.h"

namespace varnolt {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// Window subclassing, from the common controls, looked up at the first naming.
template <typename Function>
Function subclassing(const char* name) {
  return systemFunction<Function>(SystemLibrary::commonControls, name);
}

// Held by the control's subclass from its naming to its WM_NCDESTROY, and so gone, with the
// annotation, while the control still exists.
class AccessibleName {
 public:
  AccessibleName(HWND control, TextView name) : control_(control), name_(toWide(name)) {}
  AccessibleName(const AccessibleName&) = delete;
  AccessibleName& operator=(const AccessibleName&) = delete;
  ~AccessibleName() = default;

  static LRESULT CALLBACK answer(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR subclassId, DWORD_PTR self);

 private:
  LRESULT onGetObject(WPARAM wParam, LPARAM lParam);

  const HWND control_;
  const std::wstring name_;
  bool asked_ = false;  // an assistive client has asked for an object
  NameAnnotation annotation_;
};

LRESULT CALLBACK AccessibleName::answer(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self) {
  auto* const name = reinterpret_cast<AccessibleName*>(self);
  if (message == WM_GETOBJECT) {
    if (const LRESULT object = name->onGetObject(wParam, lParam)) return object;
  } else if (message == WM_NCDESTROY) {
    static const auto removeSubclass =
        subclassing<decltype(&RemoveWindowSubclass)>("RemoveWindowSubclass");
    removeSubclass(control, answer, kSubclassId);
    delete name;
  }
  static const auto defaultProcedure = subclassing<decltype(&DefSubclassProc)>("DefSubclassProc");
  return defaultProcedure(control, message, wParam, lParam);
}

// The first request, of whatever object, names the control before the client reads anything of
// it: as an annotation, with which the system's answer carries the name; where the system cannot
// annotate, the control's own object for its client area is the named one.
LRESULT AccessibleName::onGetObject(WPARAM wParam, LPARAM lParam) {
  if (!std::exchange(asked_, true) && comOnThisThread()) annotation_.annotate(control_, name_);
  // The object id arrives in the low 32 bits, sign-extended or not.
  if (annotation_ || static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  return namedClientObject(control_, wParam, name_);
}

}  // namespace

bool nameControl(HWND control, TextView name) {
  auto* const owned = new AccessibleName(control, name);
  static const auto setSubclass = subclassing<decltype(&SetWindowSubclass)>("SetWindowSubclass");
  if (setSubclass != nullptr && setSubclass(control, AccessibleName::answer, kSubclassId,
                                            reinterpret_cast<DWORD_PTR>(owned)) != FALSE) {
    return true;
  }
  delete owned;
  return false;
}

}  // namespace varnolt
