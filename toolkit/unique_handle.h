// One owner for every handle: released exactly once, by the function that releases its kind,
// and never copied. COM interfaces are held by WRL's ComPtr instead, which counts references.
#pragma once

#include <windows.h>

#include <utility>

namespace varnolt {

// The value of a handle type that stands for no handle: null for most, INVALID_HANDLE_VALUE for
// a file.
template <typename Handle>
Handle nullHandle() noexcept {
  return Handle{};
}
inline HANDLE invalidHandleValue() noexcept { return INVALID_HANDLE_VALUE; }

template <typename Handle, auto closeHandle, auto noHandle = nullHandle<Handle>>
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
  explicit operator bool() const noexcept { return handle_ != noHandle(); }

  // Gives up ownership, for a handle that something else now releases.
  Handle release() noexcept { return std::exchange(handle_, noHandle()); }

  void reset(Handle handle = noHandle()) noexcept {
    if (handle_ != noHandle()) closeHandle(handle_);
    handle_ = handle;
  }

  // For a function that hands a new handle out through a parameter; what was held is released.
  Handle* put() noexcept {
    reset();
    return &handle_;
  }

 private:
  Handle handle_ = noHandle();
};

using UniqueFont = UniqueHandle<HFONT, DeleteObject>;
using UniqueBrush = UniqueHandle<HBRUSH, DeleteObject>;
using UniqueIcon = UniqueHandle<HICON, DestroyIcon>;
using UniqueGlobalMemory = UniqueHandle<HGLOBAL, GlobalFree>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindow>;
using UniqueModule = UniqueHandle<HMODULE, FreeLibrary>;
// Files, where no file is INVALID_HANDLE_VALUE; and the other kernel objects, where it is null.
using UniqueFile = UniqueHandle<HANDLE, CloseHandle, invalidHandleValue>;
using UniqueKernelHandle = UniqueHandle<HANDLE, CloseHandle>;

}  // namespace varnolt
