// The one place where the program's GBK texts meet the wide Win32 API. The code page is named
// rather than taken from the system, so every text shows the same on a Windows of any language.
#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "links/text.h"

namespace varnolt {

inline constexpr UINT kGbkCodePage = 936;

std::wstring toWide(TextView text);

// Into a fixed buffer, always terminated; a text too long is cut after the last whole
// character that fits. Allocates nothing.
void toWideInto(TextView text, std::span<wchar_t> buffer);

Text windowText(HWND window);
void setWindowText(HWND window, TextView text);

// A message box with GBK text and caption; returns the button chosen.
int messageBox(HWND owner, TextView text, TextView caption, UINT style);

}  // namespace varnolt
