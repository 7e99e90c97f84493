// The main and help windows as a screen reader reads them: through Microsoft Active
// Accessibility from another process, the boxes by name, role, state and value, the buttons by
// name, and the help text; and each named control's name through UI Automation too, where the
// system has its client.
#include <windows.h>
// IID_IAccessible defined here: the one in mingw's static liboleacc.a is not usable.
#include <initguid.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "main_window.h"

// UI Automation's client, through which Windows' screen readers and checkers read names: for a
// Win32 control, its MSAA answer. MinGW's headers declare none of its client interfaces, so they
// are declared here, each up to the last method called: the methods before it hold their places
// in the table and are never called, so their parameters are left out. They stand outside this
// file's own namespace, as the system's interfaces do: GCC takes a class that no other file can
// derive from for one whose objects this file alone makes. A COM interface has no destructor in
// its table (it is released, never deleted), as IUnknown has none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IUIAutomationElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeId() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirst() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAll() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache() = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPatternAs() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPattern() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedParent() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedChildren() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentProcessId() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentControlType() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentLocalizedControlType() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentName(BSTR* name) = 0;
};

struct IUIAutomation : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CompareElements() = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElement() = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window,
                                                      IUIAutomationElement** element) = 0;
};
#pragma GCC diagnostic pop

namespace varnolt::e2e {
namespace {

using Microsoft::WRL::ComPtr;

// What an assistive program learns of a control's client area; `found` false when nothing
// answered.
struct Accessible {
  bool found = false;
  std::string name;           // GBK
  std::string lateBoundName;  // GBK, as a client that binds late reads it through IDispatch
  long role = 0;
  long state = 0;
  std::string value;  // GBK
};

// The text as GBK; the string is freed.
std::string takeText(BSTR text) {
  std::string gbk = text == nullptr ? std::string() : toGbk({text, SysStringLen(text)});
  SysFreeString(text);
  return gbk;
}

long takeNumber(VARIANT& variant) {
  const long number = variant.vt == VT_I4 ? variant.lVal : 0;
  VariantClear(&variant);
  return number;
}

Accessible readAccessible(HWND window) {
  Accessible read;
  ComPtr<IAccessible> object;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        &object)) ||
      !object) {
    return read;
  }
  read.found = true;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(self, &text))) read.name = takeText(text);
  DISPPARAMS child{&self, nullptr, 1, 0};
  VARIANT lateBound{};
  if (SUCCEEDED(object->Invoke(DISPID_ACC_NAME, IID_NULL, LOCALE_USER_DEFAULT,
                               DISPATCH_PROPERTYGET, &child, &lateBound, nullptr, nullptr)) &&
      lateBound.vt == VT_BSTR) {
    read.lateBoundName = takeText(lateBound.bstrVal);
  } else {
    VariantClear(&lateBound);
  }
  text = nullptr;
  if (SUCCEEDED(object->get_accValue(self, &text))) read.value = takeText(text);
  VARIANT number{};
  if (SUCCEEDED(object->get_accRole(self, &number))) read.role = takeNumber(number);
  if (SUCCEEDED(object->get_accState(self, &number))) read.state = takeNumber(number);
  return read;
}


constexpr CLSID kCuiAutomation{
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID kIidUiAutomation{
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};

// The client, or why the system has none.
struct UiAutomationClient {
  ComPtr<IUIAutomation> automation;
  std::string missing;
};

UiAutomationClient uiAutomationClient() {
  UiAutomationClient client;
  const HRESULT created = CoCreateInstance(kCuiAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                           kIidUiAutomation, &client.automation);
  if (FAILED(created)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(created));
    client.missing = std::string("the system has no UI Automation client (CoCreateInstance of "
                                 "CUIAutomation: ") +
                     code + (created == REGDB_E_CLASSNOTREG ? ", class not registered)" : ")");
  }
  return client;
}

// The name that UI Automation gives the element of a window (GBK); none when it gives none.
std::optional<std::string> uiAutomationName(const ComPtr<IUIAutomation>& automation, HWND window) {
  ComPtr<IUIAutomationElement> element;
  if (FAILED(automation->ElementFromHandle(window, &element)) || !element) return std::nullopt;
  BSTR name = nullptr;
  if (FAILED(element->get_CurrentName(&name))) return std::nullopt;
  return takeText(name);
}

struct NamedControl {
  int id;
  std::string name;  // GBK
  // The program's own name rather than the system's, which Wine does not give late-bound.
  bool ownName = true;
};

// A label's text as the expected controls hold it (GBK).
std::string labelText(int label) { return std::string(expectedControl(label).text); }

std::vector<NamedControl> namedBoxes() {
  return {{kInputBox, labelText(kInputLabel)},
          {kResultRow1, labelText(kRow1Label)},
          {kResultRow2, labelText(kRow2Label)},
          {kResultRow3, labelText(kRow3Label)},
          {kResultRow4, labelText(kRow4Label)}};
}

// 复制国内地址一, 复制国内地址二, 复制立陶宛地址, 复制美国地址: the copy buttons by the button's
// caption "复制" and the row's label; the others by their captions, the system's names.
std::vector<NamedControl> namedButtons() {
  const auto copyName = [](int button, int label) {
    return std::string(expectedControl(button).text) + labelText(label);
  };
  const auto caption = [](int button) { return std::string(expectedControl(button).text); };
  return {{kCopyRow1Button, copyName(kCopyRow1Button, kRow1Label)},
          {kCopyRow2Button, copyName(kCopyRow2Button, kRow2Label)},
          {kCopyRow3Button, copyName(kCopyRow3Button, kRow3Label)},
          {kCopyRow4Button, copyName(kCopyRow4Button, kRow4Label)},
          {kGenerateButton, caption(kGenerateButton), false},
          {kHelpButton, caption(kHelpButton), false},
          {kForumButton, caption(kForumButton), false}};
}

class AccessibilityTest : public MainWindowTest {
 protected:
  Accessible accessible(int id) const { return readAccessible(control(id)); }

  ComApartment com_;
};

TEST_F(AccessibilityTest, EachBoxIsNamedByTheLabelOfItsRow) {
  for (const auto& [id, name, ownName] : namedBoxes()) {
    SCOPED_TRACE("edit box " + std::to_string(id));
    const Accessible box = accessible(id);
    ASSERT_TRUE(box.found) << "no accessible object";
    EXPECT_EQ(box.name, name);
    EXPECT_EQ(box.lateBoundName, name);
    EXPECT_EQ(box.role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ((box.state & STATE_SYSTEM_READONLY) != 0, id != kInputBox) << "read-only state";
  }

  // A box's value is what it shows: the address typed, the links generated.
  ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
  const Results links = sampleLinks();
  EXPECT_EQ(accessible(kInputBox).value, kSampleAddress);
  for (size_t row = 0; row < kResultBoxes.size(); ++row) {
    EXPECT_EQ(accessible(kResultBoxes[row]).value, links[row]) << "row " << row + 1;
  }
}

TEST_F(AccessibilityTest, EachButtonSaysWhatItDoes) {
  for (const auto& [id, name, ownName] : namedButtons()) {
    SCOPED_TRACE("button " + std::to_string(id));
    const Accessible button = accessible(id);
    ASSERT_TRUE(button.found) << "no accessible object";
    // The role is the system's: Wine's is the generic client role, Windows' the button's.
    EXPECT_EQ(button.name, name);
    if (ownName) {
      EXPECT_EQ(button.lateBoundName, name);
    }
  }
}

// Each control is found by its handle, with plain Win32 calls, and asked for its name alone:
// Wine 10's client has neither the general property look-up nor the tree walkers.
TEST_F(AccessibilityTest, UiAutomationReadsEachNamedControlsName) {
  const UiAutomationClient client = uiAutomationClient();
  if (!client.automation) GTEST_SKIP() << client.missing;
  std::vector<NamedControl> named = namedBoxes();
  const std::vector<NamedControl> buttons = namedButtons();
  named.insert(named.end(), buttons.begin(), buttons.end());
  for (const auto& [id, name, ownName] : named) {
    SCOPED_TRACE("control " + std::to_string(id));
    EXPECT_EQ(uiAutomationName(client.automation, control(id)), name);
  }
}

TEST_F(AccessibilityTest, NoTwoFocusableControlsShareAName) {
  std::map<std::string, int> named;  // name, the first control with it
  for (const HWND child : childWindows(main_)) {
    if (className(child) == L"Static") continue;  // labels never take the focus
    const int id = controlId(child);
    const std::string name = readAccessible(child).name;
    EXPECT_FALSE(name.empty()) << "control " << id << " has no name";
    const auto [first, added] = named.emplace(name, id);
    EXPECT_TRUE(added) << "controls " << first->second << " and " << id << " share a name";
  }
  EXPECT_EQ(named.size(), 12U) << "focusable controls";
}

TEST_F(AccessibilityTest, HelpTextIsReadable) {
  ASSERT_TRUE(clicked(control(kHelpButton)));
  const HWND help = program_.waitForWindow(L"VarnoltWindow", L"", 10000);
  ASSERT_NE(help, nullptr) << "no help window";
  const HWND label = GetDlgItem(help, 1);
  const Accessible text = readAccessible(label);
  ASSERT_TRUE(text.found) << "no accessible object";
  EXPECT_EQ(text.name, windowTextGbk(label));
  // "注意：本工具仅支持百度网盘", a line from its middle.
  EXPECT_NE(text.name.find("\xD7\xA2\xD2\xE2\xA3\xBA\xB1\xBE\xB9\xA4\xBE\xDF\xBD\xF6\xD6\xA7\xB3\xD6"
                           "\xB0\xD9\xB6\xC8\xCD\xF8\xC5\xCC"),
            std::string::npos);
}

}  // namespace
}  // namespace varnolt::e2e
