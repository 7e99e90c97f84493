// The text operations against the model, with the sought text and both markers taken from the
// source itself, so that inputs which match far past the first bytes are the rule rather than
// luck. Drawn independently, a sought text almost never agrees with the source beyond the two
// bytes that the candidate filter checks, and the fuzzer's coverage gives no signal towards it.
//
// An input is an eight-byte recipe, then the source (a missing recipe byte is 0):
//   0  flags: bit 0 compares exactly in textBetween; bits 1-2 and 3-4 say how the first and the
//      second text are cut (see Cut)
//   1, 2, 3  the first text: where its slice starts (modulo the source's length), how long it
//      is (1 to 64 bytes, up to the source's end), and which bytes get their case bit 0x20
//      flipped (bit i flips bytes i, i + 8, ...; letters and other bytes alike)
//   4, 5, 6  the same for the second text, its start counted from the end of the first slice
//   7  the start position, a signed byte
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "links/text.h"
#include "text_case.h"

namespace varnolt {
namespace {

constexpr std::size_t kRecipeSize = 8;

enum class Cut {
  kAsDrawn,
  // The slice ends where a sixteen-byte block of the source ends.
  kAtBlockEnd,
  // The slice ends right after its first lead byte, as an ill-formed text would.
  kAfterLeadByte,
  // The slice begins right after a lead byte, on what the walk takes for a second byte.
  kFromSecondByte,
};

bool isLeadByte(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

std::size_t firstLeadByteFrom(TextView source, std::size_t from) {
  for (std::size_t at = from; at < source.size(); ++at) {
    if (isLeadByte(source[at])) return at;
  }
  return TextView::npos;
}

struct Slice {
  std::string text;
  std::size_t end = 0;  // in the source
};

Slice sliceOf(TextView source, std::size_t from, unsigned char lengthByte, unsigned char flips,
              Cut cut) {
  if (source.empty()) return {};
  from %= source.size();
  std::size_t length = std::size_t{1} + lengthByte % 64;
  if (cut == Cut::kFromSecondByte) {
    const std::size_t lead = firstLeadByteFrom(source, from);
    if (lead != TextView::npos && lead + 1 < source.size()) from = lead + 1;
  }
  std::size_t end = std::min(source.size(), from + length);
  if (cut == Cut::kAtBlockEnd) {
    end = std::min(source.size(), (end + 15) / 16 * 16);
  } else if (cut == Cut::kAfterLeadByte) {
    const std::size_t lead = firstLeadByteFrom(source, from);
    if (lead != TextView::npos) end = lead + 1;
  }
  length = end - from;
  Slice slice{std::string(source.substr(from, length)), end};
  for (std::size_t i = 0; i < slice.text.size(); ++i) {
    if (((flips >> (i % 8)) & 1) != 0) slice.text[i] = static_cast<char>(slice.text[i] ^ 0x20);
  }
  return slice;
}

// Never a zero byte in a text: a flip can make one out of a space.
std::string withoutZeroBytes(std::string text) {
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

void checkDerived(TextView input) {
  unsigned char recipe[kRecipeSize] = {};
  const std::size_t recipeBytes = std::min(input.size(), kRecipeSize);
  for (std::size_t i = 0; i < recipeBytes; ++i) recipe[i] = static_cast<unsigned char>(input[i]);
  const std::string source = withoutZeroBytes(std::string(input.substr(recipeBytes)));

  const auto cutOf = [&](int shift) { return static_cast<Cut>((recipe[0] >> shift) & 3); };
  const Slice first = sliceOf(source, recipe[1], recipe[2], recipe[3], cutOf(1));
  const Slice second = sliceOf(source, first.end + recipe[4], recipe[5], recipe[6], cutOf(3));
  fuzz::TextCase c{fuzz::Field(source), fuzz::Field(withoutZeroBytes(first.text)),
                   fuzz::Field(withoutZeroBytes(second.text))};
  c.caseSensitive = (recipe[0] & 1) != 0;
  // The byte read as a signed one, so that starts before the text come too.
  c.start = recipe[7] < 128 ? recipe[7] : recipe[7] - 256;
  fuzz::check(c);
}

}  // namespace
}  // namespace varnolt

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnolt::checkDerived(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
