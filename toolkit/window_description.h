// A window held as data: its settings, its controls in control order, and the actions bound
// to its events. The toolkit builds windows from these; nothing changes them at run time.
// No Windows header here: the keyboard rules are computed from a description alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "links/text.h"

namespace varnolt {

enum class MessageIcon : std::uint8_t { none, warning };

}  // namespace varnolt

// What <windows.h> makes a window handle point to, named as it names it, so that this header
// needs none of it.
struct HWND__;  // NOLINT(bugprone-reserved-identifier): the Windows headers' own name

namespace varnolt {

// What an action reaches of the window it runs in: its controls' texts, by control id, and a
// message to the user. The toolkit's windows are such windows; so is a test's recorder.
class ActionWindow {
 public:
  // An edit box's whole content, or a control's caption.
  virtual Text text(int controlId) const = 0;
  virtual void setText(int controlId, TextView text) = 0;
  // A message box over every window of the program, which waits until the user dismisses it;
  // then the window, if it still exists, is active again with the focus it had. Nothing may
  // touch the window after this returns: it may be gone.
  virtual void showMessage(TextView text, TextView caption, MessageIcon icon) = 0;
  // The window's handle, for a system call that wants a window of the program (the clipboard's
  // owner); null for a window that has none.
  virtual HWND__* handle() const = 0;

 protected:
  ~ActionWindow() = default;
};

// An action bound to an event.
using Action = void (*)(ActionWindow& window);

enum class ControlKind : std::uint8_t { button, label, edit };

enum class ControlFont : std::uint8_t {
  defaultGui,  // the system's default GUI font, as the window has
  song10,      // "宋体" with a character height of 10 pixels, weight 400
};

enum class LabelLayout : std::uint8_t {
  oneLineCentredVertically,  // left aligned, one line, centred between top and bottom
  wrappedLinesCentred,       // broken at the width, each line centred, from the top
};

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;

  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct ControlDescription {
  int id;  // the control's number in control order, from 1; also its child window id
  ControlKind kind;
  int left;
  int top;
  int width;
  int height;
  std::string_view text;  // caption or initial content, GBK
  // What assistive programs call the control, GBK; empty: the name the system derives (a
  // button's caption, an edit box's nearest label before it in control order).
  std::string_view accessibleName = {};
  std::optional<Rgb> textColour;  // none: the system's colour
  std::optional<Rgb> background;  // none: the button face colour
  ControlFont font = ControlFont::defaultGui;
  bool readOnly = false;       // edit boxes
  bool defaultButton = false;  // buttons: BS_DEFPUSHBUTTON, chosen by Enter
  LabelLayout layout = LabelLayout::oneLineCentredVertically;
  Action onClick = nullptr;
};

struct WindowDescription {
  std::string_view caption;  // GBK
  int width;                 // outer size, frame and title bar included
  int height;
  std::span<const ControlDescription> controls;
};

}  // namespace varnolt
