#include "toolkit/window.h"

#include <algorithm>

#include "toolkit/high_contrast.h"
#include "toolkit/keyboard_rules.h"
#include "toolkit/test_seam.h"
#include "toolkit/toolkit.h"
#include "toolkit/win32_text.h"

namespace varnolt {
namespace {

constexpr wchar_t kWindowClass[] = L"VarnoltWindow";
constexpr int kProgramIconId = 1;
constexpr int kProgramIconSize = 48;  // its one image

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

// Where a window of this extent stands centred on the primary screen, along one axis.
int centred(int extent, int screenMetric) { return (GetSystemMetrics(screenMetric) - extent) / 2; }

bool usesFont(const WindowDescription& description, ControlFont font) {
  for (const ControlDescription& control : description.controls) {
    if (control.font == font) return true;
  }
  return false;
}

// The default GUI font is made for the system's DPI: at another one, the same face at the
// height that DPI gives it. Null where the system's own is right.
HFONT defaultGuiFontAt(UINT dpi) {
  if (dpi == systemDpi()) return nullptr;
  LOGFONTW font{};
  if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) != sizeof font) return nullptr;
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(systemDpi()));
  font.lfWidth = 0;
  return CreateFontIndirectW(&font);
}

// "宋体" with a character height of 10 pixels at 96 DPI.
HFONT songFontAt(UINT dpi) {
  return CreateFontW(-scaled(10, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, toWide("宋体").c_str());
}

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
  const SIZE size96{description.width, description.height};
  // Sized for the primary monitor, where it is created; corrected below should the window
  // have another DPI.
  SIZE outer = scaledOuterSize(size96, style, 0, systemDpi());
  const HWND handle = CreateWindowExW(0, kWindowClass, toWide(description.caption).c_str(), style,
                                      centred(outer.cx, SM_CXSCREEN), centred(outer.cy, SM_CYSCREEN),
                                      outer.cx, outer.cy, owner, nullptr, toolkitInstance(), &pending);
  if (handle == nullptr) return nullptr;

  outer = scaledOuterSize(size96, style, 0, window->dpi_);
  RECT actual{};
  GetWindowRect(handle, &actual);
  if (actual.right - actual.left != outer.cx || actual.bottom - actual.top != outer.cy) {
    SetWindowPos(handle, nullptr, centred(outer.cx, SM_CXSCREEN), centred(outer.cy, SM_CYSCREEN),
                 outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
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
      return onGetDpiScaledSize(static_cast<UINT>(wParam), *reinterpret_cast<SIZE*>(lParam));
    case WM_COMMAND:
      onCommand(wParam, lParam);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return onControlColour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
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
      onActivateModal();
      return 0;
    case WM_CLOSE:
      onClose();
      return 0;
    case WM_DESTROY:
      onDestroy();
      return 0;
    case WM_NCDESTROY:
      onNcDestroy();  // the object is gone from here on
      return 0;
    default:
      return DefWindowProcW(handle_, message, wParam, lParam);
  }
}

bool Window::onCreate() {
  takeDpi(windowDpi(handle_));
  highContrast_ = highContrastOn();
  backgrounds_.resize(description_.controls.size());
  for (std::size_t index = 0; index < description_.controls.size(); ++index) {
    if (!createControl(index)) return false;
  }
  return true;
}

bool Window::createControl(std::size_t index) {
  const ControlDescription& control = description_.controls[index];
  const RECT place = controlRect(control);
  const HWND child = CreateWindowExW(
      control.kind == ControlKind::edit ? WS_EX_CLIENTEDGE : 0, controlClass(control.kind),
      toWide(control.text).c_str(), controlStyle(control), place.left, place.top,
      place.right - place.left, place.bottom - place.top, handle_, childId(control.id),
      toolkitInstance(), nullptr);
  if (child == nullptr) return false;
  // The system links a new child below its siblings, so the first control in control order is
  // on top without moving any.

  // An address can run to megabytes; zero lifts the default limit to the largest there is.
  if (control.kind == ControlKind::edit) SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont(control)), FALSE);

  if (control.background) backgrounds_[index].reset(CreateSolidBrush(colourOf(*control.background)));
  if (!control.accessibleName.empty()) {
    accessibleNames_.push_back(std::make_unique<AccessibleName>(child, control.accessibleName));
  }
  return true;
}

RECT Window::controlRect(const ControlDescription& control) const {
  const int left = scaled(control.left, dpi_);
  const int top = scaled(control.top, dpi_);
  return {left, top, left + scaled(control.width, dpi_), top + scaled(control.height, dpi_)};
}

HFONT Window::controlFont(const ControlDescription& control) const {
  if (control.font == ControlFont::song10 && songFont_) return songFont_.get();
  if (guiFont_) return guiFont_.get();
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void Window::takeDpi(UINT dpi) {
  dpi_ = dpi;
  songFont_.reset(usesFont(description_, ControlFont::song10) ? songFontAt(dpi) : nullptr);
  guiFont_.reset(defaultGuiFontAt(dpi));
  // The image itself, as large and as small icon, wherever the system draws no icon larger:
  // the system scales it down sharply. Only where its large icon is larger is the image loaded
  // at that size.
  const int iconSize = std::max(kProgramIconSize, systemMetricAt(SM_CXICON, dpi));
  icon_.reset(static_cast<HICON>(LoadImageW(toolkitInstance(), MAKEINTRESOURCEW(kProgramIconId),
                                            IMAGE_ICON, iconSize, iconSize, LR_DEFAULTCOLOR)));
  SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.get()));
  SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.get()));
}

// The window moved to a monitor with another scaling: it takes the place the system suggests,
// and its controls their places and fonts at the new DPI.
void Window::onDpiChanged(UINT dpi, const RECT& suggested) {
  // The controls keep the old fonts until they have the new ones; only then are the old released.
  UniqueFont oldSong = std::move(songFont_);
  UniqueFont oldGui = std::move(guiFont_);
  UniqueIcon oldIcon = std::move(icon_);
  takeDpi(dpi);
  SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const ControlDescription& control : description_.controls) {
    const HWND child = GetDlgItem(handle_, control.id);
    const RECT place = controlRect(control);
    SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont(control)), TRUE);
  }
}

// Asked before a change of DPI: the outer size the window will take there, so that the
// suggested rectangle is exactly the scaled window.
bool Window::onGetDpiScaledSize(UINT dpi, SIZE& size) const {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE));
  size = scaledOuterSize({description_.width, description_.height}, style, exStyle, dpi);
  return true;
}

void Window::onCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || lParam == 0) return;
  if (const auto index = controlIndex(reinterpret_cast<HWND>(lParam))) {
    if (description_.controls[*index].kind == ControlKind::button) click(*index);
  }
}

// Labels are drawn transparently over the button face; edit boxes, read-only ones included,
// in their own text colour on their own background rather than the system's colours. In high
// contrast the system's colours win: a box in the window colours, a label in the button text
// colour.
LRESULT Window::onControlColour(UINT message, HDC context, HWND control) {
  const auto index = controlIndex(control);
  if (!index) {
    return DefWindowProcW(handle_, message, reinterpret_cast<WPARAM>(context),
                          reinterpret_cast<LPARAM>(control));
  }
  const ControlDescription& description = description_.controls[*index];
  if (highContrast_ && description.kind == ControlKind::edit) {
    SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(context, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  if (highContrast_) {
    SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(context, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  if (description.textColour) SetTextColor(context, colourOf(*description.textColour));
  if (description.background && backgrounds_[*index]) {
    SetBkColor(context, colourOf(*description.background));
    return reinterpret_cast<LRESULT>(backgrounds_[*index].get());
  }
  SetBkMode(context, TRANSPARENT);
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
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

// The controls' names are taken back while the controls still exist: they go before this
// window's WM_NCDESTROY.
void Window::onDestroy() { accessibleNames_.clear(); }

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
