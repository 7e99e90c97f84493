#include "harness/painting.h"

#include <algorithm>
#include <vector>

#include "harness/screen_pixels.h"
#include "harness/window_queries.h"

namespace varnolt::e2e {

namespace {

// Some window of the tree still has a part to paint.
bool paintPending(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return true;
  const std::vector<HWND> children = childWindows(window);
  return std::any_of(children.begin(), children.end(),
                     [](HWND child) { return GetUpdateRect(child, nullptr, FALSE) != FALSE; });
}

}  // namespace

bool waitForPainted(HWND window, Milliseconds timeout) {
  Image before;
  return waitUntil(
      [&] {
        // An update region goes at BeginPaint, before the painting itself; a message sent to
        // the window's thread is taken only between messages, so once it is answered and no
        // region has come back, every paint has ended.
        DWORD_PTR ignored = 0;
        if (paintPending(window) ||
            !SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, stretched(5000), &ignored) ||
            paintPending(window)) {
          before = {};
          return false;
        }
        // Wine copies a window's drawing to the screen a moment after its paint ends, when
        // the thread next waits for messages: the screen holds it once two looks in a row,
        // each after an answered message, show the same. The looks are stretched apart, so
        // that a slow machine's program has reached that wait between them.
        RECT area{};
        GetWindowRect(window, &area);
        Image now = captureScreen(area);
        const bool steady = !now.pixels.empty() && now.width == before.width &&
                            now.height == before.height && now.pixels == before.pixels;
        before = std::move(now);
        return steady;
      },
      timeout, stretched(50));
}

}  // namespace varnolt::e2e
