// A top-level window built from its description, with its controls as children.
//
// The window procedure finds the object through WM_NCCREATE and deletes it at WM_NCDESTROY:
// the object lives exactly as long as its window.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "links/text.h"
#include "toolkit/dpi_resources.h"
#include "toolkit/unique_handle.h"
#include "toolkit/window_description.h"

namespace varnolt {

class Window final : public ActionWindow {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window hidden, centred on the primary screen, with every control; the
  // toolkit shows it. Null when the system could not create it.
  static Window* create(const WindowDescription& description, HWND owner, DWORD style);

  static bool registerClass(HINSTANCE instance);
  static void unregisterClass(HINSTANCE instance);

  HWND handle() const override { return handle_; }

  Text text(int controlId) const override;
  void setText(int controlId, TextView text) override;
  void showMessage(TextView text, TextView caption, MessageIcon icon) override;

  // Puts the focus where it was when the window was last active, or on the first control of
  // the focus cycle.
  void restoreFocus();

 private:
  friend struct std::default_delete<Window>;
  explicit Window(const WindowDescription& description) : description_(description) {}
  ~Window() = default;

  // The outer size for the description at `dpi`, in the frame of these styles.
  static SIZE outerSize(const WindowDescription& description, DWORD style, DWORD exStyle, UINT dpi);
  // The same for this window's own styles.
  SIZE outerSize(UINT dpi) const;

  static LRESULT CALLBACK procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

  bool onCreate();
  // Tab, Shift+Tab, Enter and Esc before the focused control sees them; true when consumed.
  bool onKeyAheadOfControls(WPARAM key);
  void onDpiChanged(UINT dpi, const RECT& suggested);
  void onCommand(WPARAM wParam, LPARAM lParam);
  LRESULT onControlColour(UINT message, HDC context, HWND control);
  void followSystemColours();
  void onSeamHighContrast(bool on);
  void onActivate(WPARAM wParam);
  void onClose();
  LRESULT onNcDestroy(WPARAM wParam, LPARAM lParam);

  bool createControl(std::size_t index);
  void showIcon() const;
  std::optional<std::size_t> controlIndex(HWND control) const;
  std::optional<std::size_t> focusedControl() const;
  void focusControl(std::size_t index) const;
  void rememberFocus();
  void click(std::size_t index);

  const WindowDescription& description_;
  HWND handle_ = nullptr;
  HWND lastFocus_ = nullptr;
  DpiResources resources_;
  std::vector<UniqueBrush> backgrounds_;  // by control index; empty where the system paints
  bool highContrast_ = false;             // the system's colours rather than the description's
};

}  // namespace varnolt
