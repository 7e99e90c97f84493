// The clipboard as another program uses it, beside Wine's clipboard manager.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace varnolt::e2e {

// Opens the clipboard for `owner` (null: for no window), trying for a while, as another process
// may hold it for a moment: Wine's clipboard manager does as it starts. True once open; the
// caller closes it.
bool openClipboard(HWND owner = nullptr);
// Each empties the clipboard and puts its text there, once Wine's clipboard manager, which empties
// it as it starts, has started (clipboard.cpp); false when it cannot.
bool setClipboardText(std::string_view ansiBytes);  // CF_TEXT
bool setClipboardUnicode(std::wstring_view text);   // CF_UNICODETEXT
std::optional<std::string> clipboardText();         // CF_TEXT bytes
std::optional<std::wstring> clipboardUnicode();     // CF_UNICODETEXT

}  // namespace varnolt::e2e
