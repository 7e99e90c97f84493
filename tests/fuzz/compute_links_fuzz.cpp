// computeLinks on any bytes against the model: the two remembered values and the four links.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "links/link_generation.h"
#include "mismatch.h"
#include "model/reference_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnolt;
  // The view carries its length, so zero bytes count as part of the input instead of ending it.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto describe = [&] { return "input \"" + fuzz::escaped(input) + "\""; };

  const GeneratedLinks links = computeLinks(input);
  const reference::Links expected = reference::computeLinks(input);
  // A mismatch aborts, so the two values come first: a wrong extraction is reported under its own
  // name, not as a wrong link.
  fuzz::expectSame("share id", links.shareId, expected.shareId, describe);
  fuzz::expectSame("uk value", links.uk, expected.uk, describe);
  // Indexed by row without a check, so there must be a name for every link.
  constexpr const char* kRows[] = {"link 1", "link 2", "link 3", "link 4"};
  for (std::size_t row = 0; row < links.results.size(); ++row) {
    fuzz::expectSame(kRows[row], links.results[row], expected.results[row], describe);
  }
  return 0;
}
