#include "toolkit/name_annotation.h"

#include <utility>

namespace varnolt {
namespace {

constexpr DWORD kClient = static_cast<DWORD>(OBJID_CLIENT);

}  // namespace

bool NameAnnotation::annotate(HWND control, const std::wstring& name) {
  Microsoft::WRL::ComPtr<IAccPropServices> services;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, &services)) ||
      FAILED(services->SetHwndPropStr(control, kClient, CHILDID_SELF, PROPID_ACC_NAME,
                                      name.c_str()))) {
    return false;
  }
  control_ = control;
  services_ = std::move(services);
  return true;
}

NameAnnotation::~NameAnnotation() {
  if (!services_) return;
  const MSAAPROPID property = PROPID_ACC_NAME;
  services_->ClearHwndProps(control_, kClient, CHILDID_SELF, &property, 1);
}

}  // namespace varnolt
