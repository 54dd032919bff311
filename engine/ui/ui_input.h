// Taps on UI buttons, handled in the engine's input stage: a touch that begins over a
// button and ends over the same button presses it (when it is still active, enabled and
// interactable then). The topmost widget that takes taps decides which button is under a
// point: a panel over a button shields it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Engine;
class Button;
class GameObject;

// The first active object of that name that carries a button, in scene order (depth first,
// children in order), or nullptr: what a tap on a button by its name reaches.
GameObject* FindActiveButtonObject(Engine& engine, const std::string& name);

// The same phases, in the same order, as the platform's TouchPhase.
enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerTouch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin bottom-left
  PointerPhase phase = PointerPhase::Began;
};

class UiInput {
 public:
  explicit UiInput(Engine& engine);
  ~UiInput();
  UiInput(const UiInput&) = delete;
  UiInput& operator=(const UiInput&) = delete;

  using TouchSource = std::function<std::vector<PointerTouch>()>;
  // Where this frame's touches come from; the platform's input by default.
  void SetTouchSource(TouchSource source) { source_ = std::move(source); }

  // Handles one frame's touches (the input stage calls this with the source's touches).
  void Process(const std::vector<PointerTouch>& touches);

  // The button that a tap at this screen point would reach, or nullptr.
  Button* ButtonAt(Vector2 screen) const;

 private:
  Engine& engine_;
  int hookId_ = 0;
  TouchSource source_;
  std::map<int, Ref<Button>> down_;  // finger -> the button it went down on
  std::vector<Ref<Button>> held_;
};

}  // namespace engine
