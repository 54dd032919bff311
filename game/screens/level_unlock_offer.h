// The level selection's unlock control: a locked level's unlock button offers a rewarded
// video through the first ad manager, and its reward unlocks the level through
// `LevelSelection::UnlockLevel`. Without a network nothing is offered, since the unlock
// would not be kept; a video that cannot be shown shows the no-reward panel for 2 s.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class LevelSelection;

class LevelUnlockOffer : public engine::Component {
 public:
  engine::Ref<LevelSelection> levelSelection;
  engine::Ref<engine::GameObject> AdLoadingPanel;
  engine::Ref<engine::GameObject> NoRewardClaimedPanel;
  engine::Ref<engine::GameObject> OfflinePanel;
  float adLoadingTime = 1.0f;  // seconds of game time before the video is asked for

  // Bound to each locked level's unlock button with the level's index.
  void Offer(int32_t levelIndex);

 private:
  engine::Routine AdLoadingDelay(int32_t levelIndex);
  engine::Routine ShowFor(engine::Ref<engine::GameObject> panel, double seconds);
};

}  // namespace game
