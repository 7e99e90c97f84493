// Start-up and shutdown: everything else happens in the actions the event loop dispatches.
#include <windows.h>

#include "actions/stored_texts.h"
#include "app/main_window.h"
#include "toolkit/event_loop.h"
#include "toolkit/exit_routine.h"
#include "toolkit/toolkit.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace varnolt;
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
