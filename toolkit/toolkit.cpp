#include "toolkit/toolkit.h"

#include <objbase.h>

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/fatal_failure.h"
#include "toolkit/modal_scope.h"
#include "toolkit/test_seam.h"
#include "toolkit/unique_handle.h"
#include "toolkit/window.h"

namespace varnolt {
namespace {

constexpr wchar_t kHostClass[] = L"VarnoltHost";
constexpr std::string_view kCannotCreateWindow = "无法创建窗口，Varnolt 无法继续运行。";
constexpr std::string_view kCannotTakeMessages = "无法接收窗口消息，Varnolt 无法继续运行。";

struct Toolkit {
  HINSTANCE instance = nullptr;
  // Owns modal windows, so that they get no task bar button; never shown, never counted.
  UniqueWindow host;
  std::vector<Window*> windows;  // the program's live windows
  std::vector<Window*> modals;   // the open modal windows, the innermost last
  bool loopRunning = false;
  bool failNextMessage = false;  // a test seam's
  // For the shell and the controls' names; false where it could not start: the controls then
  // keep the system's names.
  bool com = false;
};

Toolkit toolkit;

// GetMessageW's -1 is a failure of the call, not the quit message: the same call would fail
// again at once, and ending as though the user had quit would report a success, with a code the
// message never carried. It is fatal. False once the quit message is taken, its code in wParam.
bool takeMessage(MSG& message) {
  const BOOL taken = std::exchange(toolkit.failNextMessage, false)
                         ? -1
                         : GetMessageW(&message, nullptr, 0, 0);
  if (taken == -1) fatalFailure(kCannotTakeMessages);
  return taken != 0;
}

bool translateKeyboard(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  Window* window = liveWindow(GetAncestor(message.hwnd, GA_ROOT));
  return window != nullptr && window->handleKey(message.wParam);
}

void dispatch(const MSG& message) {
  if (kTestSeamMessageLoopFailure != 0 && message.message == kTestSeamMessageLoopFailure) {
    toolkit.failNextMessage = true;
    return;
  }
  if (translateKeyboard(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

Window& createOrFail(const WindowDescription& description, HWND owner, DWORD style) {
  Window* window = testSeamTripped(kSeamFailWindow)
                       ? nullptr
                       : Window::create(description, owner, style);
  if (window == nullptr) fatalFailure(kCannotCreateWindow);
  return *window;
}

// Made when the first modal window opens rather than at start-up, which it would only delay.
HWND hostWindow() {
  if (!toolkit.host) {
    toolkit.host.reset(CreateWindowExW(0, kHostClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                       toolkit.instance, nullptr));
    if (!toolkit.host) fatalFailure(kCannotCreateWindow);
  }
  return toolkit.host.get();
}

void showActive(Window& window) {
  ShowWindow(window.handle(), SW_SHOWNORMAL);
  SetForegroundWindow(window.handle());
  window.restoreFocus();
}

}  // namespace

void initialiseToolkit(HINSTANCE instance) {
  std::set_new_handler(outOfMemory);
  toolkit.instance = instance;
  // Once, on this thread, before any window: the shell asks for it before ShellExecute, as what
  // it calls may be a COM object, and an assistive client's request for a control's name comes
  // as a message sent from another process, which is no place to start it.
  toolkit.com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));

  WNDCLASSEXW hostClass{};
  hostClass.cbSize = sizeof hostClass;
  hostClass.lpfnWndProc = DefWindowProcW;
  hostClass.hInstance = instance;
  hostClass.lpszClassName = kHostClass;
  if (!Window::registerClass(instance) || RegisterClassExW(&hostClass) == 0) {
    fatalFailure("无法注册窗口类，Varnolt 无法继续运行。");
  }
}

Window& showWindow(const WindowDescription& description) {
  Window& window = createOrFail(description, nullptr, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);
  showActive(window);
  return window;
}

void showModal(const WindowDescription& description) {
  Window& window = createOrFail(description, hostWindow(), WS_POPUP | WS_CAPTION | WS_SYSMENU);
  std::vector<HWND> others;
  for (const Window* other : toolkit.windows) {
    if (other != &window) others.push_back(other->handle());
  }
  window.holdModalScope(ModalScope(others));

  toolkit.modals.push_back(&window);
  showActive(window);
  // Until the window is destroyed, which takes it off the list: nothing after the loop touches
  // it, as it may be gone.
  const Window* const modal = &window;
  MSG message{};
  while (std::ranges::find(toolkit.modals, modal) != toolkit.modals.end()) {
    if (!takeMessage(message)) {
      // The quit message belongs to the main loop: handed on with its code. The window stays
      // modal until the shutdown destroys it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    dispatch(message);
  }
}

int runEventLoop() {
  toolkit.loopRunning = true;
  MSG message{};
  while (takeMessage(message)) dispatch(message);
  toolkit.loopRunning = false;
  return static_cast<int>(message.wParam);
}

void destroyRemainingWindows() {
  while (!toolkit.windows.empty()) DestroyWindow(toolkit.windows.back()->handle());
}

void releaseToolkit() {
  toolkit.host.reset();
  UnregisterClassW(kHostClass, toolkit.instance);
  Window::unregisterClass(toolkit.instance);
  if (std::exchange(toolkit.com, false)) CoUninitialize();
}

HINSTANCE toolkitInstance() { return toolkit.instance; }

void windowCreated(Window& window) { toolkit.windows.push_back(&window); }

void windowDestroyed(Window& window) {
  std::erase(toolkit.windows, &window);
  std::erase(toolkit.modals, &window);
  if (toolkit.windows.empty() && toolkit.loopRunning) PostQuitMessage(0);
}

Window* liveWindow(HWND handle) {
  const auto found = std::ranges::find(toolkit.windows, handle, &Window::handle);
  return found == toolkit.windows.end() ? nullptr : *found;
}

Window* modalWindow() { return toolkit.modals.empty() ? nullptr : toolkit.modals.back(); }

bool comOnThisThread() { return toolkit.com; }

}  // namespace varnolt
