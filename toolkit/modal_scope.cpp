#include "toolkit/modal_scope.h"

namespace varnolt {

ModalScope::ModalScope(std::span<const HWND> others) {
  const HWND active = GetActiveWindow();
  for (const HWND other : others) {
    enabledStates_.emplace_back(other, IsWindowEnabled(other) != FALSE);
    if (other == active) wasActive_ = other;
    EnableWindow(other, FALSE);
  }
}

ModalScope& ModalScope::operator=(ModalScope&& other) noexcept {
  if (this != &other) {
    end();
    enabledStates_ = std::exchange(other.enabledStates_, {});
    wasActive_ = std::exchange(other.wasActive_, nullptr);
  }
  return *this;
}

void ModalScope::end() {
  wasActive_ = nullptr;
  for (const auto& [window, enabled] : std::exchange(enabledStates_, {})) {
    EnableWindow(window, enabled ? TRUE : FALSE);
  }
}

void ModalScope::endHandingBackActivation() {
  const HWND wasActive = wasActive_;
  end();
  // Within this thread only: a modal window closed while another program is in front does not
  // take the foreground back for the program.
  if (wasActive != nullptr && IsWindow(wasActive)) SetActiveWindow(wasActive);
}

}  // namespace varnolt
