// The driver's environment, where the test command leaves the settings of a run.
#pragma once

#include <string>

namespace varnolt::e2e {

// An environment variable of this process; empty when unset.
std::wstring environmentVariable(const wchar_t* name);

}  // namespace varnolt::e2e
