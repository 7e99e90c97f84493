#include "links/text.h"
#include "links/text_walk.h"

namespace varnolt {
namespace {

// Stands for a double quote inside a marker, which is how a marker can contain one.
constexpr TextView kQuotePlaceholder = "\x23\xD2\xFD\xBA\xC5";  // "#引号"

}  // namespace

Text textBetween(TextView source, Text& frontMarker, Text& backMarker, Position startPosition,
                 bool caseSensitive) {
  frontMarker = replaceSubtext(frontMarker, kQuotePlaceholder, "\"");
  backMarker = replaceSubtext(backMarker, kQuotePlaceholder, "\"");

  // Offsets rather than positions, so that a source of any length is cut exactly.
  const std::size_t start = walk::startOffset(startPosition);
  const std::size_t front = walk::findOffset(source, frontMarker, start, !caseSensitive);
  if (front == walk::kNoOffset) return {};
  // The start position counts again from the first byte after the front marker.
  const TextView remainder = source.substr(front + frontMarker.size());
  const std::size_t back = walk::findOffset(remainder, backMarker, start, !caseSensitive);
  if (back == walk::kNoOffset) return {};
  return Text(remainder.substr(0, back));
}

}  // namespace varnolt
