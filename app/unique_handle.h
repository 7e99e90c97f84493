// One owner for every handle: released exactly once, never copied.
#pragma once

#include <windows.h>

#include <utility>

namespace varnolt {

// Holds one handle and closes it through Traits, which supplies the handle type and the closing
// call. A value-initialised handle means that nothing is owned, and it is not closed. Moving
// empties the source, so two objects do not close the same handle.
template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    // The source is emptied before the old handle is closed, so self-assignment keeps the handle:
    // release() leaves handle_ null, then reset() closes nothing and stores it back.
    reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != Handle{}; }

  // Gives up ownership, for a handle that something else now releases.
  Handle release() noexcept { return std::exchange(handle_, Handle{}); }

  void reset(Handle handle = Handle{}) noexcept {
    // The new handle must differ from the one held, which is closed first.
    if (handle_ != Handle{}) Traits::close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_{};
};

struct FontTraits {
  using Handle = HFONT;
  static void close(HFONT font) noexcept { DeleteObject(font); }
};
using UniqueFont = UniqueHandle<FontTraits>;

struct BrushTraits {
  using Handle = HBRUSH;
  static void close(HBRUSH brush) noexcept { DeleteObject(brush); }
};
using UniqueBrush = UniqueHandle<BrushTraits>;

struct IconTraits {
  using Handle = HICON;
  static void close(HICON icon) noexcept { DestroyIcon(icon); }
};
using UniqueIcon = UniqueHandle<IconTraits>;

struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static void close(HGLOBAL memory) noexcept { GlobalFree(memory); }
};
using UniqueGlobalMemory = UniqueHandle<GlobalMemoryTraits>;

struct WindowTraits {
  using Handle = HWND;
  // Windows lets only the thread that created a window destroy it, so the owner must be reset
  // there.
  static void close(HWND window) noexcept { DestroyWindow(window); }
};
using UniqueWindow = UniqueHandle<WindowTraits>;

}  // namespace varnolt
