// How a fuzz target reports a difference between the core and the reference model: both values
// and the case, every byte shown, then an abort, which libFuzzer takes as a crash and answers
// by saving the input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnolt::fuzz {

// Printable ASCII stays as it is; every other byte, and the backslash, becomes \xHH.
std::string escaped(std::string_view text);

[[noreturn]] void reportMismatch(std::string_view what, std::string_view core,
                                 std::string_view model, std::string_view shownCase);

// `describe` makes the case's description; it runs only on a mismatch.
template <typename Describe>
void expectSame(std::string_view what, std::string_view core, std::string_view model,
                const Describe& describe) {
  if (core != model) {
    reportMismatch(what, '"' + escaped(core) + '"', '"' + escaped(model) + '"', describe());
  }
}

template <typename Describe>
void expectSame(std::string_view what, std::int64_t core, std::int64_t model,
                const Describe& describe) {
  if (core != model) reportMismatch(what, std::to_string(core), std::to_string(model), describe());
}

}  // namespace varnolt::fuzz
