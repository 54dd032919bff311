// A soft round 2D light: adds its colour times intensity over a radius around its object,
// fading to nothing at the edge.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Light2D : public Component {
 public:
  float intensity = 1;
  Color color = Color::white();
  float radius = 3;  // world units
  std::string sortingLayerName = "Foreground";
  int sortingOrder = 0;
};

}  // namespace engine
