/*
 * Makes a visible window of the system's Static class, which needs no registration, and gives it
 * to an owning UniqueWindow.
 */
#include "harness/other_program.h"

namespace varnolt::e2e {

UniqueWindow otherProgramWindow() {
  return UniqueWindow(CreateWindowExW(0, L"Static", L"another program",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                      nullptr, nullptr, nullptr));
}

}  // namespace varnolt::e2e
