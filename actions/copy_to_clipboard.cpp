#include "actions/copy_to_clipboard.h"

#include <windows.h>

#include "actions/clipboard.h"
#include "toolkit/win32_text.h"

namespace varnolt {

// Task-modal with no owner: every window of the program waits until the message is dismissed.
void copyToClipboard(ActionWindow& window, int resultBox) {
  if (placeTextOnClipboard(window.text(resultBox))) {
    messageBox(nullptr, "复制成功，赶快去试试吧", "OK", MB_OK | MB_TASKMODAL);
  } else {
    messageBox(nullptr, "复制失败：链接没有复制到剪贴板，请稍后再试一次。", "Varnolt",
               MB_OK | MB_TASKMODAL | MB_ICONWARNING);
  }
  // The box had no owner, and it went while the window was still disabled, so the system had
  // no window of the program to give the activation back to: the window takes it, and with it
  // the focus it had.
  window.activate();
}

}  // namespace varnolt
