// Fitting a background sprite to what the main camera shows, once, on the object's first
// frame: `BGScreenMode` by a mode chosen in the scene, `StretchBGToScreen` always filling the
// view in both directions. Later changes of the window or the camera do not refit it.
//
// Both need a main camera, a sprite renderer on the same object and a sprite with a size;
// without one of them the scale is left as it is and one error line names the object.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class BGScreenMode : public engine::Component {
 public:
  enum class BGMode : int32_t { OriginalSize = 0, StretchFull = 1, StretchWidthOnly = 2 };

  BGMode mode = BGMode::StretchWidthOnly;
  engine::Vector3 originalScale;  // the local scale on creation

  void Awake() override;
  void Start() override;
};

class StretchBGToScreen : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
