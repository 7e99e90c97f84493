// The settings of the Wine prefix that every program started in it reads, and that tests change
// for the programs they start: the DPI and the system colours. Each test starts from the same
// baseline, put in place as it starts, so that a test stopped at its time-out, whose objects
// never gave their settings back, leaves nothing to the tests after it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace varnolt::e2e {

inline constexpr DWORD kBaselineDpi = 96;

// The DPI that programs started from now on get, until the object goes; then the baseline's.
class LogPixels {
 public:
  explicit LogPixels(DWORD dpi);
  LogPixels(const LogPixels&) = delete;
  LogPixels& operator=(const LogPixels&) = delete;
  ~LogPixels();
};

struct SystemColour {
  const wchar_t* registryName;  // under HKCU\Control Panel\Colors
  std::uint32_t colour;         // 0x00RRGGBB
};

// The system colours that programs started from now on get, until the object goes; then the
// baseline's. Only colours that the baseline holds can be changed (the test fails otherwise).
class SystemColours {
 public:
  explicit SystemColours(std::initializer_list<SystemColour> colours);
  SystemColours(const SystemColours&) = delete;
  SystemColours& operator=(const SystemColours&) = delete;
  ~SystemColours();

 private:
  std::vector<const wchar_t*> changed_;
};

// Puts every setting above at its baseline; false when the registry refuses one.
bool setBaselineSettings();

}  // namespace varnolt::e2e
