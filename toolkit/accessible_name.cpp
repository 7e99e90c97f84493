#include "toolkit/accessible_name.h"

#include <oleacc.h>
#include <commctrl.h>
#include <wrl/client.h>

#include <string>
#include <utility>

#include "toolkit/named_accessible.h"
#include "toolkit/toolkit.h"
#include "toolkit/win32_text.h"

namespace varnolt {
namespace {

using Microsoft::WRL::ComPtr;

constexpr UINT_PTR kSubclassId = 1;
constexpr DWORD kClient = static_cast<DWORD>(OBJID_CLIENT);

// Held by the control's subclass from its naming to its WM_NCDESTROY.
class AccessibleName {
 public:
  AccessibleName(HWND control, TextView name) : control_(control), name_(toWide(name)) {}
  AccessibleName(const AccessibleName&) = delete;
  AccessibleName& operator=(const AccessibleName&) = delete;

  // Takes the annotation back while the control still exists.
  ~AccessibleName();

  static LRESULT CALLBACK answer(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR subclassId, DWORD_PTR self);

 private:
  LRESULT onGetObject(WPARAM wParam, LPARAM lParam);
  void annotate();
  LRESULT clientObject(WPARAM wParam) const;

  const HWND control_;
  const std::wstring name_;
  bool asked_ = false;                   // an assistive client has asked for an object
  ComPtr<IAccPropServices> annotation_;  // set while the name is an annotation
};

LRESULT CALLBACK AccessibleName::answer(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self) {
  auto* const name = reinterpret_cast<AccessibleName*>(self);
  if (message == WM_GETOBJECT) {
    if (const LRESULT object = name->onGetObject(wParam, lParam)) return object;
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, answer, kSubclassId);
    delete name;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

// The first request, of whatever object, names the control before the client reads anything of
// it; the system's answer then carries the annotation. Without one, the control's own object is
// the named one.
LRESULT AccessibleName::onGetObject(WPARAM wParam, LPARAM lParam) {
  if (!std::exchange(asked_, true) && comOnThisThread()) annotate();
  // The object id arrives in the low 32 bits, sign-extended or not.
  if (annotation_ || static_cast<DWORD>(lParam) != kClient) return 0;
  return clientObject(wParam);
}

// The system's annotation service with the name set on the control; none where it has none.
void AccessibleName::annotate() {
  ComPtr<IAccPropServices> services;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, &services)) ||
      FAILED(services->SetHwndPropStr(control_, kClient, CHILDID_SELF, PROPID_ACC_NAME,
                                      name_.c_str()))) {
    return;
  }
  annotation_ = std::move(services);
}

// The system's object for the control's client area, renamed and handed to the asking client;
// zero when it cannot be made, and the control then answers as it always does.
LRESULT AccessibleName::clientObject(WPARAM wParam) const {
  ComPtr<IAccessible> standard;
  if (FAILED(CreateStdAccessibleObject(control_, OBJID_CLIENT, IID_IAccessible, &standard))) {
    return 0;
  }
  const ComPtr<IAccessible> named = newNamedAccessible(std::move(standard), name_);
  const LRESULT result = LresultFromObject(IID_IAccessible, wParam, named.Get());
  return result < 0 ? 0 : result;  // a failure comes as a negative HRESULT
}

AccessibleName::~AccessibleName() {
  if (annotation_) {
    const MSAAPROPID property = PROPID_ACC_NAME;
    annotation_->ClearHwndProps(control_, kClient, CHILDID_SELF, &property, 1);
  }
}

}  // namespace

bool nameControl(HWND control, TextView name) {
  auto* const owned = new AccessibleName(control, name);
  if (SetWindowSubclass(control, AccessibleName::answer, kSubclassId,
                        reinterpret_cast<DWORD_PTR>(owned)) != FALSE) {
    return true;
  }
  delete owned;
  return false;
}

}  // namespace varnolt
