#include "harness/clipboard.h"

#include <cstring>

#include "harness/waiting.h"
#include "toolkit/unique_handle.h"

namespace varnolt::e2e {

bool openClipboard(HWND owner) {
  return waitUntil([owner] { return OpenClipboard(owner) != FALSE; }, 3000);
}

namespace {

// Under Wine, the process that shows the desktop runs a clipboard manager, and the manager, as it
// starts, empties the clipboard and fills it from the X display's selection. A program started
// here may get a new desktop process, whose manager starts only once the last one's process has
// ended, which on a busy machine can be after the driver has put something on the clipboard. So
// the driver puts nothing there before the desktop's own manager answers: it answers only from
// its message loop, after that start. Windows has no such manager.
bool clipboardManagerStarted() {
  static const bool underWine =
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (!underWine) return true;
  DWORD desktopProcess = 0;
  GetWindowThreadProcessId(GetDesktopWindow(), &desktopProcess);
  HWND manager = nullptr;
  while ((manager = FindWindowExW(HWND_MESSAGE, manager, L"__wine_clipboard_manager", nullptr))) {
    DWORD process = 0;
    GetWindowThreadProcessId(manager, &process);
    DWORD_PTR ignored = 0;
    if (process == desktopProcess &&
        SendMessageTimeoutW(manager, WM_NULL, 0, 0, SMTO_NORMAL, stretched(5000), &ignored)) {
      return true;
    }
  }
  return false;
}

bool putOnClipboard(UINT format, const void* bytes, size_t size) {
  if (!waitUntil(clipboardManagerStarted, 30000)) return false;
  UniqueGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return false;
  std::memcpy(GlobalLock(memory.get()), bytes, size);
  GlobalUnlock(memory.get());
  if (!openClipboard()) return false;
  EmptyClipboard();
  // Once placed, the memory belongs to the clipboard.
  const bool placed = SetClipboardData(format, memory.get()) != nullptr;
  if (placed) memory.release();
  CloseClipboard();
  return placed;
}

// The clipboard's data in `format` up to its terminating zero unit.
template <typename Unit>
std::optional<std::basic_string<Unit>> takeFromClipboard(UINT format) {
  if (!openClipboard()) return std::nullopt;
  std::optional<std::basic_string<Unit>> text;
  if (HANDLE memory = GetClipboardData(format)) {
    const size_t units = GlobalSize(memory) / sizeof(Unit);
    if (const auto* data = static_cast<const Unit*>(GlobalLock(memory))) {
      size_t length = 0;
      while (length < units && data[length] != 0) ++length;
      text.emplace(data, length);
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

bool setClipboardText(std::string_view ansiBytes) {
  std::string data(ansiBytes);
  return putOnClipboard(CF_TEXT, data.c_str(), data.size() + 1);
}

bool setClipboardUnicode(std::wstring_view text) {
  std::wstring data(text);
  return putOnClipboard(CF_UNICODETEXT, data.c_str(), (data.size() + 1) * sizeof(wchar_t));
}

std::optional<std::string> clipboardText() { return takeFromClipboard<char>(CF_TEXT); }

std::optional<std::wstring> clipboardUnicode() {
  return takeFromClipboard<wchar_t>(CF_UNICODETEXT);
}

}  // namespace varnolt::e2e
