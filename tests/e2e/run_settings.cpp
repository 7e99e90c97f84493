/*
 * Turns build macros and environment variables into this run's paths and values, anew on each
 * call.
 */
#include "run_settings.h"

#include <windows.h>

#include "harness/environment.h"
#include "harness/files.h"

namespace varnolt::e2e {

// The empty wide literal makes the macro's literal joined to it wide.
std::wstring programPath() { return besideThisProgram(L"" VARNOLT_E2E_PROGRAM); }

std::wstring seamsProgramPath() { return besideThisProgram(L"" VARNOLT_E2E_SEAMS_PROGRAM); }

std::wstring browserLogPath() {
  return besideThisProgram(environmentVariable(L"VARNOLT_E2E_BROWSER_LOG"));
}

std::wstring screenshotFolder() { return besideThisProgram(L"" VARNOLT_E2E_SCREENSHOTS); }

unsigned expectedAnsiCodePage() {
  const std::wstring value = environmentVariable(L"VARNOLT_E2E_ACP");
  // Empty gives 0, "936" gives 936; text that is no number makes stoul throw.
  return value.empty() ? 0U : static_cast<unsigned>(std::stoul(value));
}

// Asks the running process, not the expected value above.
std::string codePageName() { return "cp" + std::to_string(GetACP()); }

}  // namespace varnolt::e2e
