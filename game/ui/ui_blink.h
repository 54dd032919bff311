// Whenever it is enabled, the UI image on its object goes to full opacity and fades out once
// over `blinkDuration` seconds of game time. A new enable cuts off a blink still running.
// On an object without a UI image it does nothing but say so.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

namespace game {

class UIBlink : public engine::Component {
 public:
  float blinkDuration = 1;
  engine::Ref<engine::Image> img;  // set at every enable
  engine::Coroutine blinkRoutine;  // the blink started last

  void OnEnable() override;

 private:
  engine::Routine Fade(float from, float to);
  bool reportedMissing_ = false;
};

}  // namespace game
