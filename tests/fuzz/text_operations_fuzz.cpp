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
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "links/text.h"
#include "mismatch.h"
#include "model/reference_model.h"

namespace varnolt {
namespace {

// Bytes in a heap block of their own exact size, so that AddressSanitizer sees a read past their
// end; inside the input such a read would run on unseen into the next field.
class Field {
 public:
  explicit Field(TextView bytes) : bytes_(new char[bytes.size()]), size_(bytes.size()) {
    if (size_ != 0) std::memcpy(bytes_.get(), bytes.data(), size_);
  }

  TextView view() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

struct Case {
  Field source;
  Field first;
  Field second;
  bool caseSensitive = false;
  Position start = 0;
};

TextView takeField(TextView& rest) {
  const std::size_t end = rest.find('\0');
  const TextView field = rest.substr(0, end);
  rest = end == TextView::npos ? TextView() : rest.substr(end + 1);
  return field;
}

Case parse(TextView input) {
  const TextView source = takeField(input);
  const TextView first = takeField(input);
  const TextView second = takeField(input);
  Case c{Field(source), Field(first), Field(second)};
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

std::string describe(const Case& c) {
  const TextView source = c.source.view();
  const TextView first = c.first.view();
  const TextView second = c.second.view();
  return "source \"" + fuzz::escaped(source) + "\", first \"" + fuzz::escaped(first) +
         "\", second \"" + fuzz::escaped(second) + "\", start " + std::to_string(c.start) +
         (c.caseSensitive ? ", case-sensitive" : "");
}

void check(const Case& c) {
  const TextView source = c.source.view();
  const TextView first = c.first.view();
  const TextView second = c.second.view();
  const auto shown = [&] { return describe(c); };
  // The model fixes nothing for an empty sought text; the core never finds one (text.h).
  const bool soughtEmpty = first.empty();

  for (const bool caseInsensitive : {false, true}) {
    const char* what = caseInsensitive ? "findText, folding" : "findText, exact";
    fuzz::expectSame(
        what, findText(source, first, c.start, caseInsensitive),
        soughtEmpty ? kNotFound : reference::findText(source, first, c.start, caseInsensitive),
        shown);
  }
  fuzz::expectSame("findText, from the first byte", findText(source, first, std::nullopt, true),
                   soughtEmpty ? kNotFound : reference::findText(source, first, 0, true), shown);

  fuzz::expectSame(
      "replaceSubtext", replaceSubtext(source, first, second),
      soughtEmpty ? std::string(source) : reference::replaceSubtext(source, first, second), shown);

  Text front(first);
  Text back(second);
  const Text between = textBetween(source, front, back, c.start, c.caseSensitive);
  std::string modelFront(first);
  std::string modelBack(second);
  const std::string modelBetween =
      reference::textBetween(source, modelFront, modelBack, c.start, c.caseSensitive);
  // An empty marker is never found (text.h); the other one is still rewritten.
  fuzz::expectSame("textBetween", between,
                   first.empty() || second.empty() ? std::string() : modelBetween, shown);
  fuzz::expectSame("textBetween, front marker afterwards", front, modelFront, shown);
  fuzz::expectSame("textBetween, back marker afterwards", back, modelBack, shown);

  fuzz::expectSame("leftPart", leftPart(source, c.start), reference::leftPart(source, c.start),
                   shown);
  fuzz::expectSame("rightPart", rightPart(source, c.start), reference::rightPart(source, c.start),
                   shown);
  fuzz::expectSame("textLength", textLength(source), reference::textLength(source), shown);
}

}  // namespace
}  // namespace varnolt

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnolt::check(varnolt::parse(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
