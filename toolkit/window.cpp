#include "toolkit/window.h"

#include "toolkit/keyboard_rules.h"
#include "toolkit/toolkit.h"
#include "toolkit/win32_text.h"

namespace varnolt {
namespace {

constexpr wchar_t kWindowClass[] = L"VarnoltWindow";

// Posted when a window is activated while a modal window is open: the modal one takes over.
constexpr UINT kActivateModal = WM_APP + 1;

COLORREF colourOf(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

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
      return kChild | ES_LEFT | ES_AUTOHSCROLL | static_cast<DWORD>(control.readOnly ? ES_READONLY : 0);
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

}  // namespace

bool Window::registerClass(HINSTANCE instance, HICON icon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = icon;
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
  const int left = (GetSystemMetrics(SM_CXSCREEN) - description.width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - description.height) / 2;
  const HWND handle = CreateWindowExW(0, kWindowClass, toWide(description.caption).c_str(), style,
                                      left, top, description.width, description.height, owner,
                                      nullptr, toolkitInstance(), &pending);
  if (handle == nullptr) return nullptr;

  RECT outer{};
  GetWindowRect(handle, &outer);
  if (outer.right - outer.left != description.width || outer.bottom - outer.top != description.height) {
    SetWindowPos(handle, nullptr, left, top, description.width, description.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (description.onCreated != nullptr) description.onCreated(*window);
  return window;
}

Text Window::text(int controlId) const { return windowText(GetDlgItem(handle_, controlId)); }

void Window::setText(int controlId, TextView text) const {
  setWindowText(GetDlgItem(handle_, controlId), text);
}

bool Window::handleKey(WPARAM key) {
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

void Window::restoreOnClose(EnabledStates enabledStates) {
  enabledStates_ = std::move(enabledStates);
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
    windowCreated(*window);
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
  return window->onMessage(message, wParam, lParam);
}

LRESULT Window::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return onCreate() ? 0 : -1;
    case WM_COMMAND:
      onCommand(wParam, lParam);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return onControlColour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ACTIVATE:
      onActivate(wParam);
      return 0;
    case kActivateModal:
      onActivateModal();
      return 0;
    case WM_CLOSE:
      onClose();
      return 0;
    case WM_NCDESTROY:
      onNcDestroy();  // the object is gone from here on
      return 0;
    default:
      return DefWindowProcW(handle_, message, wParam, lParam);
  }
}

bool Window::onCreate() {
  SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon()));
  SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcon()));
  backgrounds_.resize(description_.controls.size());
  for (std::size_t index = 0; index < description_.controls.size(); ++index) {
    if (!createControl(index)) return false;
  }
  return true;
}

bool Window::createControl(std::size_t index) {
  const ControlDescription& control = description_.controls[index];
  const HWND child = CreateWindowExW(
      control.kind == ControlKind::edit ? WS_EX_CLIENTEDGE : 0, controlClass(control.kind),
      toWide(control.text).c_str(), controlStyle(control), control.left, control.top, control.width,
      control.height, handle_, childId(control.id), toolkitInstance(), nullptr);
  if (child == nullptr) return false;
  // Each control goes below the ones before it: the first in control order is on top.
  SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  // An address can run to megabytes; zero lifts the default limit to the largest there is.
  if (control.kind == ControlKind::edit) SendMessageW(child, EM_SETLIMITTEXT, 0, 0);

  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  if (control.font == ControlFont::song10) {
    if (!songFont_) {
      songFont_.reset(CreateFontW(-10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, toWide("宋体").c_str()));
    }
    if (songFont_) font = songFont_.get();
  }
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  if (control.background) backgrounds_[index].reset(CreateSolidBrush(colourOf(*control.background)));
  return true;
}

void Window::onCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || lParam == 0) return;
  if (const auto index = controlIndex(reinterpret_cast<HWND>(lParam))) {
    if (description_.controls[*index].kind == ControlKind::button) click(*index);
  }
}

// Labels are drawn transparently over the button face; edit boxes, read-only ones included,
// in their own text colour on their own background rather than the system's colours.
LRESULT Window::onControlColour(UINT message, HDC context, HWND control) {
  const auto index = controlIndex(control);
  if (!index) {
    return DefWindowProcW(handle_, message, reinterpret_cast<WPARAM>(context),
                          reinterpret_cast<LPARAM>(control));
  }
  const ControlDescription& description = description_.controls[*index];
  if (description.textColour) SetTextColor(context, colourOf(*description.textColour));
  if (description.background && backgrounds_[*index]) {
    SetBkColor(context, colourOf(*description.background));
    return reinterpret_cast<LRESULT>(backgrounds_[*index].get());
  }
  SetBkMode(context, TRANSPARENT);
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void Window::onActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    rememberFocus();
    return;
  }
  const Window* modal = modalWindow();
  if (modal != nullptr && modal != this) {
    PostMessageW(handle_, kActivateModal, 0, 0);
    return;
  }
  restoreFocus();
}

// The modal window may have closed since the activation was posted (it activates this window as
// it goes); then this window is simply active again.
void Window::onActivateModal() {
  if (const Window* modal = modalWindow()) {
    SetForegroundWindow(modal->handle_);
  } else if (GetActiveWindow() == handle_) {
    restoreFocus();
  }
}

void Window::onClose() {
  // Enabled again before this window goes, so that the system activates the one behind it.
  giveBackEnabledStates();
  DestroyWindow(handle_);
}

void Window::onNcDestroy() {
  giveBackEnabledStates();
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  const std::unique_ptr<Window> self(this);
  windowDestroyed(*this);
}

void Window::giveBackEnabledStates() {
  for (const auto& [window, enabled] : enabledStates_) EnableWindow(window, enabled ? TRUE : FALSE);
  enabledStates_.clear();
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

void Window::click(std::size_t index) {
  const Action action = description_.controls[index].onClick;
  if (action == nullptr) return;
  // An action may open a modal window, which disables this one and so takes its focus away
  // before it is deactivated: the focus to come back to is noted now.
  rememberFocus();
  action(*this);
}

}  // namespace varnolt
