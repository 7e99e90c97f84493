// The program's other windows, disabled while a modal window lives. The scope owns the enabled
// state each had before and gives it back once: when the modal window closes, so that the system
// activates the window behind it, or at the latest when the scope goes with the modal window.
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
  ModalScope(ModalScope&& other) noexcept : enabledStates_(std::exchange(other.enabledStates_, {})) {}
  ModalScope& operator=(ModalScope&& other) noexcept;
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope() { end(); }

  // Gives the windows their enabled states back; later calls do nothing.
  void end();

 private:
  std::vector<std::pair<HWND, bool>> enabledStates_;
};

}  // namespace varnolt
