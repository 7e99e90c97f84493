/*
 * Launches a process and keeps its handle, its first thread's handle and its id as one set: a
 * successful start fills them, end() clears them. The waits poll through waitUntil, and the shared
 * running() test lets them stop as soon as the process has gone. The destructor relies on end(),
 * which does nothing when no process is held.
 */
#include "harness/program_run.h"

#include "harness/gbk.h"
#include "harness/window_queries.h"

namespace varnolt::e2e {

ProgramRun::~ProgramRun() { end(); }

bool ProgramRun::start(const std::wstring& path, std::string& error, const std::wstring& argument,
                       const std::wstring& currentFolder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Each part gets its own quotes, so a path or argument with spaces stays whole: C:\a b\x.exe
  // with c d becomes "C:\a b\x.exe" "c d". The string is not const because CreateProcessW may
  // write into its command line buffer.
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!argument.empty()) commandLine += L" \"" + argument + L"\"";
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup, &info)) {
    error = "CreateProcess failed for " + toGbk(path) + ", error " + std::to_string(GetLastError());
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
  // A process that exits early ends the wait too, so a crash at startup gives null at once rather
  // than after the whole timeout.
  waitUntil(
      [&] {
        window = findTopLevelWindow(processId_, windowClass, caption);
        return window != nullptr || !running();
      },
      timeout, interval);
  return window;
}

bool ProgramRun::running() const {
  // A process handle becomes signalled at exit; with a zero timeout this only looks, and
  // WAIT_TIMEOUT means still running.
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

bool ProgramRun::postToThread(UINT message, WPARAM wParam, LPARAM lParam) const {
  return thread_ &&
         PostThreadMessageW(GetThreadId(thread_.get()), message, wParam, lParam) != FALSE;
}

std::optional<DWORD> ProgramRun::waitForExit(Milliseconds timeout) const {
  if (!process_) return std::nullopt;
  // The status is read only after the exit, since GetExitCodeProcess reports STILL_ACTIVE for a
  // living process.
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
      // Looked up afresh each round, so a dialog that opens in answer to WM_CLOSE is closed in its
      // turn; a window that outlasts its wait ends the polite part.
      HWND window = findTopLevelWindow(processId_, nullptr, nullptr);
      if (!window) break;
      PostMessageW(window, WM_CLOSE, 0, 0);
      if (!waitUntil([&] { return !IsWindow(window) || !running(); }, 3000)) break;
    }
    if (!waitForExit(5000)) {
      TerminateProcess(process_.get(), 255);
      // TerminateProcess returns before the process is gone, so its end is awaited before the
      // handles are dropped.
      WaitForSingleObject(process_.get(), stretched(5000));
    }
  }
  thread_.reset();
  process_.reset();
  processId_ = 0;
}

}  // namespace varnolt::e2e
