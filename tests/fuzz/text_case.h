// One case of the text operations, as both text fuzz targets build it, and its check of every
// operation against the reference model.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "links/text.h"

namespace varnolt::fuzz {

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

// The first text is the sought text and the front marker, the second the replacement and the
// back marker.
struct TextCase {
  Field source;
  Field first;
  Field second;
  bool caseSensitive = false;
  Position start = 0;
};

std::string describe(const TextCase& c);

// Every text operation on the case, core against model; a difference aborts (mismatch.h).
void check(const TextCase& c);

}  // namespace varnolt::fuzz
