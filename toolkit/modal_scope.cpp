#include "toolkit/modal_scope.h"

namespace varnolt {

ModalScope::ModalScope(std::span<const HWND> others) {
  for (const HWND other : others) {
    enabledStates_.emplace_back(other, IsWindowEnabled(other) != FALSE);
    EnableWindow(other, FALSE);
  }
}

ModalScope& ModalScope::operator=(ModalScope&& other) noexcept {
  if (this != &other) {
    end();
    enabledStates_ = std::exchange(other.enabledStates_, {});
  }
  return *this;
}

void ModalScope::end() {
  for (const auto& [window, enabled] : std::exchange(enabledStates_, {})) {
    EnableWindow(window, enabled ? TRUE : FALSE);
  }
}

}  // namespace varnolt
