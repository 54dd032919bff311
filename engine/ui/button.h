// A button: taps on it (a finger down and up again over it) run its listeners. Its Image on
// the same object, when there is one, is its look: tinted by the state colours.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  Color normalColor = Color::white();
  Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
  Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};

  // onClick listeners, run in the order added.
  void AddListener(std::function<void()> listener);
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Runs the listeners when the button is active, enabled and interactable; returns whether
  // it ran them. Listeners added or removed by a listener take effect from the next press.
  bool Press();

  // A finger that went down on this button is over it now (the pressed look).
  bool isHeld() const { return held_; }
  void SetHeld(bool held) { held_ = held; }
  // The tint of the current state: disabled, held or normal.
  Color stateColor() const;

 private:
  std::vector<std::function<void()>> listeners_;
  bool held_ = false;
};

}  // namespace engine
