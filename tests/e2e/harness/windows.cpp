#include <algorithm>
#include <cwchar>

#include "harness.h"

bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

void PrintTo(const RECT& rect, std::ostream* out) {
  *out << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
}

bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }

void PrintTo(const SIZE& size, std::ostream* out) { *out << size.cx << "x" << size.cy; }

namespace varnolt::e2e {

namespace {

// Generous: a 6 MiB text crosses the process boundary within one message.
constexpr UINT kMessageTimeoutMs = 30000;

}  // namespace

std::wstring besideThisProgram(std::wstring_view relativePath) {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) return {};
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);
  }
  std::wstring joined = self.substr(0, self.find_last_of(L'\\') + 1);
  joined += relativePath;
  // The system resolves the ".." steps and turns each '/' into a backslash.
  const DWORD size = GetFullPathNameW(joined.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(joined.c_str(), size, full.data(), nullptr);
  full.resize(length);
  return full;
}

std::wstring environmentVariable(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  value.resize(length);
  return value;
}

std::string toGbk(std::wstring_view text) {
  if (text.empty()) return {};
  const int wideLength = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(936, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(936, 0, text.data(), wideLength, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::wstring fromGbk(std::string_view gbkBytes) {
  if (gbkBytes.empty()) return {};
  const int byteLength = static_cast<int>(gbkBytes.size());
  const int size = MultiByteToWideChar(936, 0, gbkBytes.data(), byteLength, nullptr, 0);
  std::wstring text(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(936, 0, gbkBytes.data(), byteLength, text.data(), size);
  return text;
}

Milliseconds stretched(Milliseconds time) {
  static const Milliseconds factor = [] {
    const std::wstring value = environmentVariable(L"VARNOLT_E2E_WAIT_SCALE");
    const unsigned long parsed = value.empty() ? 1UL : std::wcstoul(value.c_str(), nullptr, 10);
    return parsed == 0 ? Milliseconds{1} : static_cast<Milliseconds>(parsed);
  }();
  return time * factor;
}

bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout,
               Milliseconds interval) {
  const ULONGLONG deadline = GetTickCount64() + stretched(timeout);
  // Each look asks the program and Wine's server too, which share the processors with the
  // program: on a machine that runs everything many times slower, looks at the first pace
  // would take much of its time. So the pause doubles from `interval` up to the default
  // interval stretched: what comes at once is seen at once, and a long wait looks less often.
  const Milliseconds longestPause = std::max(interval, stretched(kDefaultPollInterval));
  Milliseconds pause = interval;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    // Keep this thread's queue served: a window of ours may own the clipboard.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(pause);
    pause = std::min(pause * 2, longestPause);
  }
}

namespace {

// Some window of the tree still has a part to paint.
bool paintPending(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return true;
  const std::vector<HWND> children = childWindows(window);
  return std::any_of(children.begin(), children.end(),
                     [](HWND child) { return GetUpdateRect(child, nullptr, FALSE) != FALSE; });
}

}  // namespace

bool waitForPainted(HWND window, Milliseconds timeout) {
  Image before;
  return waitUntil(
      [&] {
        // An update region goes at BeginPaint, before the painting itself; a message sent to
        // the window's thread is taken only between messages, so once it is answered and no
        // region has come back, every paint has ended.
        DWORD_PTR ignored = 0;
        if (paintPending(window) ||
            !SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, stretched(5000), &ignored) ||
            paintPending(window)) {
          before = {};
          return false;
        }
        // Wine copies a window's drawing to the screen a moment after its paint ends, when
        // the thread next waits for messages: the screen holds it once two looks in a row,
        // each after an answered message, show the same. The looks are stretched apart, so
        // that a slow machine's program has reached that wait between them.
        RECT area{};
        GetWindowRect(window, &area);
        Image now = captureScreen(area);
        const bool steady = !now.pixels.empty() && now.width == before.width &&
                            now.height == before.height && now.pixels == before.pixels;
        before = std::move(now);
        return steady;
      },
      timeout, stretched(50));
}

std::wstring className(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<size_t>(std::max(length, 0)));
}

std::wstring windowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL,
                           stretched(kMessageTimeoutMs), &length)) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                           SMTO_NORMAL, stretched(kMessageTimeoutMs), &copied)) {
    return {};
  }
  text.resize(std::min<size_t>(copied, length));
  return text;
}

std::string windowTextGbk(HWND window) { return toGbk(windowText(window)); }

RECT rectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

DWORD windowStyle(HWND window) {
  return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

DWORD windowExStyle(HWND window) {
  return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

HWND focusedWindow(HWND topLevel) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(topLevel, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

int controlId(HWND window) { return window ? GetDlgCtrlID(window) : 0; }

namespace {

struct WindowSearch {
  DWORD processId;
  const wchar_t* windowClass;
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK matchTopLevel(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (search.processId != 0 && owner != search.processId) return TRUE;
  if (!IsWindowVisible(window)) return TRUE;
  if (search.windowClass && className(window) != search.windowClass) return TRUE;
  if (search.caption) {
    wchar_t caption[512] = {};
    GetWindowTextW(window, caption, 512);
    if (std::wstring_view(caption) != search.caption) return TRUE;
  }
  search.found = window;
  return FALSE;
}

BOOL CALLBACK collectChild(HWND window, LPARAM context) {
  reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
  return TRUE;
}

}  // namespace

HWND findTopLevelWindow(DWORD processId, const wchar_t* windowClass, const wchar_t* caption) {
  WindowSearch search{processId, windowClass, caption, nullptr};
  EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> childWindows(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> direct;
  for (HWND child : all) {
    if (GetParent(child) == parent) direct.push_back(child);
  }
  return direct;
}

ProgramRun::~ProgramRun() { end(); }

bool ProgramRun::start(const std::wstring& path, std::string& error,
                       const std::wstring& argument) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!argument.empty()) commandLine += L" \"" + argument + L"\"";
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info)) {
    error = "CreateProcess failed for " + toGbk(path) + ", error " +
            std::to_string(GetLastError());
    return false;
  }
  process_.reset(info.hProcess);
  thread_.reset(info.hThread);
  processId_ = info.dwProcessId;
  return true;
}

HWND ProgramRun::waitForWindow(const wchar_t* windowClass, const wchar_t* caption,
                               Milliseconds timeout, Milliseconds interval) const {
  HWND window = nullptr;
  waitUntil(
      [&] {
        window = findTopLevelWindow(processId_, windowClass, caption);
        return window != nullptr || !running();
      },
      timeout, interval);
  return window;
}

bool ProgramRun::running() const {
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

bool ProgramRun::postToThread(UINT message, WPARAM wParam, LPARAM lParam) const {
  return thread_ && PostThreadMessageW(GetThreadId(thread_.get()), message, wParam, lParam) != FALSE;
}

std::optional<DWORD> ProgramRun::waitForExit(Milliseconds timeout) const {
  if (!process_) return std::nullopt;
  if (!waitUntil([&] { return !running(); }, timeout)) return std::nullopt;
  DWORD status = 0;
  GetExitCodeProcess(process_.get(), &status);
  return status;
}

void ProgramRun::end() {
  if (!process_) return;
  if (running()) {
    // Politely first, so that the program shuts down as it would for a user.
    for (;;) {
      HWND window = findTopLevelWindow(processId_, nullptr, nullptr);
      if (!window) break;
      PostMessageW(window, WM_CLOSE, 0, 0);
      if (!waitUntil([&] { return !IsWindow(window) || !running(); }, 3000)) break;
    }
    if (!waitForExit(5000)) {
      TerminateProcess(process_.get(), 255);
      WaitForSingleObject(process_.get(), stretched(5000));
    }
  }
  thread_.reset();
  process_.reset();
  processId_ = 0;
}

}  // namespace varnolt::e2e
