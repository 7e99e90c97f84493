// Writing text to the system clipboard.
#pragma once

#include "links/text.h"

namespace varnolt {

// Places the GBK text, with its terminating zero, as CF_TEXT together with CF_LOCALE for
// Chinese (PRC), so the system converts it right for a reader that asks for Unicode. True only
// when the clipboard holds the text; otherwise the clipboard keeps what it held before.
bool placeTextOnClipboard(TextView text);

}  // namespace varnolt
