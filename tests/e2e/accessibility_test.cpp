// The main and help windows as a screen reader reads them: through Microsoft Active
// Accessibility from another process, the boxes by name, role, state and value, the buttons by
// name, and the help text.
#include <windows.h>
// IID_IAccessible defined here: the one in mingw's static liboleacc.a is not usable.
#include <initguid.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <map>
#include <string>

#include "main_window.h"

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

class AccessibilityTest : public MainWindowTest {
 protected:
  Accessible accessible(int id) const { return readAccessible(control(id)); }

  ComApartment com_;
};

struct NamedControl {
  int id;
  std::string name;  // GBK
  // The program's own name rather than the system's, which Wine does not give late-bound.
  bool ownName = true;
};

// A label's text as the expected controls hold it (GBK).
std::string labelText(int label) { return std::string(expectedControl(label).text); }

TEST_F(AccessibilityTest, EachBoxIsNamedByTheLabelOfItsRow) {
  const NamedControl boxes[]{{kInputBox, labelText(kInputLabel)},
                             {kResultRow1, labelText(kRow1Label)},
                             {kResultRow2, labelText(kRow2Label)},
                             {kResultRow3, labelText(kRow3Label)},
                             {kResultRow4, labelText(kRow4Label)}};
  for (const auto& [id, name, ownName] : boxes) {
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
  // 复制国内地址一, 复制国内地址二, 复制立陶宛地址, 复制美国地址: the button's caption "复制" and
  // the row's label.
  const auto copyName = [](int button, int label) {
    return std::string(expectedControl(button).text) + labelText(label);
  };
  const NamedControl buttons[]{
      {kCopyRow1Button, copyName(kCopyRow1Button, kRow1Label)},
      {kCopyRow2Button, copyName(kCopyRow2Button, kRow2Label)},
      {kCopyRow3Button, copyName(kCopyRow3Button, kRow3Label)},
      {kCopyRow4Button, copyName(kCopyRow4Button, kRow4Label)},
      // The others by their captions.
      {kGenerateButton, text(kGenerateButton), false},
      {kHelpButton, text(kHelpButton), false},
      {kForumButton, text(kForumButton), false}};
  for (const auto& [id, name, ownName] : buttons) {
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
