#include "toolkit/event_loop.h"

#include <string_view>
#include <utility>

#include "toolkit/fatal_failure.h"
#include "toolkit/test_seam.h"
#include "toolkit/window_registry.h"

namespace varnolt {
namespace {

constexpr std::string_view kCannotTakeMessages = "无法接收窗口消息，Varnolt 无法继续运行。";

bool failNextMessage = false;  // a test seam's

bool takenByWindow(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const HWND window = GetAncestor(message.hwnd, GA_ROOT);
  return isProgramWindow(window) &&
         SendMessageW(window, kKeyAheadOfControls, message.wParam, 0) != FALSE;
}

}  // namespace

// GetMessageW's -1 is a failure of the call, not the quit message: the same call would fail
// again at once, and ending as though the user had quit would report a success, with a code the
// message never carried.
bool takeMessage(MSG& message) {
  const BOOL taken =
      std::exchange(failNextMessage, false) ? -1 : GetMessageW(&message, nullptr, 0, 0);
  if (taken == -1) fatalFailure(kCannotTakeMessages);
  return taken != 0;
}

void dispatch(const MSG& message) {
  if (kTestSeamMessageLoopFailure != 0 && message.message == kTestSeamMessageLoopFailure) {
    failNextMessage = true;
    return;
  }
  if (takenByWindow(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int runEventLoop() {
  quitWhenNoWindowIsLeft(true);
  MSG message{};
  while (takeMessage(message)) dispatch(message);
  quitWhenNoWindowIsLeft(false);
  return static_cast<int>(message.wParam);
}

}  // namespace varnolt
