// A text label drawn inside its RectTransform2D (DejaVu Sans), wrapped at the rectangle's
// width when `wrap` is on.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Component {
 public:
  std::string text;
  float fontSize = 32;  // canvas units (reference pixels)
  Color color = {0.12f, 0.12f, 0.14f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  bool raycastTarget = false;
};

}  // namespace engine
