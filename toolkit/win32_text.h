// The one place where the program's GBK texts meet the wide Win32 API, in code page 936
// (toolkit/code_page.h). A conversion keeps the text's length, a character for each character,
// though not every character itself: one that the other side lacks becomes "?". The system fails
// a conversion only when it lacks memory, and that is the toolkit's fatal failure, never a
// shortened text.
#pragma once

#include <windows.h>

#include <string>

#include "links/text.h"
#include "toolkit/code_page.h"

namespace varnolt {

std::wstring toWide(TextView text);

Text windowText(HWND window);
void setWindowText(HWND window, TextView text);

// A message box with GBK text and caption; returns the button chosen.
int messageBox(HWND owner, TextView text, TextView caption, UINT style);

// Hands a GBK address to the shell to open, shown normally, with no window of the program as
// the parent of what the shell may show; the shell's answer is its own business.
void openWithShell(TextView address);

}  // namespace varnolt
