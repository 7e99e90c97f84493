/*
 * Holds the two remembered texts and frees them at exit.
 */
#include "actions/stored_texts.h"

#include "toolkit/test_seam.h"

namespace varnolt {

Text shareIdText;
Text ukText;

void releaseStoredTexts() {
  // Noted first, while both texts still have their values.
  testSeamNote(kSeamExitLog, "released " + shareIdText + "\t" + ukText);
  if (!shareIdText.empty()) Text().swap(shareIdText);
  if (!ukText.empty()) Text().swap(ukText);
}

}  // namespace varnolt
