/*
 * Builds the texts the result boxes should hold, in row order, and recognises the forum address in
 * a browser log line.
 */
#include "expected_results.h"

namespace varnolt::e2e {

Results expectedLinks(std::string_view shareId, std::string_view uk) {
  // For "123" and "456" the tail is "123/456.mp3"; the values go in as raw bytes, unescaped, and
  // may be empty.
  const std::string tail = std::string(shareId) + "/" + std::string(uk) + ".mp3";
  return {"http://" VARNOLT_HOST1 "/mp3.php/" + tail, "http://" VARNOLT_HOST2 "/bdwp.php/" + tail,
          "http://" VARNOLT_HOST3 "/bdwp.php/" + tail, "http://" VARNOLT_HOST4 "/" + tail};
}

Results emptyInputResults() {
  const std::string message(kEmptyInputMessage);
  return {message, message, message, message};
}

Results noResults() { return {}; }

Results sampleLinks() { return expectedLinks("123", "456"); }

std::string forumAddress() { return VARNOLT_FORUM_ADDRESS; }

bool opensForumAddress(const std::string& browserLogLine) {
  // The shell hands a "www." address to the browser as an http address.
  const std::string address = forumAddress();
  // The whole line must match, with a final slash accepted only after the http form.
  return browserLogLine == address || browserLogLine == "http://" + address ||
         browserLogLine == "http://" + address + "/";
}

}  // namespace varnolt::e2e
