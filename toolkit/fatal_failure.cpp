#include "toolkit/fatal_failure.h"

#include <windows.h>

#include <array>

#include "toolkit/code_page.h"

#ifdef VARNOLT_COVERAGE
// gcov's own: writes the counters, which a process ended by ExitProcess never does at exit.
extern "C" void __gcov_dump();
#endif

namespace varnolt {

void fatalFailure(TextView message) {
  // Converted on the stack: this may run because memory is exhausted.
  std::array<wchar_t, 256> text{};
  toWideInto(message, text);
  MessageBoxW(nullptr, text.data(), L"Varnolt", MB_OK | MB_ICONERROR | MB_TASKMODAL);
#ifdef VARNOLT_COVERAGE
  __gcov_dump();
#endif
  ExitProcess(static_cast<UINT>(-1));
}

void outOfMemory() { fatalFailure("内存不足，Varnolt 无法继续运行。"); }

}  // namespace varnolt
