// The shop of hands: one button per hand skin, the selected one marked. Every choice costs
// one rewarded ad: after a 3 s loading panel the first ad manager shows it, and only its
// reward makes the tapped hand the selected one ("SelectedHand"), with a reward panel for
// 2 s; when the ad cannot be shown a no-reward panel shows for 2 s and nothing changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class ShopManager : public engine::Component {
 public:
  // Entry i is the button of hand i (the hand-skin list's order); its child 1 is the marker.
  std::vector<engine::Ref<engine::GameObject>> ShopButtons;
  engine::Ref<engine::GameObject> AdLoadingPanel;
  engine::Ref<engine::GameObject> NoRewardClaimedPanel;
  engine::Ref<engine::GameObject> RewardClaimedPanel;

  // Editor data kept private; the scene builder sets it here.
  void SetDefaultSelectedIndex(int32_t index) { defaultSelectedIndex = index; }

  void Start() override;

  // Bound to each hand button with its index.
  void SelectHand(int32_t HandIndex);

 private:
  void UpdateButtonsState(int32_t index);
  void RewardClaimed();
  engine::Routine RewardClaimedDelay();
  engine::Routine NoRewardClaimedDelay();
  engine::Routine SelectHandAdLoadingDelay();

  // Before set-up: the hand used when none is stored; then the selected hand; after a tap,
  // the hand tapped last, whatever became of its ad.
  int32_t defaultSelectedIndex = 0;
};

}  // namespace game
