/*
 * Reads one result box, tries to put its text on the clipboard and reports the outcome in a
 * message.
 */
#include "actions/copy_to_clipboard.h"

#include "actions/clipboard.h"

namespace varnolt {

void copyToClipboard(ActionWindow& window, int resultBox) {
  if (placeTextOnClipboard(window.handle(), window.text(resultBox))) {
    window.showMessage("复制成功，赶快去试试吧", "OK", MessageIcon::none);
  } else {
    window.showMessage("复制失败：链接没有复制到剪贴板，请稍后再试一次。", "Varnolt",
                       MessageIcon::warning);
  }
}

}  // namespace varnolt
