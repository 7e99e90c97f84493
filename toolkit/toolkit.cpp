#include "toolkit/toolkit.h"

#include <new>
#include <ranges>
#include <string_view>
#include <vector>

#include "toolkit/com_apartment.h"
#include "toolkit/fatal_failure.h"
#include "toolkit/instance.h"
#include "toolkit/modal.h"
#include "toolkit/test_seam.h"
#include "toolkit/window.h"
#include "toolkit/window_registry.h"

namespace varnolt {
namespace {

Window& createOrFail(const WindowDescription& description, HWND owner, DWORD style) {
  Window* window =
      testSeamTripped(kSeamFailWindow) ? nullptr : Window::create(description, owner, style);
  if (window == nullptr) fatalFailure("无法创建窗口，Varnolt 无法继续运行。");
  return *window;
}

void showActive(Window& window) {
  ShowWindow(window.handle(), SW_SHOWNORMAL);
  SetForegroundWindow(window.handle());
  window.restoreFocus();
}

}  // namespace

void initialiseToolkit(HINSTANCE instance) {
  std::set_new_handler(outOfMemory);
  setToolkitInstance(instance);
  startCom();
  if (!Window::registerClass(instance)) fatalFailure("无法注册窗口类，Varnolt 无法继续运行。");
}

void showWindow(const WindowDescription& description) {
  showActive(createOrFail(description, nullptr, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU));
}

void showModal(const WindowDescription& description) {
  Window& window = createOrFail(description, modalOwner(), WS_POPUP | WS_CAPTION | WS_SYSMENU);
  const HWND handle = window.handle();
  beginModal(handle);
  showActive(window);
  runModalLoop(handle);  // the window, and its object, may be gone after this
}

// The newest first: a modal window before the windows it disabled.
void destroyRemainingWindows() {
  const std::vector<HWND> windows = programWindows();
  for (HWND window : std::views::reverse(windows)) DestroyWindow(window);
}

void releaseToolkit() {
  releaseModalOwner();
  Window::unregisterClass(toolkitInstance());
  endCom();
}

}  // namespace varnolt
