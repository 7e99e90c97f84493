#include "browser_log.h"

#include <windows.h>

#include <algorithm>

#include "harness/files.h"
#include "run_settings.h"

namespace varnolt::e2e {

size_t browserLineCount() { return readLines(browserLogPath()).size(); }

std::vector<std::string> browserLinesAfter(size_t before) {
  const std::vector<std::string> lines = readLines(browserLogPath());
  if (lines.size() <= before) return {};
  return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
}

Milliseconds waitForBrowserLineAfter(size_t lines) {
  const ULONGLONG asked = GetTickCount64();
  waitUntil([&] { return browserLineCount() > lines; }, 15000);
  return static_cast<Milliseconds>(GetTickCount64() - asked);
}

std::vector<std::string> browserLinesAfterWatch(size_t before, Milliseconds slowest) {
  // No further line may come. One more start of the browser would take about as long as the
  // slowest one did, so the watch lasts that long, and never less than the 1.5 s (stretched)
  // that have always been enough for it to show.
  const size_t seen = browserLineCount();
  waitUntil([&] { return browserLineCount() > seen; },
            std::max<Milliseconds>(1500, slowest / stretched(1)));
  return browserLinesAfter(before);
}

std::vector<std::string> newBrowserLines(size_t before) {
  return browserLinesAfterWatch(before, waitForBrowserLineAfter(before));
}

}  // namespace varnolt::e2e
