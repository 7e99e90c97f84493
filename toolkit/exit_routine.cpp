/*
 * Keeps the routine in one pointer; running with none registered does nothing.
 */
#include "toolkit/exit_routine.h"

#include <utility>

namespace varnolt {
namespace {

ExitRoutine slot = nullptr;

}  // namespace

void registerExitRoutine(ExitRoutine routine) { slot = routine; }

void runExitRoutine() {
  // A routine registered during this call stays for a later run.
  if (const ExitRoutine routine = std::exchange(slot, nullptr)) routine();
}

}  // namespace varnolt
