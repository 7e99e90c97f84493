// DPI awareness as the system reports it, of this process's threads and of any process's windows.
#pragma once

#include <windows.h>

#include <string>

namespace varnolt::e2e {

// A DPI awareness context in words: "per-monitor v2", "per-monitor", "system", "unaware",
// "unaware, GDI-scaled"; "none" for null. GetWindowDpiAwarenessContext gives a window's, of any
// process: the one its thread had when it was made.
std::string dpiAwarenessName(DPI_AWARENESS_CONTEXT context);
// The name above of the awareness that a program gets which declares per-monitor v2: that, or
// "per-monitor" where the system has no version 2. That is Wine 8's fault: it knows no
// per-monitor v2 context (IsValidDpiAwarenessContext refuses it) and makes every process
// per-monitor aware, version 1; Windows 10 1703 and Wine 10 know it.
std::string perMonitorV2AwarenessName();
// The name above of the context that the system gives a window made by this thread when the
// thread is per-monitor v2 aware: that again on Windows. Wine 8 gives per-monitor, as above;
// Wine 10 per-monitor too, its fault: a window keeps its thread's awareness but not its version.
std::string perMonitorV2WindowAwarenessName();

}  // namespace varnolt::e2e
