/*
 * Gives game code the current engine's touches for the frame. The static Input calls find that
 * engine's InputState through Of and read the list last stored by SetTouches, so the list must be
 * set before game code asks.
 */
#include "engine/platform/input.h"

#include <string>

#include "engine/core/engine.h"

namespace engine {

const char* ToString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

InputState::InputState(Engine& engine) : engine_(engine) {}

InputState& InputState::Of(Engine& engine) {
  return engine.Subsystem<InputState>();
}

int Input::touchCount() {
  return static_cast<int>(InputState::Of(Engine::current()).touches().size());
}

Touch Input::GetTouch(int index) {
  Engine& engine = Engine::current();
  const auto& touches = InputState::Of(engine).touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    engine.log().Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                       std::to_string(touches.size()) + " touches)");
    // The default Touch has phase Began, so a caller recognises this result by its fingerId of -1,
    // not by its phase.
    return {};
  }
  return touches[static_cast<size_t>(index)];
}

}  // namespace engine
