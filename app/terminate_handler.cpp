// The program throws nothing, so nothing should ever terminate. The library's own handler would
// print the demangled name of an exception to a console that a window program does not have,
// and it brings a demangler of some 46 KiB into the file; this one just ends the process.
#include <cstdlib>

namespace __gnu_cxx {

// NOLINTNEXTLINE(bugprone-reserved-identifier): the library's handler, replaced by its name
void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
