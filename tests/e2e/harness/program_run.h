// The program under test as a process of its own: started, watched, sent a message, ended.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "harness/waiting.h"
#include "toolkit/unique_handle.h"

namespace varnolt::e2e {

// One run of a program, ended (politely, then by force) when the object goes.
class ProgramRun {
 public:
  ProgramRun() = default;
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;
  ~ProgramRun();

  // Starts the program with one argument, when given, in the current folder given (this
  // program's, for none); false with `error` set when it cannot be started.
  bool start(const std::wstring& path, std::string& error, const std::wstring& argument = {},
             const std::wstring& currentFolder = {});
  // The program's first visible top-level window of this class and caption (any, for null),
  // looked for every `interval`.
  HWND waitForWindow(const wchar_t* windowClass, const wchar_t* caption, Milliseconds timeout,
                     Milliseconds interval = 20) const;
  bool running() const;
  // Posts a message to the program's first thread, where its windows live, as another program
  // can (the quit message, say); false when it cannot be posted.
  bool postToThread(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  // The exit status once the process has ended within `timeout`.
  std::optional<DWORD> waitForExit(Milliseconds timeout) const;
  DWORD processId() const { return processId_; }
  // The process, for reading its counters; it stays this object's.
  HANDLE process() const { return process_.get(); }
  // Ends the program now, as the object's end does.
  void end();

 private:
  UniqueKernelHandle process_;
  UniqueKernelHandle thread_;
  DWORD processId_ = 0;
};

}  // namespace varnolt::e2e
