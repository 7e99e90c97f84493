#include "toolkit/toolkit.h"

#include <objbase.h>

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/exit_routine.h"
#include "toolkit/modal_scope.h"
#include "toolkit/test_seam.h"
#include "toolkit/unique_handle.h"
#include "toolkit/win32_text.h"
#include "toolkit/window.h"

#ifdef VARNOLT_COVERAGE
// gcov's own: writes the counters, which a process ended by ExitProcess never does at exit.
extern "C" void __gcov_dump();
#endif

namespace varnolt {
namespace {

constexpr wchar_t kHostClass[] = L"VarnoltHost";
constexpr std::string_view kCannotCreateWindow = "无法创建窗口，Varnolt 无法继续运行。";

struct Toolkit {
  HINSTANCE instance = nullptr;
  // Owns modal windows, so that they get no task bar button; never shown, never counted.
  UniqueWindow host;
  std::vector<Window*> windows;  // the program's live windows
  Window* modal = nullptr;
  bool loopRunning = false;
  // COM on this thread, for the controls' names: none until an assistive client first asks for
  // one; false where it could not start, and the controls then keep the system's names.
  std::optional<bool> com;
};

Toolkit toolkit;

[[noreturn]] void outOfMemory() { fatalFailure("内存不足，Varnolt 无法继续运行。"); }

Window* programWindow(HWND handle) {
  const auto found = std::find_if(toolkit.windows.begin(), toolkit.windows.end(),
                                  [handle](const Window* window) { return window->handle() == handle; });
  return found == toolkit.windows.end() ? nullptr : *found;
}

bool translateKeyboard(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  Window* window = programWindow(GetAncestor(message.hwnd, GA_ROOT));
  return window != nullptr && window->handleKey(message.wParam);
}

void dispatch(const MSG& message) {
  if (translateKeyboard(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

Window& createOrFail(const WindowDescription& description, HWND owner, DWORD style) {
  Window* window = testSeamTripped("VARNOLT_SEAM_FAIL_WINDOW")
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

  Window* const outer = std::exchange(toolkit.modal, &window);
  showActive(window);
  MSG message{};
  while (toolkit.modal == &window) {  // cleared when the window is destroyed
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      // The quit message belongs to the main loop: hand it on.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    dispatch(message);
  }
  toolkit.modal = outer;
}

int runEventLoop() {
  toolkit.loopRunning = true;
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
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
  if (std::exchange(toolkit.com, std::nullopt) == true) CoUninitialize();
}

void fatalFailure(TextView message) {
  clearExitRoutine();
  // Converted on the stack: this may run because memory is exhausted.
  std::array<wchar_t, 256> text{};
  toWideInto(message, text);
  MessageBoxW(nullptr, text.data(), L"Varnolt", MB_OK | MB_ICONERROR | MB_TASKMODAL);
#ifdef VARNOLT_COVERAGE
  __gcov_dump();
#endif
  ExitProcess(static_cast<UINT>(-1));
}

HINSTANCE toolkitInstance() { return toolkit.instance; }

void windowCreated(Window& window) { toolkit.windows.push_back(&window); }

void windowDestroyed(Window& window) {
  std::erase(toolkit.windows, &window);
  if (toolkit.modal == &window) toolkit.modal = nullptr;
  if (toolkit.windows.empty() && toolkit.loopRunning) PostQuitMessage(0);
}

Window* modalWindow() { return toolkit.modal; }

bool comOnThisThread() {
  if (!toolkit.com) toolkit.com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  return *toolkit.com;
}

}  // namespace varnolt
