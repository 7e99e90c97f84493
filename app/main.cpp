// Start-up and shutdown: everything else happens in the actions the event loop dispatches.
#include <windows.h>

#include "toolkit/exit_routine.h"
#include "toolkit/test_seam.h"
#include "app/main_window.h"
#include "toolkit/toolkit.h"
#include "links/link_generation.h"

namespace varnolt {

// The exit routine: the remembered values go with the process. The test build notes each run,
// with what it releases.
void releaseStoredTexts() {
  testSeamNote(kSeamExitLog, "released " + shareIdText + "\t" + ukText);
  if (!shareIdText.empty()) Text().swap(shareIdText);
  if (!ukText.empty()) Text().swap(ukText);
}

}  // namespace varnolt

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
