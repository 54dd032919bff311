// A screen-space canvas: the root of UI widgets, drawn over the world. Its objects are laid
// out in reference pixels (540 x 960 portrait, origin bottom-left, y up) scaled uniformly to
// fit the screen; canvases draw in sortingOrder, each in hierarchy order.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct UIRectArea {
  Vector2 min, max;  // canvas units
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) / 2; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

class Canvas : public Component {
 public:
  static constexpr Vector2 kReferenceResolution = {540, 960};
  int sortingOrder = 0;

  // Screen pixels per canvas unit: the largest that fits the reference size on the screen.
  float scaleFactor() const;
  // The canvas in its own units: the whole screen, so wider or taller than the reference
  // when the screen's aspect differs.
  UIRectArea rect() const;

  void Awake() override;
};

}  // namespace engine
