/*
 * Remembers whether COM started, so that ending it is paired with a start that succeeded.
 */
#include "toolkit/com_apartment.h"

#include <objbase.h>

#include <utility>

namespace varnolt {
namespace {

bool started = false;

}  // namespace

void startCom() {
  // S_FALSE, for COM already initialised on this thread, counts as started too and needs its
  // CoUninitialize.
  started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

void endCom() {
  if (std::exchange(started, false)) CoUninitialize();
}

bool comOnThisThread() { return started; }

}  // namespace varnolt
