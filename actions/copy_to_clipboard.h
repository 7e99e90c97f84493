#pragma once

namespace varnolt {

class Window;

// A copy button: puts the content of one result box on the clipboard as plain text and tells
// the user whether it is there.
void copyToClipboard(Window& window, int resultBox);

}  // namespace varnolt
