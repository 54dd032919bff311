// A UI image: a sprite fitted into its rectangle, or a plain (optionally rounded) panel
// without one, tinted by `color` and cut to `fillAmount` along the fill method.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  Color color = Color::white();
  SpriteRef sprite;
  float fillAmount = 1;  // clamped to 0..1 when drawn
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
  // the top. Radial360: 0 starts at the top, going clockwise; 1 counter-clockwise.
  int fillOrigin = 0;
  bool preserveAspect = true;  // sprites keep their proportions inside the rectangle
  float cornerRadius = 0;      // panels without a sprite: rounded corners, canvas units
  bool raycastTarget = true;   // takes taps (and stops them reaching widgets beneath)
};

}  // namespace engine
