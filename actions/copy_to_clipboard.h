#pragma once

#include "toolkit/window_description.h"

namespace varnolt {

// A copy button: puts the content of one result box on the clipboard as plain text and tells
// the user whether it is there.
void copyToClipboard(ActionWindow& window, int resultBox);

}  // namespace varnolt
