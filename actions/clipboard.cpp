#include "actions/clipboard.h"

#include <windows.h>

#include <cstring>

#include "toolkit/test_seam.h"
#include "toolkit/unique_handle.h"

namespace varnolt {
namespace {

const LCID kChinesePrc = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);

UniqueGlobalMemory allocateMovable(std::size_t size) {
  if (testSeamTripped("VARNOLT_SEAM_FAIL_ALLOCATION")) return {};
  return UniqueGlobalMemory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
}

UniqueGlobalMemory blockHolding(const void* bytes, std::size_t size, std::size_t blockSize) {
  UniqueGlobalMemory block = allocateMovable(blockSize);
  if (!block) return block;
  void* place = GlobalLock(block.get());
  if (place == nullptr) return {};
  std::memcpy(place, bytes, size);
  GlobalUnlock(block.get());
  return block;
}

// Another program may hold the clipboard for a moment, as clipboard viewers do after every
// change: a few short tries before giving up.
bool openClipboard() {
  constexpr int kTries = 5;
  constexpr DWORD kPauseMilliseconds = 20;
  for (int attempt = 1;; ++attempt) {
    if (OpenClipboard(nullptr)) return true;
    if (attempt == kTries) return false;
    Sleep(kPauseMilliseconds);
  }
}

}  // namespace

// Both blocks are ready before the clipboard is opened and emptied, so a failed allocation
// leaves what the user had on the clipboard untouched.
bool placeTextOnClipboard(TextView text) {
  UniqueGlobalMemory textBlock = blockHolding(text.data(), text.size(), text.size() + 1);
  UniqueGlobalMemory localeBlock = blockHolding(&kChinesePrc, sizeof kChinesePrc, sizeof kChinesePrc);
  if (!textBlock || !localeBlock) return false;
  if (!openClipboard()) return false;

  EmptyClipboard();
  // Once placed, a block belongs to the clipboard.
  const bool placed = SetClipboardData(CF_TEXT, textBlock.get()) != nullptr;
  if (placed) textBlock.release();
  if (placed && SetClipboardData(CF_LOCALE, localeBlock.get()) != nullptr) localeBlock.release();
  CloseClipboard();
  return placed;
}

}  // namespace varnolt
