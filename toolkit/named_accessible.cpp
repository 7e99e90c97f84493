#include "toolkit/named_accessible.h"

#include <utility>

#include "toolkit/system_library.h"

namespace varnolt {
namespace {

using Microsoft::WRL::ComPtr;

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

VARIANT self() {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = CHILDID_SELF;
  return child;
}

// Whether a late-bound property call names the object itself: its one argument, the child,
// may come as any type that converts to a number, or be left out, which names the object.
bool asksForSelf(DISPPARAMS* parameters) {
  if (parameters == nullptr || parameters->cArgs == 0) return true;
  if (parameters->cArgs != 1 || parameters->cNamedArgs != 0) return false;
  VARIANT& given = parameters->rgvarg[0];
  if (given.vt == VT_ERROR && given.scode == DISP_E_PARAMNOTFOUND) return true;
  VARIANT child{};
  if (FAILED(VariantChangeType(&child, &given, 0, VT_I4))) return false;
  return isSelf(child);
}

// A COM object goes by Release, never by delete through an interface, which has no virtual
// destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class NamedAccessible final : public IAccessible {
 public:
  NamedAccessible(ComPtr<IAccessible> standard, std::wstring name)
      : standard_(std::move(standard)), name_(std::move(name)) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown. Only the interfaces this object answers for itself: handing out another of the
  // standard object's would give the client an object without the name.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, IID_IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* dispatchIds) override {
    return standard_->GetIDsOfNames(id, names, count, locale, dispatchIds);
  }
  // A client that binds late asks for the name here: it gets ours, as get_accName gives it.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    if (member == DISPID_ACC_NAME && (flags & DISPATCH_PROPERTYGET) != 0 &&
        asksForSelf(parameters)) {
      if (result == nullptr) return E_POINTER;
      VariantInit(result);
      const HRESULT answered = get_accName(self(), &result->bstrVal);
      if (SUCCEEDED(answered)) result->vt = VT_BSTR;
      return answered;
    }
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, badArgument);
  }

  // IAccessible: the name of the control itself is ours, everything else the system's.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!isSelf(child)) return standard_->get_accName(child, name);
    if (name == nullptr) return E_POINTER;
    *name = SysAllocString(name_.c_str());
    return *name == nullptr ? E_OUTOFMEMORY : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~NamedAccessible() = default;

  LONG references_ = 1;
  const ComPtr<IAccessible> standard_;
  const std::wstring name_;
};
#pragma GCC diagnostic pop

}  // namespace

ComPtr<IAccessible> newNamedAccessible(ComPtr<IAccessible> standard, std::wstring name) {
  ComPtr<IAccessible> named;
  named.Attach(new NamedAccessible(std::move(standard), std::move(name)));  // its one reference
  return named;
}

LRESULT namedClientObject(HWND control, WPARAM wParam, const std::wstring& name) {
  static const auto createStandard = systemFunction<decltype(&CreateStdAccessibleObject)>(
      SystemLibrary::accessibility, "CreateStdAccessibleObject");
  static const auto resultFromObject = systemFunction<decltype(&LresultFromObject)>(
      SystemLibrary::accessibility, "LresultFromObject");
  if (createStandard == nullptr || resultFromObject == nullptr) return 0;
  ComPtr<IAccessible> standard;
  if (FAILED(createStandard(control, OBJID_CLIENT, IID_IAccessible, &standard))) {
    return 0;
  }
  const ComPtr<IAccessible> named = newNamedAccessible(std::move(standard), name);
  const LRESULT result = resultFromObject(IID_IAccessible, wParam, named.Get());
  return result < 0 ? 0 : result;  // a failure comes as a negative HRESULT
}

}  // namespace varnolt
