#include "app/generate_links.h"

#include <array>
#include <utility>

#include "app/main_window.h"
#include "app/window.h"
#include "links/link_generation.h"

namespace varnolt {
namespace {

// The result box of each row of the link table, in row order.
constexpr std::array<MainControl, kLinkRows> kResultBoxes{
    MainControl::编辑框2, MainControl::编辑框3, MainControl::编辑框4, MainControl::编辑框5};

}  // namespace

void generateLinks(Window& window) {
  GeneratedLinks links = computeLinks(window.text(static_cast<int>(MainControl::编辑框1)));
  shareIdText = std::move(links.shareId);  // the values replaced are released here
  ukText = std::move(links.uk);
  for (std::size_t row = 0; row < kResultBoxes.size(); ++row) {
    window.setText(static_cast<int>(kResultBoxes[row]), links.results[row]);
  }
}

}  // namespace varnolt
