#include <windows.h>
// The interface and property ids of oleacc are defined here, once for the program: the ones in
// mingw's static liboleacc.a are not usable (an object asked for IID_IAccessible by them
// answers E_NOINTERFACE).
#include <initguid.h>
#include <oleacc.h>
#include <commctrl.h>

#include "toolkit/accessible_name.h"
#include "toolkit/named_accessible.h"
#include "toolkit/win32_text.h"

namespace varnolt {
namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr DWORD kClient = static_cast<DWORD>(OBJID_CLIENT);

// The system's annotation service with the name set on the control, or null where it has none.
IAccPropServices* annotate(HWND control, const std::wstring& name) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return nullptr;
  }
  UniqueInterface<IAccPropServices> owned(services);
  if (FAILED(services->SetHwndPropStr(control, kClient, CHILDID_SELF, PROPID_ACC_NAME,
                                      name.c_str()))) {
    return nullptr;
  }
  return owned.release();
}

}  // namespace

AccessibleName::AccessibleName(HWND control, TextView name)
    : control_(control), name_(toWide(name)), annotation_(annotate(control, name_)) {
  if (!annotation_) {
    subclassed_ = SetWindowSubclass(control_, answer, kSubclassId,
                                    reinterpret_cast<DWORD_PTR>(this)) != FALSE;
  }
}

AccessibleName::~AccessibleName() {
  if (annotation_) {
    const MSAAPROPID property = PROPID_ACC_NAME;
    annotation_.get()->ClearHwndProps(control_, kClient, CHILDID_SELF, &property, 1);
  }
  if (subclassed_) RemoveWindowSubclass(control_, answer, kSubclassId);
}

LRESULT CALLBACK AccessibleName::answer(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self) {
  // The object id arrives in the low 32 bits, sign-extended or not.
  if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == kClient) {
    if (const LRESULT object = reinterpret_cast<const AccessibleName*>(self)->clientObject(wParam)) {
      return object;
    }
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

// The system's object for the control's client area, renamed and handed to the asking client;
// zero when it cannot be made, and the control then answers as it always does.
LRESULT AccessibleName::clientObject(WPARAM wParam) const {
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(control_, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&standard)))) {
    return 0;
  }
  const UniqueInterface<IAccessible> named(
      newNamedAccessible(UniqueInterface<IAccessible>(standard), name_));
  const LRESULT result = LresultFromObject(IID_IAccessible, wParam, named.get());
  return result < 0 ? 0 : result;  // a failure comes as a negative HRESULT
}

}  // namespace varnolt
