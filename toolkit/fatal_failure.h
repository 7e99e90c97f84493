// The toolkit's fatal failure: what the program cannot go on from is told in a message box of
// the toolkit's own, and the process ends at once with status -1, without the exit routine.
#pragma once

#include "links/text.h"

namespace varnolt {

[[noreturn]] void fatalFailure(TextView message);

// Memory ran out: for the allocator's new handler, and for whatever the system could not do
// for lack of it.
[[noreturn]] void outOfMemory();

}  // namespace varnolt
