#include "links/link_generation.h"

#include "links/hosts.h"
#include "links/text_walk.h"

namespace varnolt {

const std::array<LinkEndpoint, kLinkRows> linkEndpoints{{
    {"http://" VARNOLT_HOST1 "/mp3.php/"},
    {"http://" VARNOLT_HOST2 "/bdwp.php/"},
    {"http://" VARNOLT_HOST3 "/bdwp.php/"},
    {"http://" VARNOLT_HOST4 "/"},
}};

// "嘿，我不是大卫，我没有网盘地址变不出来" in GBK, spelt out so that every compiler gives the same
// bytes.
const std::string_view kEmptyInputMessage =
    "\xBA\xD9\xA3\xAC\xCE\xD2\xB2\xBB\xCA\xC7\xB4\xF3\xCE\xC0\xA3\xAC\xCE\xD2\xC3\xBB\xD3\xD0"
    "\xCD\xF8\xC5\xCC\xB5\xD8\xD6\xB7\xB1\xE4\xB2\xBB\xB3\xF6\xC0\xB4";

namespace {

// Both values are taken from the input followed by one space. The helpers below give the
// results of textBetween on that source without copying the input, which may be long.

// Neither "id=" nor "&" contains a space, and appending a byte moves no walk position before
// it, so the input alone gives the same result.
Text shareIdOf(TextView input) {
  Text frontMarker = "id=";
  Text backMarker = "&";
  return textBetween(input, frontMarker, backMarker);
}

// "uk=" is found in the input exactly as in the source; the appended space matters only as the
// back marker, when the rest of the input holds no space.
Text ukOf(TextView input) {
  constexpr TextView frontMarker = "uk=";
  constexpr TextView backMarker = " ";
  const std::size_t front = walk::findOffset(input, frontMarker, 0, true);
  if (front == walk::kNoOffset) return {};
  const TextView rest = input.substr(front + frontMarker.size());
  const std::size_t back = walk::findOffset(rest, backMarker, 0, true);
  if (back != walk::kNoOffset) return Text(rest.substr(0, back));
  // The appended space ends the value only if the walk stands on it. After a lone lead byte it
  // is the second byte of a two-byte character, and then there is no back marker at all.
  return walk::walkStandsAt(rest, 0, rest.size()) ? Text(rest) : Text();
}

}  // namespace

GeneratedLinks computeLinks(TextView input) {
  GeneratedLinks links{shareIdOf(input), ukOf(input), {}};
  // Only a truly empty input gets the message; blanks are an address like any other.
  if (input.empty()) {
    links.results.fill(Text(kEmptyInputMessage));
    return links;
  }
  for (std::size_t row = 0; row < linkEndpoints.size(); ++row) {
    const TextView prefix = linkEndpoints[row].prefix;
    Text& link = links.results[row];
    link.reserve(prefix.size() + links.shareId.size() + links.uk.size() + 5);
    link.append(prefix).append(links.shareId).append("/").append(links.uk).append(".mp3");
  }
  return links;
}

}  // namespace varnolt
