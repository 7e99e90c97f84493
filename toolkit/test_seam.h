// Failure seams of the test build: an end-to-end test trips one by starting the program with
// its environment variable set. Other builds have no seams, and every check is false.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace varnolt {

// The seams' environment variables, as the end-to-end tests set them:
// - the window cannot be created;
// - the clipboard's memory block cannot be allocated;
// - the system refuses the blocks handed to the clipboard;
// - the system cannot convert an edit box's text to code page 936;
// - a file to which the exit routine notes each run, with the texts it releases.
inline constexpr const char* kSeamFailWindow = "VARNOLT_SEAM_FAIL_WINDOW";
inline constexpr const char* kSeamFailAllocation = "VARNOLT_SEAM_FAIL_ALLOCATION";
inline constexpr const char* kSeamRefuseClipboardData = "VARNOLT_SEAM_REFUSE_CLIPBOARD_DATA";
inline constexpr const char* kSeamFailConversion = "VARNOLT_SEAM_FAIL_CONVERSION";
inline constexpr const char* kSeamExitLog = "VARNOLT_SEAM_EXIT_LOG";

inline bool testSeamTripped([[maybe_unused]] const char* variable) {
#ifdef VARNOLT_TEST_SEAMS
  return std::getenv(variable) != nullptr;
#else
  return false;
#endif
}

// Appends the line to the file that the variable names, for a test to read after the program
// has ended; nothing when the variable is unset.
inline void testSeamNote([[maybe_unused]] const char* variable,
                         [[maybe_unused]] std::string_view line) {
#ifdef VARNOLT_TEST_SEAMS
  const char* path = std::getenv(variable);
  if (path == nullptr) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fclose(file);
  }
#endif
}

// The seams' message numbers, in the WM_APP range, as the end-to-end tests send them:
// - a move to a monitor with another scaling (wParam: the new DPI); Wine never moves a window
//   between DPIs itself;
// - the system's high-contrast mode switched on (wParam 1) or off (0), told as the system tells
//   it; Wine cannot switch it;
// - the next GetMessageW of the event loop that takes this message fails, posted to a window or
//   to the thread; neither Wine nor Windows lets another program make it fail.
inline constexpr unsigned kDpiChangeSeamMessage = 0x8000 + 0x100;
inline constexpr unsigned kHighContrastSeamMessage = 0x8000 + 0x101;
inline constexpr unsigned kMessageLoopFailureSeamMessage = 0x8000 + 0x102;

// The messages that the test build takes. Other builds have no such message: zero,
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

inline constexpr unsigned kTestSeamMessageLoopFailure =
#ifdef VARNOLT_TEST_SEAMS
    kMessageLoopFailureSeamMessage;
#else
    0;
#endif

}  // namespace varnolt
