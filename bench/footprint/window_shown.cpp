#include "window_shown.h"

#include <stdexcept>
#include <vector>

#include "clock.h"

namespace footprint {
namespace {

constexpr DWORD kLookEveryMs = 1;

struct Made {
  DWORD processId;
  HWND window;
};

// The hook's procedure has no context of its own, so what it hears lives here.
std::vector<Made> made;
bool watching = false;

void CALLBACK onCreate(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (window == nullptr || object != OBJID_WINDOW || child != CHILDID_SELF) return;
  // Controls are made before their window is shown; only a window of the desktop counts.
  if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return;
  DWORD processId = 0;
  if (GetWindowThreadProcessId(window, &processId) == 0) return;
  made.push_back({processId, window});
}

// Runs the hook's procedure for every announcement that has arrived.
void handleMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

ShownWindows::ShownWindows() {
  if (watching) throw std::logic_error("one watch for shown windows per thread");
  // Out of context: the announcements are queued to this thread, so no program waits for it.
  hook_.reset(SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, onCreate, 0, 0,
                              WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
  if (!hook_) throw std::runtime_error("cannot hear of new windows (SetWinEventHook failed)");
  watching = true;
}

ShownWindows::~ShownWindows() {
  hook_.reset();
  made.clear();
  watching = false;
}

void ShownWindows::forget() {
  handleMessages();
  made.clear();
}

std::optional<ShownWindow> ShownWindows::waitFor(DWORD processId, HANDLE process, DWORD timeoutMs) {
  const double deadlineMs = nowMs() + timeoutMs;
  std::optional<double> notYetMs;
  for (;;) {
    handleMessages();
    const double lookedAtMs = nowMs();
    bool anyMade = false;
    for (const Made& window : made) {
      if (window.processId != processId) continue;
      anyMade = true;
      if (IsWindowVisible(window.window)) return ShownWindow{window.window, nowMs(), notYetMs};
    }
    if (anyMade) notYetMs = lookedAtMs;
    const double leftMs = deadlineMs - nowMs();
    if (leftMs <= 0) return std::nullopt;
    if (anyMade) {
      // A plain sleep keeps to the millisecond under Wine, where a timed wait for messages
      // overshoots by one or two.
      Sleep(kLookEveryMs);
      if (WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return std::nullopt;
      continue;
    }
    // Until the first window is made, only an announcement (or the end) wakes this thread.
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &process, static_cast<DWORD>(leftMs) + 1,
                                                   QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_FAILED || woke == WAIT_OBJECT_0) return std::nullopt;
  }
}

}  // namespace footprint
