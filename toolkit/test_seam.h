// Failure seams of the test build: an end-to-end test trips one by starting the program with
// its environment variable set. Other builds have no seams, and every check is false.
#pragma once

#include <cstdlib>

namespace varnolt {

inline bool testSeamTripped([[maybe_unused]] const char* variable) {
#ifdef VARNOLT_TEST_SEAMS
  return std::getenv(variable) != nullptr;
#else
  return false;
#endif
}

// The seams' message numbers, in the WM_APP range, as the end-to-end tests send them:
// - a move to a monitor with another scaling (wParam: the new DPI); Wine never moves a window
//   between DPIs itself;
// - the system's high-contrast mode switched on (wParam 1) or off (0), told as the system tells
//   it; Wine cannot switch it.
inline constexpr unsigned kDpiChangeSeamMessage = 0x8000 + 0x100;
inline constexpr unsigned kHighContrastSeamMessage = 0x8000 + 0x101;

// The messages that a window of the test build takes. Other builds have no such message: zero,
// which no message is.
inline constexpr unsigned kTestSeamDpiChange =
#ifdef VARNOLT_TEST_SEAMS
    kDpiChangeSeamMessage;
#else
    0;
#endif

inline constexpr unsigned kTestSeamHighContrast =
#ifdef VARNOLT_TEST_SEAMS
    kHighContrastSeamMessage;
#else
    0;
#endif

}  // namespace varnolt
