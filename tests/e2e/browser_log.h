// The browser log: the stand-in browser of the Wine prefix appends a line for each address the
// program asks the shell to open.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "harness/waiting.h"

namespace varnolt::e2e {

size_t browserLineCount();
// The browser-log lines after the first `before`, as they are now.
std::vector<std::string> browserLinesAfter(size_t before);
// Waits until the browser log holds more than `lines` lines (an opening asked for just
// before); returns how long it waited.
Milliseconds waitForBrowserLineAfter(size_t lines);
// The browser-log lines after `before`, read once no further line has come for as long as the
// slowest of them took to come (`slowest`), and never less than 1.5 s (stretched).
std::vector<std::string> browserLinesAfterWatch(size_t before, Milliseconds slowest);
// Both, for one opening: waits for one new line after `before` lines, watches for a second,
// and returns the new lines.
std::vector<std::string> newBrowserLines(size_t before);

}  // namespace varnolt::e2e
