// Another program the user works in, for the tests that take the program out of the foreground.
#pragma once

#include "toolkit/unique_handle.h"

namespace varnolt::e2e {

// A visible top-level window of the driver's own, standing for that program; null when it
// cannot be made.
UniqueWindow otherProgramWindow();

}  // namespace varnolt::e2e
