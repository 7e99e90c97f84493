/*
 * Computes the links from the address box, replaces the two stored texts and fills the result
 * boxes.
 */
#include "actions/generate_links.h"

#include <utility>

#include "actions/stored_texts.h"

namespace varnolt {

void generateLinks(ActionWindow& window, int addressBox,
                   std::span<const int, std::size_t{kLinkRows}> resultBoxes) {
  GeneratedLinks links = computeLinks(window.text(addressBox));
  shareIdText = std::move(links.shareId);  // the values replaced are released here
  ukText = std::move(links.uk);
  for (std::size_t row = 0; row < resultBoxes.size(); ++row) {
    // Box and result are paired by index alone, so the caller's box order decides which link lands
    // where.
    window.setText(resultBoxes[row], links.results[row]);
  }
}

}  // namespace varnolt
