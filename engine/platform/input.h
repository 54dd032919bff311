// Touch input: the frame's touches, one phase per touch per frame.
//
// The program (window or headless runner) sets the touches before each frame; game code reads
// them through the static Input calls on the current engine. Index 0 is the first finger.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* ToString(TouchPhase phase);

struct Touch {
  int fingerId = -1;
  Vector2 position;       // screen pixels, origin bottom-left, y up
  Vector2 deltaPosition;  // since the touch's previous frame; zero when it begins
  TouchPhase phase = TouchPhase::Began;
};

// The per-engine input state.
class InputState {
 public:
  explicit InputState(Engine& engine);
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  const std::vector<Touch>& touches() const { return touches_; }

  static InputState& Of(Engine& engine);

 private:
  Engine& engine_;
  std::vector<Touch> touches_;
};

class Input {
 public:
  static int touchCount();
  // The touch at `index`; an index out of range is an error line and a touch with finger -1.
  static Touch GetTouch(int index);
};

}  // namespace engine
