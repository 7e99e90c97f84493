// The program's other windows, disabled while a modal window lives. The scope owns the enabled
// state each had before and gives it back once: when the modal window closes, or at the latest
// when the scope goes with the modal window. It also remembers which of them was active, to hand
// the activation back as a dialog box hands it to its owner: the modal window's owner is the
// toolkit's hidden window, so the system would activate whichever window comes next in its order,
// another program's as well.
#pragma once

#include <windows.h>

#include <span>
#include <utility>
#include <vector>

namespace varnolt {

class ModalScope {
 public:
  ModalScope() = default;
  // Disables each of `others`; one disabled already stays so when the scope ends.
  explicit ModalScope(std::span<const HWND> others);
  ModalScope(ModalScope&& other) noexcept
      : enabledStates_(std::exchange(other.enabledStates_, {})),
        wasActive_(std::exchange(other.wasActive_, nullptr)) {}
  ModalScope& operator=(ModalScope&& other) noexcept;
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope() { end(); }

  // Gives the windows their enabled states back; later calls do nothing.
  void end();

  // For a modal window that closes while it is active: ends the scope and activates the window
  // that was active when it began, if that still exists.
  void endHandingBackActivation();

 private:
  std::vector<std::pair<HWND, bool>> enabledStates_;
  HWND wasActive_ = nullptr;
};

}  // namespace varnolt
