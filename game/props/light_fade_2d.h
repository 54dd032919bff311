// Fades a 2D light from dark to full intensity (0 to 1, whatever the light was set to) over
// `duration` seconds of game time, once, from the object's first frame. Without an editor
// light it takes the Light2D on its own object; with neither it writes one error line and
// fades nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/light2d.h"

namespace game {

class LightFade2D : public engine::Component {
 public:
  // --- editor
  engine::Ref<engine::Light2D> light2D;  // may be left empty
  float duration = 2;                    // seconds of game time

  void Start() override;

 private:
  engine::Routine FadeLightRoutine(float d);
};

}  // namespace game
