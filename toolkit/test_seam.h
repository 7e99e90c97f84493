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

}  // namespace varnolt
