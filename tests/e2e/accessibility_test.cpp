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
#include <ostream>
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
  if (SUCCEEDED(object->Invoke(DISPID_ACC_NAME, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                               &child, &lateBound, nullptr, nullptr)) &&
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

// The client, or the error that its creation gave.
struct UiAutomationClient {
  ComPtr<IUIAutomation> automation;
  HRESULT created = E_FAIL;
};

UiAutomationClient uiAutomationClient() {
  UiAutomationClient client;
  client.created = CoCreateInstance(kCuiAutomation, nullptr, CLSCTX_INPROC_SERVER, kIidUiAutomation,
                                    &client.automation);
  return client;
}

std::string hexCode(HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return code;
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
// Wine 10's client has neither the general property look-up nor the tree walkers. Only a system
// without the client at all (Wine 8 here) skips; a client that is there and fails is a failure.
TEST_F(AccessibilityTest, UiAutomationReadsEachNamedControlsName) {
  const UiAutomationClient client = uiAutomationClient();
  if (client.created == REGDB_E_CLASSNOTREG) {
    GTEST_SKIP() << "the system has no UI Automation client (CUIAutomation is not registered)";
  }
  ASSERT_TRUE(SUCCEEDED(client.created) && client.automation)
      << "the UI Automation client cannot be created: " << hexCode(client.created);
  std::vector<NamedControl> named = namedBoxes();
  const std::vector<NamedControl> buttons = namedButtons();
  named.insert(named.end(), buttons.begin(), buttons.end());
  for (const auto& [id, name, ownName] : named) {
    SCOPED_TRACE("control " + std::to_string(id));
    EXPECT_EQ(uiAutomationName(client.automation, control(id)), name);
  }
}

// A client's object for the control's client area, and the system's own for the same control,
// made in this process: what the program passes on to the system must answer as the system does.
struct ClientObjects {
  ComPtr<IAccessible> program;
  ComPtr<IAccessible> system;
};

ClientObjects clientObjects(HWND window) {
  ClientObjects objects;
  AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                             &objects.program);
  CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, &objects.system);
  return objects;
}

VARIANT childVariant(long child) {
  VARIANT variant{};
  variant.vt = VT_I4;
  variant.lVal = child;
  return variant;
}

VARIANT errorVariant(SCODE error) {
  VARIANT variant{};
  variant.vt = VT_ERROR;
  variant.scode = error;
  return variant;
}

// The text stays the caller's.
VARIANT textVariant(BSTR text) {
  VARIANT variant{};
  variant.vt = VT_BSTR;
  variant.bstrVal = text;
  return variant;
}

// What one call answered, reduced to what two objects of one control must share: the result,
// a text, a number, and the type of a value given back.
struct Answer {
  HRESULT result = E_FAIL;
  std::string text;  // GBK
  long number = 0;
  VARTYPE type = VT_EMPTY;

  friend bool operator==(const Answer&, const Answer&) = default;
  friend void PrintTo(const Answer& answer, std::ostream* out) {
    *out << std::hex << "0x" << static_cast<unsigned long>(answer.result) << std::dec << " \""
         << answer.text << "\" " << answer.number << " type " << answer.type;
  }
};

Answer textAnswer(HRESULT result, BSTR text) { return {result, takeText(text), 0, VT_EMPTY}; }

// Whether an interface came back, as a number.
long given(const void* object) { return object == nullptr ? 0 : 1; }

Answer variantAnswer(HRESULT result, VARIANT& value) {
  Answer answer{result, {}, 0, value.vt};
  if (value.vt == VT_I4) answer.number = value.lVal;
  if (value.vt == VT_BSTR) answer.text = toGbk({value.bstrVal, SysStringLen(value.bstrVal)});
  VariantClear(&value);
  return answer;
}

// The calls that the program's object passes on to the system's, each asked of the object for
// the whole control. Those that would change the control are left out but for ones that cannot:
// the default action of a box, which has none, a selection with no flag, and a value the box
// holds already.
using AskedCall = Answer (*)(IAccessible&, HWND);

const std::vector<std::pair<const char*, AskedCall>>& passedOnCalls() {
  static const std::vector<std::pair<const char*, AskedCall>> calls{
      {"GetTypeInfoCount",
       [](IAccessible& object, HWND) {
         UINT count = 0;
         const HRESULT result = object.GetTypeInfoCount(&count);
         return Answer{result, {}, static_cast<long>(count), VT_EMPTY};
       }},
      {"GetTypeInfo",
       [](IAccessible& object, HWND) {
         ComPtr<ITypeInfo> info;
         return Answer{
             object.GetTypeInfo(0, LOCALE_USER_DEFAULT, &info), {}, given(info.Get()), VT_EMPTY};
       }},
      {"GetIDsOfNames",
       [](IAccessible& object, HWND) {
         wchar_t member[] = L"accName";
         LPOLESTR names[] = {member};
         DISPID id = 0;
         const HRESULT result = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
         return Answer{result, {}, id, VT_EMPTY};
       }},
      {"get_accName of a child",
       [](IAccessible& object, HWND) {
         BSTR name = nullptr;
         return textAnswer(object.get_accName(childVariant(1), &name), name);
       }},
      {"get_accName of a child given as no number",
       [](IAccessible& object, HWND) {
         VARIANT empty{};
         BSTR name = nullptr;
         return textAnswer(object.get_accName(empty, &name), name);
       }},
      {"get_accParent",
       [](IAccessible& object, HWND) {
         ComPtr<IDispatch> parent;
         return Answer{object.get_accParent(&parent), {}, given(parent.Get()), VT_EMPTY};
       }},
      {"get_accChildCount",
       [](IAccessible& object, HWND) {
         long count = -1;
         const HRESULT result = object.get_accChildCount(&count);
         return Answer{result, {}, count, VT_EMPTY};
       }},
      {"get_accChild",
       [](IAccessible& object, HWND) {
         ComPtr<IDispatch> child;
         return Answer{object.get_accChild(childVariant(CHILDID_SELF), &child),
                       {},
                       given(child.Get()),
                       VT_EMPTY};
       }},
      {"get_accDescription",
       [](IAccessible& object, HWND) {
         BSTR text = nullptr;
         return textAnswer(object.get_accDescription(childVariant(CHILDID_SELF), &text), text);
       }},
      {"get_accHelp",
       [](IAccessible& object, HWND) {
         BSTR text = nullptr;
         return textAnswer(object.get_accHelp(childVariant(CHILDID_SELF), &text), text);
       }},
      {"get_accHelpTopic",
       [](IAccessible& object, HWND) {
         BSTR file = nullptr;
         long topic = 0;
         Answer answer =
             textAnswer(object.get_accHelpTopic(&file, childVariant(CHILDID_SELF), &topic), file);
         answer.number = topic;
         return answer;
       }},
      {"get_accKeyboardShortcut",
       [](IAccessible& object, HWND) {
         BSTR text = nullptr;
         return textAnswer(object.get_accKeyboardShortcut(childVariant(CHILDID_SELF), &text), text);
       }},
      {"get_accFocus",
       [](IAccessible& object, HWND) {
         VARIANT focus{};
         return variantAnswer(object.get_accFocus(&focus), focus);
       }},
      {"get_accSelection",
       [](IAccessible& object, HWND) {
         VARIANT selection{};
         return variantAnswer(object.get_accSelection(&selection), selection);
       }},
      {"get_accDefaultAction",
       [](IAccessible& object, HWND) {
         BSTR text = nullptr;
         return textAnswer(object.get_accDefaultAction(childVariant(CHILDID_SELF), &text), text);
       }},
      {"accLocation",
       [](IAccessible& object, HWND) {
         long left = 0, top = 0, width = 0, height = 0;
         const HRESULT result =
             object.accLocation(&left, &top, &width, &height, childVariant(CHILDID_SELF));
         return Answer{result,
                       std::to_string(left) + "," + std::to_string(top) + " " +
                           std::to_string(width) + "x" + std::to_string(height),
                       0, VT_EMPTY};
       }},
      {"accNavigate",
       [](IAccessible& object, HWND) {
         VARIANT end{};
         return variantAnswer(
             object.accNavigate(NAVDIR_FIRSTCHILD, childVariant(CHILDID_SELF), &end), end);
       }},
      {"accHitTest",
       [](IAccessible& object, HWND window) {
         RECT rect{};
         GetWindowRect(window, &rect);
         VARIANT hit{};
         return variantAnswer(
             object.accHitTest((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, &hit),
             hit);
       }},
      {"accDoDefaultAction of a box",
       [](IAccessible& object, HWND) {
         return Answer{object.accDoDefaultAction(childVariant(CHILDID_SELF)), {}, 0, VT_EMPTY};
       }},
      {"accSelect with no flag",
       [](IAccessible& object, HWND) {
         return Answer{object.accSelect(SELFLAG_NONE, childVariant(CHILDID_SELF)), {}, 0, VT_EMPTY};
       }},
      {"put_accValue of what the box holds",
       [](IAccessible& object, HWND window) {
         BSTR value = SysAllocString(windowText(window).c_str());
         const HRESULT result = object.put_accValue(childVariant(CHILDID_SELF), value);
         SysFreeString(value);
         return Answer{result, {}, 0, VT_EMPTY};
       }},
      {"put_accName",
       [](IAccessible& object, HWND) {
         BSTR name = SysAllocString(L"renamed");
         const HRESULT result = object.put_accName(childVariant(CHILDID_SELF), name);
         SysFreeString(name);
         return Answer{result, {}, 0, VT_EMPTY};
       }},
  };
  return calls;
}

// A client that binds late may give the child as any value that converts to a number, or leave
// it out; every other call goes to the system's object.
void expectLateBoundAnswers(const ClientObjects& objects, const std::string& name) {
  const auto invoke = [](IAccessible& object, DISPID member, WORD flags,
                         std::vector<VARIANT> arguments, std::vector<DISPID> named) {
    DISPPARAMS parameters{arguments.data(), named.data(), static_cast<UINT>(arguments.size()),
                          static_cast<UINT>(named.size())};
    VARIANT result{};
    const HRESULT invoked = object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                          &result, nullptr, nullptr);
    return variantAnswer(invoked, result);
  };
  const VARIANT absent = errorVariant(DISP_E_PARAMNOTFOUND);
  const VARIANT otherError = errorVariant(E_FAIL);
  BSTR zero = SysAllocString(L"0");
  BSTR letters = SysAllocString(L"x");
  const VARIANT zeroText = textVariant(zero);
  const VARIANT lettersText = textVariant(letters);

  const Answer ourName{S_OK, name, 0, VT_BSTR};
  struct LateCall {
    const char* what;
    DISPID member;
    WORD flags;
    std::vector<VARIANT> arguments;
    std::vector<DISPID> named;
    bool answersName;
  };
  const std::vector<LateCall> calls{
      {"no argument", DISPID_ACC_NAME, DISPATCH_PROPERTYGET, {}, {}, true},
      {"the argument left out", DISPID_ACC_NAME, DISPATCH_PROPERTYGET, {absent}, {}, true},
      {"the object as a text", DISPID_ACC_NAME, DISPATCH_PROPERTYGET, {zeroText}, {}, true},
      {"a text that is no number", DISPID_ACC_NAME, DISPATCH_PROPERTYGET, {lettersText}, {}, false},
      {"an error other than the argument left out",
       DISPID_ACC_NAME,
       DISPATCH_PROPERTYGET,
       {otherError},
       {},
       false},
      {"a child", DISPID_ACC_NAME, DISPATCH_PROPERTYGET, {childVariant(1)}, {}, false},
      {"two arguments",
       DISPID_ACC_NAME,
       DISPATCH_PROPERTYGET,
       {childVariant(CHILDID_SELF), childVariant(CHILDID_SELF)},
       {},
       false},
      {"a named argument",
       DISPID_ACC_NAME,
       DISPATCH_PROPERTYGET,
       {childVariant(CHILDID_SELF)},
       {DISPID_PROPERTYPUT},
       false},
      {"called as a method",
       DISPID_ACC_NAME,
       DISPATCH_METHOD,
       {childVariant(CHILDID_SELF)},
       {},
       false},
      {"another member",
       DISPID_ACC_ROLE,
       DISPATCH_PROPERTYGET,
       {childVariant(CHILDID_SELF)},
       {},
       false},
  };
  for (const LateCall& call : calls) {
    const Answer answer =
        invoke(*objects.program.Get(), call.member, call.flags, call.arguments, call.named);
    if (call.answersName) {
      EXPECT_EQ(answer, ourName) << call.what;
    } else {
      EXPECT_EQ(answer,
                invoke(*objects.system.Get(), call.member, call.flags, call.arguments, call.named))
          << call.what;
    }
  }
  SysFreeString(zero);
  SysFreeString(letters);

  // Asked for by its own id, the late-bound interface is the same named object.
  ComPtr<IDispatch> dispatch;
  ASSERT_TRUE(SUCCEEDED(objects.program.As(&dispatch)));
  VARIANT self = childVariant(CHILDID_SELF);
  DISPPARAMS child{&self, nullptr, 1, 0};
  VARIANT result{};
  EXPECT_EQ(variantAnswer(dispatch->Invoke(DISPID_ACC_NAME, IID_NULL, LOCALE_USER_DEFAULT,
                                           DISPATCH_PROPERTYGET, &child, &result, nullptr, nullptr),
                          result),
            ourName);
}

TEST_F(AccessibilityTest, WhatTheProgramDoesNotNameIsTheSystemsAnswer) {
  const HWND box = control(kResultRow1);
  const ClientObjects objects = clientObjects(box);
  ASSERT_TRUE(objects.program && objects.system) << "no accessible objects";
  for (const auto& [call, ask] : passedOnCalls()) {
    EXPECT_EQ(ask(*objects.program.Get(), box), ask(*objects.system.Get(), box)) << call;
  }
  expectLateBoundAnswers(objects, labelText(kRow1Label));

  // The control's other objects, its window's among them, are the system's: the window's object
  // answers which window it stands for, which the named object of the client area does not.
  ComPtr<IAccessible> window;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_WINDOW),
                                                   IID_IAccessible, &window)) &&
              window);
  ComPtr<IOleWindow> standsFor;
  ASSERT_TRUE(SUCCEEDED(window.As(&standsFor))) << "the window's object is not the system's";
  HWND answered = nullptr;
  EXPECT_TRUE(SUCCEEDED(standsFor->GetWindow(&answered)));
  EXPECT_EQ(answered, box);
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
  EXPECT_NE(
      text.name.find("\xD7\xA2\xD2\xE2\xA3\xBA\xB1\xBE\xB9\xA4\xBE\xDF\xBD\xF6\xD6\xA7\xB3\xD6"
                     "\xB0\xD9\xB6\xC8\xCD\xF8\xC5\xCC"),
      std::string::npos);
}

}  // namespace
}  // namespace varnolt::e2e
