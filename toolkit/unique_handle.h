// One owner for every handle: released exactly once, by the function that releases its kind,
// and never copied.
#pragma once

#include <windows.h>

#include <utility>

namespace varnolt {

template <typename Handle, auto closeHandle>
class UniqueHandle {
 public:
  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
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
    if (handle_ != Handle{}) closeHandle(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_{};
};

using UniqueFont = UniqueHandle<HFONT, DeleteObject>;
using UniqueBrush = UniqueHandle<HBRUSH, DeleteObject>;
using UniqueIcon = UniqueHandle<HICON, DestroyIcon>;
using UniqueGlobalMemory = UniqueHandle<HGLOBAL, GlobalFree>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindow>;

// A COM interface: the one reference held is given back with Release.
template <typename Interface>
void releaseInterface(Interface* object) {
  object->Release();
}
template <typename Interface>
using UniqueInterface = UniqueHandle<Interface*, releaseInterface<Interface>>;

}  // namespace varnolt
