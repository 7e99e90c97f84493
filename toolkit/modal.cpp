#include "toolkit/modal.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/event_loop.h"
#include "toolkit/fatal_failure.h"
#include "toolkit/instance.h"
#include "toolkit/unique_handle.h"
#include "toolkit/window_registry.h"

namespace varnolt {
namespace {

constexpr wchar_t kOwnerClass[] = L"VarnoltHost";

// The program's other windows, disabled while a modal window lives. The scope gives each the
// enabled state it had back once, when the modal window closes or at the latest when it goes.
class ModalScope {
 public:
  ModalScope() = default;  // for a message box, whose windows the system disables itself
  explicit ModalScope(HWND modal) {
    const HWND active = GetActiveWindow();
    for (const HWND other : programWindows()) {
      if (other == modal) continue;
      enabledStates_.emplace_back(other, IsWindowEnabled(other) != FALSE);
      if (other == active) wasActive_ = other;
      EnableWindow(other, FALSE);  // one disabled already stays so when the scope ends
    }
  }
  ModalScope(ModalScope&& other) noexcept
      : enabledStates_(std::exchange(other.enabledStates_, {})),
        wasActive_(std::exchange(other.wasActive_, nullptr)) {}
  ModalScope& operator=(ModalScope&& other) noexcept {
    if (this != &other) {
      end();
      enabledStates_ = std::exchange(other.enabledStates_, {});
      wasActive_ = std::exchange(other.wasActive_, nullptr);
    }
    return *this;
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope() { end(); }

  // Gives the windows their enabled states back; later calls do nothing.
  void end() {
    wasActive_ = nullptr;
    for (const auto& [window, enabled] : std::exchange(enabledStates_, {})) {
      EnableWindow(window, enabled ? TRUE : FALSE);
    }
  }

  // For a modal window that closes while it is active: ends the scope and activates the window
  // that was active when it began, if that still exists. Within this thread only: a modal window
  // closed while another program is in front does not take the foreground back for the program.
  void endHandingBackActivation() {
    const HWND wasActive = wasActive_;
    end();
    if (wasActive != nullptr && isProgramWindow(wasActive)) SetActiveWindow(wasActive);
  }

 private:
  std::vector<std::pair<HWND, bool>> enabledStates_;
  HWND wasActive_ = nullptr;
};

struct Modal {
  HWND window;  // null for a message box, which the system makes and names no handle of
  ModalScope scope;
};

UniqueWindow owner;
std::vector<Modal> modals;  // the open modal windows, the innermost last

// Keeps the first shown, enabled window that is not the program's own, and stops there.
BOOL CALLBACK keepMessageBox(HWND window, LPARAM result) {
  if (!IsWindowVisible(window) || !IsWindowEnabled(window) || isProgramWindow(window)) return TRUE;
  *reinterpret_cast<HWND*>(result) = window;
  return FALSE;
}

// The box that a task-modal message box shows: the one window of the thread that it leaves
// enabled, other than the program's own. Null until it shows.
HWND messageBoxWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), keepMessageBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND innermostModal() {
  if (modals.empty()) return nullptr;
  const HWND window = modals.back().window;
  return window != nullptr ? window : messageBoxWindow();
}

Modal* modalOf(HWND window) {
  const auto found = std::ranges::find(modals, window, &Modal::window);
  return found == modals.end() ? nullptr : &*found;
}

// Nobody sees the owner, so a close request comes only from another program, as a tool that
// closes every window of a process sends it: refused, as the modal windows it owns and the ones
// to come need it.
LRESULT CALLBACK ownerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND modalOwner() {
  if (!owner) {
    WNDCLASSEXW ownerClass{};
    ownerClass.cbSize = sizeof ownerClass;
    ownerClass.lpfnWndProc = ownerProcedure;
    ownerClass.hInstance = toolkitInstance();
    ownerClass.lpszClassName = kOwnerClass;
    if (RegisterClassExW(&ownerClass) != 0) {
      owner.reset(CreateWindowExW(0, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  toolkitInstance(), nullptr));
    }
    if (!owner) fatalFailure("无法创建窗口，Varnolt 无法继续运行。");
  }
  return owner.get();
}

void releaseModalOwner() {
  if (!owner) return;
  owner.reset();
  UnregisterClassW(kOwnerClass, toolkitInstance());
}

void beginModal(HWND window) { modals.push_back({window, ModalScope(window)}); }

MessageBoxScope::MessageBoxScope() { modals.push_back({nullptr, ModalScope()}); }

MessageBoxScope::~MessageBoxScope() {
  const auto box = std::ranges::find(modals, nullptr, &Modal::window);
  if (box != modals.end()) modals.erase(box);
}

void runModalLoop(HWND window) {
  MSG message{};
  while (modalOf(window) != nullptr) {  // until the window's destruction forgets it
    if (!takeMessage(message)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    dispatch(message);
  }
}

bool modalWindowTakesActivation(HWND window) {
  if (modals.empty() || modals.back().window == window) return false;
  PostMessageW(window, kActivateModal, 0, 0);
  return true;
}

// The modal window may have closed since the activation was posted: it activates the window it
// hands back to as it goes.
bool activateModalWindowOver(HWND window) {
  const HWND modal = innermostModal();
  if (modal == nullptr || modal == window) return false;
  SetForegroundWindow(modal);
  return true;
}

// Enabled again, and active again when this window is, before the modal window goes: then its
// going activates nothing else.
void endModal(HWND window) {
  Modal* const modal = modalOf(window);
  if (modal == nullptr) return;
  if (GetActiveWindow() == window) {
    modal->scope.endHandingBackActivation();
  } else {
    modal->scope.end();
  }
}

void forgetModal(HWND window) {
  std::erase_if(modals, [window](const Modal& modal) { return modal.window == window; });
}

}  // namespace varnolt
