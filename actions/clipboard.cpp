#include "actions/clipboard.h"

#include <windows.h>

#include <cstring>

#include "toolkit/test_seam.h"
#include "toolkit/unique_handle.h"

namespace varnolt {
namespace {

const LCID kChinesePrc =
    MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);

UniqueGlobalMemory allocateMovable(std::size_t size) {
  if (testSeamTripped(kSeamFailAllocation)) return {};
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
bool openClipboard(HWND owner) {
  constexpr int kTries = 5;
  constexpr DWORD kPauseMilliseconds = 20;
  for (int attempt = 1;; ++attempt) {
    if (OpenClipboard(owner)) return true;
    if (attempt == kTries) return false;
    Sleep(kPauseMilliseconds);
  }
}

// Hands the block to the clipboard, which then owns it; false when refused, and the block
// stays ours.
bool place(UINT format, UniqueGlobalMemory& block) {
  if (testSeamTripped(kSeamRefuseClipboardData)) return false;
  if (SetClipboardData(format, block.get()) == nullptr) return false;
  block.release();
  return true;
}

}  // namespace

// Opened with no owner, the clipboard would be emptied for no window, and Windows then refuses
// the blocks: the owner is a window of the program.
// Placing a block is the one step that can fail after the clipboard is emptied, and the
// system gives no way to place without emptying first: everything else that can fail (the
// blocks, the opening) comes before. A refused block leaves the clipboard empty, or holding the
// text without the locale that reads it right, and the copy has failed.
bool placeTextOnClipboard(HWND owner, TextView text) {
  UniqueGlobalMemory textBlock = blockHolding(text.data(), text.size(), text.size() + 1);
  UniqueGlobalMemory localeBlock =
      blockHolding(&kChinesePrc, sizeof kChinesePrc, sizeof kChinesePrc);
  if (!textBlock || !localeBlock) return false;
  if (!openClipboard(owner)) return false;

  EmptyClipboard();
  // Once placed, a block belongs to the clipboard.
  const bool placed = place(CF_TEXT, textBlock) && place(CF_LOCALE, localeBlock);
  CloseClipboard();
  return placed;
}

}  // namespace varnolt
