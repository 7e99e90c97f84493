// A top-level window built from its description, with its controls as children.
//
// The window procedure finds the object through WM_NCCREATE and deletes it at WM_NCDESTROY:
// the object lives exactly as long as its window.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/accessible_name.h"
#include "toolkit/display_scale.h"
#include "toolkit/unique_handle.h"
#include "toolkit/window_description.h"
#include "links/text.h"

namespace varnolt {

// Windows that a modal window disabled, each with the enabled state it had before.
using EnabledStates = std::vector<std::pair<HWND, bool>>;

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window hidden, centred on the primary screen, with every control; the
  // toolkit shows it. Null when the system could not create it.
  static Window* create(const WindowDescription& description, HWND owner, DWORD style);

  static bool registerClass(HINSTANCE instance);
  static void unregisterClass(HINSTANCE instance);

  HWND handle() const { return handle_; }

  // An edit box's whole content, or a control's caption.
  Text text(int controlId) const;
  void setText(int controlId, TextView text) const;

  // Tab, Shift+Tab, Enter and Esc before the focused control sees them; true when consumed.
  bool handleKey(WPARAM key);

  // Given back when this modal window closes.
  void restoreOnClose(EnabledStates enabledStates);

  // Puts the focus where it was when the window was last active, or on the first control of
  // the focus cycle.
  void restoreFocus();

 private:
  friend struct std::default_delete<Window>;
  explicit Window(const WindowDescription& description) : description_(description) {}
  ~Window() = default;

  static LRESULT CALLBACK procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

  bool onCreate();
  void onDpiChanged(UINT dpi, const RECT& suggested);
  bool onGetDpiScaledSize(UINT dpi, SIZE& size) const;
  void onCommand(WPARAM wParam, LPARAM lParam);
  LRESULT onControlColour(UINT message, HDC context, HWND control);
  void followSystemColours();
  void onSeamHighContrast(bool on);
  void onActivate(WPARAM wParam);
  void onActivateModal();
  void onClose();
  void onDestroy();
  void onNcDestroy();

  bool createControl(std::size_t index);
  RECT controlRect(const ControlDescription& control) const;
  HFONT controlFont(const ControlDescription& control) const;
  // The fonts and icons of this window for `dpi`; those of the DPI before are released.
  void takeDpi(UINT dpi);
  std::optional<std::size_t> controlIndex(HWND control) const;
  std::optional<std::size_t> focusedControl() const;
  void focusControl(std::size_t index) const;
  void rememberFocus();
  void click(std::size_t index);
  void giveBackEnabledStates();

  const WindowDescription& description_;
  HWND handle_ = nullptr;
  HWND lastFocus_ = nullptr;
  UINT dpi_ = kDesignDpi;
  UniqueFont songFont_;  // "宋体" at this DPI, made only for a window whose controls use it
  UniqueFont guiFont_;   // the default GUI font's face at this DPI, where the system's is another
  UniqueIcon icon_;      // the program's icon for this DPI, as large and as small icon
  std::vector<UniqueBrush> backgrounds_;  // by control index; empty where the system paints
  bool highContrast_ = false;             // the system's colours rather than the description's
  std::vector<std::unique_ptr<AccessibleName>> accessibleNames_;  // of the controls that have one
  EnabledStates enabledStates_;
};

}  // namespace varnolt
