// The text operations on any bytes against the model.
//
// An input is four fields split at the first three zero bytes (no text holds one):
//   source \0 first text \0 second text \0 settings
// The first text is the sought text and the front marker, the second the replacement and the
// back marker. The settings' first byte says, by its lowest bit, whether textBetween compares
// exactly; the bytes after it (one to four) are the start position, little-endian and
// sign-extended, so that one byte gives the small positions around the source's length and four
// reach the extremes. Missing fields are empty; a missing position is 0.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "links/text.h"
#include "text_case.h"

namespace varnolt {
namespace {

TextView takeField(TextView& rest) {
  const std::size_t end = rest.find('\0');
  const TextView field = rest.substr(0, end);
  rest = end == TextView::npos ? TextView() : rest.substr(end + 1);
  return field;
}

fuzz::TextCase parse(TextView input) {
  const TextView source = takeField(input);
  const TextView first = takeField(input);
  const TextView second = takeField(input);
  fuzz::TextCase c{fuzz::Field(source), fuzz::Field(first), fuzz::Field(second)};
  if (input.empty()) return c;
  c.caseSensitive = (static_cast<unsigned char>(input[0]) & 1) != 0;
  const TextView position = input.substr(1, 4);
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < position.size(); ++i) {
    bits |= std::uint32_t{static_cast<unsigned char>(position[i])} << (8 * i);
  }
  if (!position.empty() && position.size() < 4) {
    const std::uint32_t signBit = std::uint32_t{1} << (8 * position.size() - 1);
    if ((bits & signBit) != 0) bits |= ~((signBit << 1) - 1);
  }
  c.start = static_cast<Position>(bits);
  return c;
}

}  // namespace
}  // namespace varnolt

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnolt::fuzz::check(varnolt::parse(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
