/*
 * Creation appends to one shared list and destruction erases from it, then checks the quit flag.
 */
#include "toolkit/window_registry.h"

#include <algorithm>

namespace varnolt {
namespace {

std::vector<HWND> windows;
bool quitWhenEmpty = false;

}  // namespace

void windowCreated(HWND window) { windows.push_back(window); }

void windowDestroyed(HWND window) {
  std::erase(windows, window);
  if (windows.empty() && quitWhenEmpty) PostQuitMessage(0);
}

bool isProgramWindow(HWND window) { return std::ranges::find(windows, window) != windows.end(); }

// A copy, so windows destroyed while a caller loops over it don't invalidate the loop.
std::vector<HWND> programWindows() { return windows; }

// Posts nothing itself, even when the list is already empty; only windowDestroyed tests the flag.
void quitWhenNoWindowIsLeft(bool on) { quitWhenEmpty = on; }

}  // namespace varnolt
