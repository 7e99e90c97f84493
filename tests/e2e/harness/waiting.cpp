#include "harness/waiting.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "harness/environment.h"

namespace varnolt::e2e {

Milliseconds stretched(Milliseconds time) {
  static const Milliseconds factor = [] {
    const std::wstring value = environmentVariable(L"VARNOLT_E2E_WAIT_SCALE");
    const unsigned long parsed = value.empty() ? 1UL : std::wcstoul(value.c_str(), nullptr, 10);
    return parsed == 0 ? Milliseconds{1} : static_cast<Milliseconds>(parsed);
  }();
  return time * factor;
}

bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout,
               Milliseconds interval) {
  const ULONGLONG deadline = GetTickCount64() + stretched(timeout);
  // Each look asks the program and Wine's server too, which share the processors with the
  // program: on a machine that runs everything many times slower, looks at the first pace
  // would take much of its time. So the pause doubles from `interval` up to the default
  // interval stretched: what comes at once is seen at once, and a long wait looks less often.
  const Milliseconds longestPause = std::max(interval, stretched(kDefaultPollInterval));
  Milliseconds pause = interval;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    // Keep this thread's queue served: a window of ours may own the clipboard.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(pause);
    pause = std::min(pause * 2, longestPause);
  }
}

}  // namespace varnolt::e2e
