/*
 * Finds, cuts and replaces byte texts by a walk that takes a byte of 0x80 or above together with
 * the byte after it. Positions count from 1, with -1 for no match, while the loops inside use
 * offsets from 0. textBetween chains the helpers: it substitutes the quote placeholder in both
 * markers, finds the front one, cuts off the remainder and finds the back one there. computeLinks
 * runs it once for each value and builds the four results.
 */
#include "model/reference_model.h"

#include <algorithm>

#include "links/hosts.h"

namespace varnolt::reference {
namespace {

bool isLeadByte(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

char folded(char byte, bool caseInsensitive) {
  return caseInsensitive && byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 0x20) : byte;
}

// Does no bounds check: the caller must ensure that sought fits in text from offset on. Folding
// reaches second bytes too, so B0 49 matches B0 69.
bool matchesAt(std::string_view text, std::int64_t offset, std::string_view sought,
               bool caseInsensitive) {
  for (std::int64_t i = 0; i < textLength(sought); ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (folded(text[static_cast<std::size_t>(offset) + at], caseInsensitive) !=
        folded(sought[at], caseInsensitive)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::int64_t textLength(std::string_view text) { return static_cast<std::int64_t>(text.size()); }

std::int64_t findText(std::string_view text, std::string_view sought, std::int64_t startPosition,
                      bool caseInsensitive) {
  const std::int64_t start = std::max<std::int64_t>(startPosition - 1, 0);
  if (start > 0 && start >= textLength(text)) return -1;
  // A lead byte standing last moves the offset one past the end; the signed difference is then -1
  // and the loop stops. In B0 69 69 64, "id" is found at position 3, since the first 69 belongs to
  // B0.
  for (std::int64_t at = start; textLength(text) - at >= textLength(sought);
       at += isLeadByte(text[static_cast<std::size_t>(at)]) ? 2 : 1) {
    if (matchesAt(text, at, sought, caseInsensitive)) return at + 1;
  }
  return -1;
}

std::string replaceSubtext(std::string_view text, std::string_view sought,
                           std::string_view replacement) {
  std::string replaced;
  std::int64_t at = 0;
  while (textLength(text) - at >= textLength(sought)) {
    if (matchesAt(text, at, sought, false)) {
      replaced += replacement;
      // Stepping over the whole match keeps occurrences from overlapping: "aaa" with "aa" replaced
      // by "X" gives "Xa".
      at += textLength(sought);
    } else {
      const std::int64_t unit = isLeadByte(text[static_cast<std::size_t>(at)]) ? 2 : 1;
      replaced += text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(unit));
      at += unit;
    }
  }
  // Keeps the tail that is shorter than sought. The check is needed because a lead byte standing
  // last leaves the offset beyond the end, where substr would throw.
  if (at < textLength(text)) replaced += text.substr(static_cast<std::size_t>(at));
  return replaced;
}

std::string leftPart(std::string_view text, std::int64_t n) {
  if (n <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(std::min(n, textLength(text)))));
}

std::string rightPart(std::string_view text, std::int64_t n) {
  if (n <= 0) return {};
  const std::int64_t kept = std::min(n, textLength(text));
  return std::string(text.substr(static_cast<std::size_t>(textLength(text) - kept)));
}

std::string textBetween(std::string_view source, std::string& frontMarker, std::string& backMarker,
                        std::int64_t startPosition, bool caseSensitive) {
  const std::string placeholder = "\x23\xD2\xFD\xBA\xC5";  // "#引号"
  if (findText(frontMarker, placeholder, 0, false) != -1) {
    frontMarker = replaceSubtext(frontMarker, placeholder, "\"");
  }
  if (findText(backMarker, placeholder, 0, false) != -1) {
    backMarker = replaceSubtext(backMarker, placeholder, "\"");
  }
  const std::int64_t p = findText(source, frontMarker, startPosition, !caseSensitive);
  if (p == -1) return {};
  // Counts the bytes after the front marker; the 1 makes up for p counting from 1. For "xid=&b& "
  // and "id=", 8 - 2 - 3 + 1 = 4 leaves "&b& ".
  const std::int64_t n = textLength(source) - p - textLength(frontMarker) + 1;
  const std::string remainder = rightPart(source, n);
  // The same start position applies again, now counted within the remainder: with 2, "&b& " is
  // searched from its b and gives "&b".
  const std::int64_t q = findText(remainder, backMarker, startPosition, !caseSensitive);
  if (q == -1) return {};
  return leftPart(remainder, q - 1);
}

Links computeLinks(std::string_view input) {
  Links links;
  std::string idFront = "id=";
  std::string idBack = "&";
  links.shareId = textBetween(std::string(input) + " ", idFront, idBack, 0, false);
  std::string ukFront = "uk=";
  std::string ukBack = " ";
  links.uk = textBetween(std::string(input) + " ", ukFront, ukBack, 0, false);
  if (input.empty()) {
    // "嘿，我不是大卫，我没有网盘地址变不出来" in GBK.
    links.results.fill(
        "\xBA\xD9\xA3\xAC\xCE\xD2\xB2\xBB\xCA\xC7\xB4\xF3\xCE\xC0\xA3\xAC\xCE\xD2\xC3\xBB\xD3\xD0"
        "\xCD\xF8\xC5\xCC\xB5\xD8\xD6\xB7\xB1\xE4\xB2\xBB\xB3\xF6\xC0\xB4");
    return links;
  }
  const std::string prefixes[] = {
      "http://" VARNOLT_HOST1 "/mp3.php/",
      "http://" VARNOLT_HOST2 "/bdwp.php/",
      "http://" VARNOLT_HOST3 "/bdwp.php/",
      "http://" VARNOLT_HOST4 "/",
  };
  for (std::size_t row = 0; row < links.results.size(); ++row) {
    // Values that were not found leave their places empty, so "abc" still gives links, each ending
    // in "//.mp3".
    links.results[row] = prefixes[row] + links.shareId + "/" + links.uk + ".mp3";
  }
  return links;
}

}  // namespace varnolt::reference
