/*
 * Asks the system anew at each call, unless a test build has set an override, so a switch of the
 * mode shows at the next call.
 */
#include "toolkit/high_contrast.h"

#include <windows.h>

#include <optional>

namespace varnolt {
namespace {

[[maybe_unused]] std::optional<bool> seenAs;  // set by the test build's seam

}  // namespace

bool highContrastOn() {
#ifdef VARNOLT_TEST_SEAMS
  if (seenAs) return *seenAs;
#endif
  HIGHCONTRASTW setting{};
  // The system needs the size set beforehand; a failed call counts as off.
  setting.cbSize = sizeof setting;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) != FALSE &&
         (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void seeHighContrastAs([[maybe_unused]] bool on) {
#ifdef VARNOLT_TEST_SEAMS
  seenAs = on;
#endif
}

}  // namespace varnolt
