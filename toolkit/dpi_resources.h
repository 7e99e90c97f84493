// What a window needs at one DPI: its controls' places and fonts, and the program's icon. Built
// whole for a DPI and swapped in whole when the window moves to a monitor of another, so the
// controls keep the old fonts until they have the new ones.
#pragma once

#include <windows.h>

#include "toolkit/display_scale.h"
#include "toolkit/unique_handle.h"
#include "toolkit/window_description.h"

namespace varnolt {

class DpiResources {
 public:
  // Nothing made: the design DPI with the system's fonts, and no icon.
  DpiResources() = default;
  // Fails only into the system's fonts and no icon.
  DpiResources(const WindowDescription& window, UINT dpi);

  UINT dpi() const { return dpi_; }
  RECT place(const ControlDescription& control) const;
  HFONT font(ControlFont font) const;
  HICON icon() const { return icon_.get(); }

 private:
  UINT dpi_ = kDesignDpi;
  UniqueFont songFont_;  // "宋体" at this DPI, made only for a window whose controls use it
  UniqueFont guiFont_;   // the default GUI font's face at this DPI, where the system's is another
  UniqueIcon icon_;      // the program's icon for this DPI, as large and as small icon
};

}  // namespace varnolt
