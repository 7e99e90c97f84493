// Waiting for the program, which runs in its own time: every wait polls for what it waits for,
// up to a timeout that one factor stretches on a slow machine.
#pragma once

#include <windows.h>

#include <functional>

namespace varnolt::e2e {

// Times are in milliseconds.
using Milliseconds = DWORD;

// Every wait and timeout of the harness is stretched by one factor: the environment
// variable VARNOLT_E2E_WAIT_SCALE (a whole number, 1 when unset), read once. A machine that runs
// the programs many times slower than this one sets it; timings stay as they are elsewhere.
Milliseconds stretched(Milliseconds time);

// Polls `condition` until it holds or `timeout` (stretched) passes; true when it held. The
// first pause between looks is `interval`; later ones double, up to the default stretched.
constexpr Milliseconds kDefaultPollInterval = 20;
bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout,
               Milliseconds interval = kDefaultPollInterval);

}  // namespace varnolt::e2e
