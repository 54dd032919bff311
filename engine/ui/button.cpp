#include "engine/ui/button.h"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

bool Button::Press() {
  if (!isActiveAndEnabled() || !interactable) return false;
  // A copy: a listener may change the list or destroy this button.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener();
  return true;
}

Color Button::stateColor() const {
  if (!interactable) return disabledColor;
  return held_ ? pressedColor : normalColor;
}

}  // namespace engine
