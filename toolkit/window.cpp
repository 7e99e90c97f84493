#include "toolkit/window.h"

#include <variant>

#include "toolkit/accessible_name.h"
#include "toolkit/colour_policy.h"
#include "toolkit/event_loop.h"
#include "toolkit/high_contrast.h"
#include "toolkit/instance.h"
#include "toolkit/keyboard_rules.h"
#include "toolkit/modal.h"
#include "toolkit/test_seam.h"
#include "toolkit/win32_text.h"
#include "toolkit/window_registry.h"

namespace varnolt {
namespace {

constexpr wchar_t kWindowClass[] = L"VarnoltWindow";

COLORREF colourOf(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

int systemColourIndex(SystemColour colour) {
  switch (colour) {
    case SystemColour::windowText:
      return COLOR_WINDOWTEXT;
    case SystemColour::window:
      return COLOR_WINDOW;
    case SystemColour::buttonText:
      return COLOR_BTNTEXT;
    case SystemColour::buttonFace:
      return COLOR_BTNFACE;
  }
  return COLOR_BTNFACE;
}

COLORREF colourOf(const Colour& colour) {
  if (const Rgb* own = std::get_if<Rgb>(&colour)) return colourOf(*own);
  return GetSysColor(systemColourIndex(std::get<SystemColour>(colour)));
}

DWORD controlStyle(const ControlDescription& control) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  switch (control.kind) {
    case ControlKind::button:
      return kChild | BS_MULTILINE |
             static_cast<DWORD>(control.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    case ControlKind::label:
      return kChild | SS_NOPREFIX |
             (control.layout == LabelLayout::oneLineCentredVertically
                  ? static_cast<DWORD>(SS_LEFTNOWORDWRAP | SS_CENTERIMAGE)
                  : static_cast<DWORD>(SS_CENTER));
    case ControlKind::edit:
      return kChild | ES_LEFT | ES_AUTOHSCROLL |
             static_cast<DWORD>(control.readOnly ? ES_READONLY : 0);
  }
  return kChild;
}

const wchar_t* controlClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::button:
      return L"Button";
    case ControlKind::label:
      return L"Static";
    case ControlKind::edit:
      return L"Edit";
  }
  return L"Static";
}

HMENU childId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

// Where a window of this extent stands centred on the primary screen, along one axis.
int centred(int extent, int screenMetric) { return (GetSystemMetrics(screenMetric) - extent) / 2; }

// What the system does when a window moves to a monitor of another DPI: it asks for the size
// there, then tells the window its DPI and suggested rectangle.
void changeDpiAsTheSystemWould(HWND window, UINT dpi) {
  RECT now{};
  GetWindowRect(window, &now);
  SIZE size{now.right - now.left, now.bottom - now.top};
  SendMessageW(window, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size));
  const RECT suggested{now.left, now.top, now.left + size.cx, now.top + size.cy};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

}  // namespace

bool Window::registerClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExW(&windowClass) != 0;
}

void Window::unregisterClass(HINSTANCE instance) { UnregisterClassW(kWindowClass, instance); }

Window* Window::create(const WindowDescription& description, HWND owner, DWORD style) {
  // The window takes the object over at WM_NCCREATE; should creation fail before that, the
  // object is released here.
  std::unique_ptr<Window> pending(new Window(description));
  Window* window = pending.get();
  // Sized for the primary monitor, where it is created; corrected below should the window
  // have another DPI.
  constexpr DWORD kExStyle = 0;
  SIZE outer = outerSize(description, style, kExStyle, systemDpi());
  const HWND handle =
      CreateWindowExW(kExStyle, kWindowClass, toWide(description.caption).c_str(), style,
                      centred(outer.cx, SM_CXSCREEN), centred(outer.cy, SM_CYSCREEN), outer.cx,
                      outer.cy, owner, nullptr, toolkitInstance(), &pending);
  if (handle == nullptr) return nullptr;

  outer = window->outerSize(window->resources_.dpi());
  RECT actual{};
  GetWindowRect(handle, &actual);
  if (actual.right - actual.left != outer.cx || actual.bottom - actual.top != outer.cy) {
    SetWindowPos(handle, nullptr, centred(outer.cx, SM_CXSCREEN), centred(outer.cy, SM_CYSCREEN),
                 outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return window;
}

SIZE Window::outerSize(const WindowDescription& description, DWORD style, DWORD exStyle, UINT dpi) {
  return scaledOuterSize({description.width, description.height}, style, exStyle, dpi);
}

SIZE Window::outerSize(UINT dpi) const {
  return outerSize(description_, static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE)),
                   static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE)), dpi);
}

Text Window::text(int controlId) const { return windowText(GetDlgItem(handle_, controlId)); }

void Window::setText(int controlId, TextView text) {
  setWindowText(GetDlgItem(handle_, controlId), text);
}

// Task-modal with no owner: every window of the thread waits until the message is dismissed.
// The box goes while this window is still disabled, so the system has no window of the program
// to give the activation back to: this window takes it, and with it the focus it had.
// While it is up, activating a window of the program brings it forward, as a modal window of the
// toolkit's comes.
void Window::showMessage(TextView text, TextView caption, MessageIcon icon) {
  const HWND self = handle_;  // the box runs a nested loop, after which this object may be gone
  {
    const MessageBoxScope box;
    messageBox(nullptr, text, caption,
               MB_OK | MB_TASKMODAL | (icon == MessageIcon::warning ? MB_ICONWARNING : 0U));
  }
  if (isProgramWindow(self)) SetForegroundWindow(self);
}

bool Window::onKeyAheadOfControls(WPARAM key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (key) {
    case VK_TAB:
      if (control || alt) return false;
      if (const auto next = nextInFocusCycle(description_, focusedControl(), !shift)) {
        focusControl(*next);
      }
      return true;
    case VK_RETURN:
      if (control || alt || shift) return false;
      if (const auto target = enterTarget(description_, focusedControl())) click(*target);
      return true;
    case VK_ESCAPE:
      if (control || alt || shift) return false;
      SendMessageW(handle_, WM_CLOSE, 0, 0);  // may destroy this object
      return true;
    default:
      return false;
  }
}

void Window::restoreFocus() {
  if (lastFocus_ != nullptr && IsChild(handle_, lastFocus_)) {
    SetFocus(lastFocus_);
  } else if (const auto first = nextInFocusCycle(description_, std::nullopt, true)) {
    focusControl(*first);
  } else {
    SetFocus(handle_);  // no control takes the focus: keys come to the window itself
  }
}

LRESULT CALLBACK Window::procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    Window* window = static_cast<std::unique_ptr<Window>*>(creation->lpCreateParams)->release();
    window->handle_ = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    windowCreated(handle);
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
  return window->onMessage(message, wParam, lParam);
}

LRESULT Window::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (kTestSeamDpiChange != 0 && message == kTestSeamDpiChange) {
    changeDpiAsTheSystemWould(handle_, static_cast<UINT>(wParam));
    return 0;
  }
  if (kTestSeamHighContrast != 0 && message == kTestSeamHighContrast) {
    onSeamHighContrast(wParam != 0);
    return 0;
  }
  switch (message) {
    case WM_CREATE:
      return onCreate() ? 0 : -1;
    case WM_DPICHANGED:
      onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_GETDPISCALEDSIZE:
      // Asked before a change of DPI: the outer size there, so that the suggested rectangle is
      // exactly the scaled window.
      *reinterpret_cast<SIZE*>(lParam) = outerSize(static_cast<UINT>(wParam));
      return TRUE;
    case WM_COMMAND:
      onCommand(wParam, lParam);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return onControlColour(message, reinterpret_cast<HDC>(wParam),
                             reinterpret_cast<HWND>(lParam));
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST) followSystemColours();
      return 0;
    case WM_SYSCOLORCHANGE:
      followSystemColours();
      return 0;
    case WM_ACTIVATE:
      onActivate(wParam);
      return 0;
    case kActivateModal:
      if (!activateModalWindowOver(handle_) && GetActiveWindow() == handle_) restoreFocus();
      return 0;
    case kKeyAheadOfControls:
      return onKeyAheadOfControls(wParam) ? TRUE : FALSE;  // the object may be gone
    case WM_CLOSE:
      onClose();
      return 0;
    case WM_NCDESTROY:
      return onNcDestroy(wParam, lParam);  // the object is gone from here on
    default:
      return DefWindowProcW(handle_, message, wParam, lParam);
  }
}

bool Window::onCreate() {
  resources_ = DpiResources(description_, windowDpi(handle_));
  showIcon();
  highContrast_ = highContrastOn();
  backgrounds_.resize(description_.controls.size());
  for (std::size_t index = 0; index < description_.controls.size(); ++index) {
    if (!createControl(index)) return false;
  }
  return true;
}

bool Window::createControl(std::size_t index) {
  const ControlDescription& control = description_.controls[index];
  const RECT place = resources_.place(control);
  const HWND child = CreateWindowExW(control.kind == ControlKind::edit ? WS_EX_CLIENTEDGE : 0,
                                     controlClass(control.kind), toWide(control.text).c_str(),
                                     controlStyle(control), place.left, place.top,
                                     place.right - place.left, place.bottom - place.top, handle_,
                                     childId(control.id), toolkitInstance(), nullptr);
  if (child == nullptr) return false;
  // The system links a new child below its siblings, so the first control in control order is
  // on top without moving any.

  // An address can run to megabytes; zero lifts the default limit to the largest there is.
  if (control.kind == ControlKind::edit) SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(resources_.font(control.font)), FALSE);

  if (control.background)
    backgrounds_[index].reset(CreateSolidBrush(colourOf(*control.background)));
  if (!control.accessibleName.empty()) nameControl(child, control.accessibleName);
  return true;
}

void Window::showIcon() const {
  SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(resources_.icon()));
  SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(resources_.icon()));
}

// The window moved to a monitor with another scaling: it takes the place the system suggests,
// and its controls their places and fonts at the new DPI.
void Window::onDpiChanged(UINT dpi, const RECT& suggested) {
  // The controls keep the old fonts until they have the new ones; only then are the old released.
  const DpiResources old = std::exchange(resources_, DpiResources(description_, dpi));
  showIcon();
  SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const ControlDescription& control : description_.controls) {
    const HWND child = GetDlgItem(handle_, control.id);
    const RECT place = resources_.place(control);
    SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(resources_.font(control.font)), TRUE);
  }
}

void Window::onCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || lParam == 0) return;
  if (const auto index = controlIndex(reinterpret_cast<HWND>(lParam))) {
    if (description_.controls[*index].kind == ControlKind::button) click(*index);
  }
}

// Drawn as the colour policy says, in this window's brushes and the system's.
LRESULT Window::onControlColour(UINT message, HDC context, HWND control) {
  const auto index = controlIndex(control);
  if (!index) {
    return DefWindowProcW(handle_, message, reinterpret_cast<WPARAM>(context),
                          reinterpret_cast<LPARAM>(control));
  }
  ControlColours colours = controlColours(description_.controls[*index], highContrast_);
  if (std::holds_alternative<Rgb>(colours.background) && !backgrounds_[*index]) {
    // The system could not make the brush: the text over the button face, as without one.
    colours.background = SystemColour::buttonFace;
    colours.transparent = true;
  }
  if (colours.text) SetTextColor(context, colourOf(*colours.text));
  if (colours.transparent) {
    SetBkMode(context, TRANSPARENT);
  } else {
    SetBkColor(context, colourOf(colours.background));
  }
  if (std::holds_alternative<Rgb>(colours.background)) {
    return reinterpret_cast<LRESULT>(backgrounds_[*index].get());
  }
  return reinterpret_cast<LRESULT>(
      GetSysColorBrush(systemColourIndex(std::get<SystemColour>(colours.background))));
}

// The high-contrast mode or the system's colours changed: everything is painted anew with them.
void Window::followSystemColours() {
  highContrast_ = highContrastOn();
  RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Told as the system tells a top-level window that the mode was switched.
void Window::onSeamHighContrast(bool on) {
  seeHighContrastAs(on);
  SendMessageW(handle_, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
}

void Window::onActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    rememberFocus();
    return;
  }
  if (!modalWindowTakesActivation(handle_)) restoreFocus();
}

void Window::onClose() {
  // Disabled, the window lies under a modal window (the help window, a message box), and the
  // action that opened that one is still running for it: it stays, however the request came,
  // posted, sent or from the system menu. The user cannot reach it anyway.
  if (IsWindowEnabled(handle_) == FALSE) return;
  endModal(handle_);
  DestroyWindow(handle_);
}

// The system does its own clean-up first, then the object goes; the controls' names went with
// the controls. A modal window that goes without its close, at shutdown, gives the others their
// enabled states back here.
LRESULT Window::onNcDestroy(WPARAM wParam, LPARAM lParam) {
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  const LRESULT result = DefWindowProcW(handle_, WM_NCDESTROY, wParam, lParam);
  forgetModal(handle_);
  windowDestroyed(handle_);
  delete this;
  return result;
}

std::optional<std::size_t> Window::controlIndex(HWND control) const {
  if (control == nullptr || GetParent(control) != handle_) return std::nullopt;
  const int id = GetDlgCtrlID(control);
  for (std::size_t index = 0; index < description_.controls.size(); ++index) {
    if (description_.controls[index].id == id) return index;
  }
  return std::nullopt;
}

std::optional<std::size_t> Window::focusedControl() const {
  HWND focus = GetFocus();
  while (focus != nullptr && GetParent(focus) != handle_) focus = GetParent(focus);
  return controlIndex(focus);
}

void Window::focusControl(std::size_t index) const {
  SetFocus(GetDlgItem(handle_, description_.controls[index].id));
}

void Window::rememberFocus() {
  const HWND focus = GetFocus();
  if (focus != nullptr && IsChild(handle_, focus)) lastFocus_ = focus;
}

// Every route to an action ends here: a click, posted or sent, a command, Enter, an assistive
// program's default action. A disabled window lies under a modal window, which stays the only
// one: its controls, which the system leaves enabled, run nothing until it closes.
void Window::click(std::size_t index) {
  const Action action = description_.controls[index].onClick;
  if (action == nullptr || IsWindowEnabled(handle_) == FALSE) return;
  // An action may open a modal window, which disables this one and so takes its focus away
  // before it is deactivated: the focus to come back to is noted now.
  rememberFocus();
  action(*this);
}

}  // namespace varnolt
