// The moment a started program's window shows. The platform announces each window's making to
// assistive programs (EVENT_OBJECT_CREATE; Wine announces no showing), so nothing is looked at
// while the program loads; from the making of its first top-level window on, the few windows it
// has made are looked at every millisecond until one is visible. Each sighting says how late it
// can be: the time since the last look that found none visible.
#pragma once

#include <windows.h>

#include <optional>

#include "toolkit/unique_handle.h"

namespace footprint {

struct ShownWindow {
  HWND window;
  double shownMs;  // the look that found it visible had ended by then (footprint::nowMs())
  // The look before, which found none visible, had begun by then; none when the first look at
  // the window found it visible already.
  std::optional<double> notYetMs;
};

// Hears, from its making on, of every top-level window any process makes. The announcements
// come as messages to the thread that made it, which handles them while it waits; one per
// thread.
class ShownWindows {
 public:
  ShownWindows();  // throws std::runtime_error when the platform will not announce them
  ShownWindows(const ShownWindows&) = delete;
  ShownWindows& operator=(const ShownWindows&) = delete;
  ~ShownWindows();

  // Forgets the windows heard of so far, before the next launch.
  void forget();
  // The first top-level window of `processId` seen visible, waiting for it up to `timeoutMs`;
  // none when the time passes or `process` ends first.
  std::optional<ShownWindow> waitFor(DWORD processId, HANDLE process, DWORD timeoutMs);

 private:
  varnolt::UniqueHandle<HWINEVENTHOOK, UnhookWinEvent> hook_;
};

}  // namespace footprint
