// Writing text to the system clipboard.
#pragma once

#include <windows.h>

#include "links/text.h"

namespace varnolt {

// Places the GBK text, with its terminating zero, as CF_TEXT together with CF_LOCALE for
// Chinese (PRC), with `owner`, a window of the program, as the clipboard's owner, so the system
// converts it right for a reader that asks for Unicode. True only when the clipboard holds both.
// When memory for the text runs out, or another program holds the clipboard, it keeps what it held
// before; when the system refuses the text once the clipboard is emptied, which no program can
// avoid, it is left without the text.
bool placeTextOnClipboard(HWND owner, TextView text);

}  // namespace varnolt
