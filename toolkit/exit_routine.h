// The one slot for the routine that shutdown runs: registering replaces what it held, and
// running empties it first, so the routine runs at most once.
#pragma once

namespace varnolt {

using ExitRoutine = void (*)();

void registerExitRoutine(ExitRoutine routine);
void runExitRoutine();

}  // namespace varnolt
