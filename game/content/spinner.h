// Turns its object about z at a steady rate on game time: a spinning obstacle.
#pragma once

#include "engine/core/component.h"

namespace game {

class Spinner : public engine::Component {
 public:
  float degreesPerSecond = 0;
  void Update() override;
};

}  // namespace game
