/*
 * Reads the state of windows by handle, mostly through calls that also work across processes.
 * windowText asks the window itself by message, under a stretched timeout, so a program that hangs
 * cannot block the caller for ever. The searches gather handles through enumeration callbacks that
 * receive their result object in the LPARAM, and findTopLevelWindow then filters that list,
 * keeping its front-first order. Handles are snapshots: a window may close between being found and
 * being asked.
 */
#include "harness/window_queries.h"

#include <algorithm>
#include <string_view>

#include "harness/gbk.h"
#include "harness/waiting.h"

namespace varnolt::e2e {

namespace {

// Generous: a 6 MiB text crosses the process boundary within one message.
constexpr UINT kMessageTimeoutMs = 30000;

}  // namespace

std::wstring className(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<size_t>(std::max(length, 0)));
}

// Asks for the length, then for the text. An unanswered message gives an empty string, which
// callers cannot tell from a window without text.
std::wstring windowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL,
                           stretched(kMessageTimeoutMs), &length)) {
    return {};
  }
  // WM_GETTEXT counts the terminating null in the buffer size: a text of 5 characters needs room
  // for 6.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                           SMTO_NORMAL, stretched(kMessageTimeoutMs), &copied)) {
    return {};
  }
  // The text may change between the two messages, so the count copied decides, capped at the
  // length first reported; this also drops the terminator.
  text.resize(std::min<size_t>(copied, length));
  return text;
}

std::string windowTextGbk(HWND window) { return toGbk(windowText(window)); }

RECT rectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // Two points convert both corners of the RECT in one call. Without a parent the target is the
  // desktop, and the rectangle stays in screen coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

DWORD windowStyle(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }

DWORD windowExStyle(HWND window) {
  return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

HWND focusedWindow(HWND topLevel) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // GetFocus sees only the calling thread's queue, so the focus is read from the GUI state of the
  // thread that owns `topLevel`.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(topLevel, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

int controlId(HWND window) { return window ? GetDlgCtrlID(window) : 0; }

namespace {

// Carries the filter into collectTopLevel and the matches out of it; it lives on the stack of
// topLevelWindows, which is enough because EnumWindows returns only after its last callback.
struct TopLevelWindows {
  DWORD processId;
  bool visible;
  std::vector<HWND> found;
};

BOOL CALLBACK collectTopLevel(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<TopLevelWindows*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if ((search.processId == 0 || owner == search.processId) &&
      (IsWindowVisible(window) != FALSE) == search.visible) {
    search.found.push_back(window);
  }
  // TRUE keeps the enumeration going; FALSE would stop it at this window.
  return TRUE;
}

// EnumWindows goes through the top-level windows in their order on the screen, front first.
std::vector<HWND> topLevelWindows(DWORD processId, bool visible) {
  TopLevelWindows search{processId, visible, {}};
  EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK collectChild(HWND window, LPARAM context) {
  reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> visibleTopLevelWindows(DWORD processId) {
  return topLevelWindows(processId, true);
}

std::vector<HWND> hiddenTopLevelWindows(DWORD processId) {
  return topLevelWindows(processId, false);
}

HWND findTopLevelWindow(DWORD processId, const wchar_t* windowClass, const wchar_t* caption) {
  const std::vector<HWND> windows = visibleTopLevelWindows(processId);
  const auto found = std::ranges::find_if(windows, [&](HWND window) {
    if (windowClass && className(window) != windowClass) return false;
    if (!caption) return true;
    // GetWindowTextW reads another process's caption without sending it a message, so a busy
    // program does not hold up the search. The whole caption must match, case included, and one
    // longer than 511 characters is cut before the comparison.
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return std::wstring_view(text) == caption;
  });
  return found == windows.end() ? nullptr : *found;
}

std::vector<HWND> childWindows(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> direct;
  for (HWND child : all) {
    // EnumChildWindows also goes down into grandchildren: for a panel holding a button, `all` has
    // both, and only the panel has `parent` as its parent.
    if (GetParent(child) == parent) direct.push_back(child);
  }
  return direct;
}

}  // namespace varnolt::e2e
