// A control's name as a Dynamic Annotation: the system's annotation service answers with it for
// the control, to Microsoft Active Accessibility and UI Automation clients alike. Needs COM on
// this thread.
#pragma once

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>

namespace varnolt {

class NameAnnotation {
 public:
  NameAnnotation() = default;
  NameAnnotation(const NameAnnotation&) = delete;
  NameAnnotation& operator=(const NameAnnotation&) = delete;
  // Takes the annotation back; the control must still exist.
  ~NameAnnotation();

  // False where the system has no annotation service or refuses it (Wine 8 answers E_NOTIMPL).
  bool annotate(HWND control, const std::wstring& name);
  explicit operator bool() const { return services_ != nullptr; }

 private:
  HWND control_ = nullptr;
  Microsoft::WRL::ComPtr<IAccPropServices> services_;  // set while the name is an annotation
};

}  // namespace varnolt
