#include "prefix_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>

namespace varnolt::e2e {
namespace {

constexpr const wchar_t* kDesktopKey = L"Control Panel\\Desktop";
constexpr const wchar_t* kColoursKey = L"Control Panel\\Colors";

// The colours that tests change, as Wine 8 makes a prefix: its light theme.
constexpr SystemColour kBaselineColours[]{{L"ButtonFace", 0xF5F5F5U},
                                          {L"ButtonText", 0x000000U},
                                          {L"Window", 0xFFFFFFU},
                                          {L"WindowText", 0x000000U}};

// The keys are opened by name on each write, so no handle outlives a call.
bool setDpi(DWORD dpi) {
  return RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &dpi,
                         sizeof dpi) == ERROR_SUCCESS;
}

// Stored as the system stores it: "R G B" in decimal.
bool setColour(const SystemColour& colour) {
  const std::uint32_t rgb = colour.colour;
  const std::wstring value = std::to_wstring(rgb >> 16) + L" " +
                             std::to_wstring((rgb >> 8) & 0xFFU) + L" " +
                             std::to_wstring(rgb & 0xFFU);
  const std::size_t bytes = (value.size() + 1) * sizeof(wchar_t);
  return RegSetKeyValueW(HKEY_CURRENT_USER, kColoursKey, colour.registryName, REG_SZ, value.c_str(),
                         static_cast<DWORD>(bytes)) == ERROR_SUCCESS;
}

const SystemColour* baselineOf(const wchar_t* registryName) {
  const auto found = std::find_if(std::begin(kBaselineColours), std::end(kBaselineColours),
                                  [&](const SystemColour& colour) {
                                    return std::wcscmp(colour.registryName, registryName) == 0;
                                  });
  return found == std::end(kBaselineColours) ? nullptr : found;
}

// Every test starts from the baseline, whatever the test before it left.
class BaselineAtEachStart : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    EXPECT_TRUE(setBaselineSettings()) << "the prefix's settings cannot be set to their baseline";
  }
};

[[maybe_unused]] const bool kBaselineListened = [] {
  // The listeners own what they are given.
  ::testing::UnitTest::GetInstance()->listeners().Append(new BaselineAtEachStart);
  return true;
}();

}  // namespace

bool setBaselineSettings() {
  bool done = setDpi(kBaselineDpi);
  for (const SystemColour& colour : kBaselineColours) done = setColour(colour) && done;
  return done;
}

LogPixels::LogPixels(DWORD dpi) {
  EXPECT_TRUE(setDpi(dpi)) << "LogPixels cannot be set to " << dpi;
}

LogPixels::~LogPixels() { setDpi(kBaselineDpi); }

SystemColours::SystemColours(std::initializer_list<SystemColour> colours) {
  for (const SystemColour& colour : colours) {
    if (baselineOf(colour.registryName) == nullptr) {
      ADD_FAILURE() << "the system colour has no baseline to go back to";
      continue;
    }
    EXPECT_TRUE(setColour(colour)) << "a system colour cannot be set";
    changed_.push_back(colour.registryName);
  }
}

SystemColours::~SystemColours() {
  for (const wchar_t* name : changed_) setColour(*baselineOf(name));
}

}  // namespace varnolt::e2e
