#include "links/text.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "links/text_walk.h"

namespace varnolt {
namespace {

constexpr std::size_t kLargestPosition =
    static_cast<std::size_t>(std::numeric_limits<Position>::max());

}  // namespace

Position findText(TextView text, TextView sought, std::optional<Position> startPosition,
                  bool caseInsensitive) {
  const std::size_t found =
      walk::findOffset(text, sought, walk::startOffset(startPosition.value_or(0)), caseInsensitive);
  // A first match beyond the largest position cannot be named, so none is reported.
  if (found == walk::kNoOffset || found >= kLargestPosition) return kNotFound;
  return static_cast<Position>(found + 1);
}

Text replaceSubtext(TextView text, TextView sought, TextView replacement) {
  Text replaced;
  std::size_t walkAt = 0;
  for (std::size_t found = walk::findOffset(text, sought, walkAt, false); found != walk::kNoOffset;
       found = walk::findOffset(text, sought, walkAt, false)) {
    // Everything the walk passed on its way to the match is whole characters, copied as is.
    replaced.append(text.substr(walkAt, found - walkAt)).append(replacement);
    walkAt = found + sought.size();
  }
  replaced.append(text.substr(walkAt));
  return replaced;
}

Text leftPart(TextView text, Position n) {
  if (n <= 0) return {};
  return Text(text.substr(0, static_cast<std::size_t>(n)));
}

Text rightPart(TextView text, Position n) {
  if (n <= 0) return {};
  const std::size_t kept = std::min(static_cast<std::size_t>(n), text.size());
  return Text(text.substr(text.size() - kept));
}

Position textLength(TextView text) {
  return static_cast<Position>(std::min(text.size(), kLargestPosition));
}

}  // namespace varnolt
