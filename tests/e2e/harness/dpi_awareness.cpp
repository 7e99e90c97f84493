/*
 * Turns DPI awareness contexts into words, for one given and for the two that a per-monitor v2
 * request can lead to: one asked of the system, one read from a probe window.
 */
#include "harness/dpi_awareness.h"

namespace varnolt::e2e {

std::string dpiAwarenessName(DPI_AWARENESS_CONTEXT context) {
  if (context == nullptr) return "none";
  struct Named {
    DPI_AWARENESS_CONTEXT context;
    const char* name;
  };
  static const Named kNames[]{{DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, "per-monitor v2"},
                              {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, "per-monitor"},
                              {DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, "system"},
                              {DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED, "unaware, GDI-scaled"},
                              {DPI_AWARENESS_CONTEXT_UNAWARE, "unaware"}};
  for (const Named& named : kNames) {
    // A context is an opaque handle whose value may differ from the constant meaning the same, so
    // == would miss matches.
    if (AreDpiAwarenessContextsEqual(context, named.context)) return named.name;
  }
  return "unknown";
}

std::string perMonitorV2AwarenessName() {
  return IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ? "per-monitor v2"
                                                                                : "per-monitor";
}

std::string perMonitorV2WindowAwarenessName() {
  const DPI_AWARENESS_CONTEXT before =
      SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  // Any window will do; a message-only one never shows.
  const HWND window =
      CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  // Read while the window still exists; had its creation failed, the null context would give
  // "none".
  std::string name = dpiAwarenessName(GetWindowDpiAwarenessContext(window));
  if (window != nullptr) DestroyWindow(window);
  // Null means the switch was refused and the thread kept its awareness, so there is nothing to
  // restore.
  if (before != nullptr) SetThreadDpiAwarenessContext(before);
  return name;
}

}  // namespace varnolt::e2e
