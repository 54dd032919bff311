// Holds a panel back for a moment after it is switched on: its own image goes clear and its
// children stay off for `delay` seconds of game time, then everything shows as it was. The
// fail panel uses it so that the hit that failed the level is seen before the dimming and
// the card cover it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class PanelRevealDelay : public engine::Component {
 public:
  float delay = 0.6f;

  void OnEnable() override;
  void OnDisable() override;
  bool revealed() const { return held_.empty() && !imageHeld_; }

 private:
  engine::Routine Reveal();
  void Show();

  std::vector<engine::Ref<engine::GameObject>> held_;
  bool imageHeld_ = false;
  float imageAlpha_ = 1;
};

}  // namespace game
