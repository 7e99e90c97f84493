// Start-up and shutdown: everything else happens in the actions the event loop dispatches.
#include <windows.h>

#include "actions/stored_texts.h"
#include "app/main_window.h"
#include "toolkit/dll_search.h"
#include "toolkit/event_loop.h"
#include "toolkit/exit_routine.h"
#include "toolkit/fatal_failure.h"
#include "toolkit/toolkit.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace varnolt;
  // Before anything loads a DLL by name.
  if (!protectDllLoading()) {
    fatalFailure(
        "此 Windows 无法只从系统文件夹加载 DLL，Varnolt 不能安全运行。请安装 Windows 更新。");
  }
  initialiseToolkit(instance);
  shareIdText.clear();
  ukText.clear();
  registerExitRoutine(releaseStoredTexts);
  showWindow(mainWindow);
  const int status = runEventLoop();

  destroyRemainingWindows();
  runExitRoutine();
  releaseToolkit();
  return status;
}
