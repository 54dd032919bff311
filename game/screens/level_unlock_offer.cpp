/*
 * Runs the offer as a chain of routines. Offer either shows the offline panel or starts
 * AdLoadingDelay, which holds the loading panel and then asks for the video. The ad manager's two
 * callbacks finish the chain: one unlocks the level, the other starts ShowFor on the no-reward
 * panel.
 */
#include "game/screens/level_unlock_offer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/admob_ad_manager.h"
#include "game/screens/level_selection.h"
#include "game/screens/scene_refs.h"

namespace game {

void LevelUnlockOffer::Offer(int32_t levelIndex) {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    StartCoroutine(ShowFor(OfflinePanel, 2.0));
    return;
  }
  StartCoroutine(AdLoadingDelay(levelIndex));
}

engine::Routine LevelUnlockOffer::AdLoadingDelay(int32_t levelIndex) {
  SetActive(AdLoadingPanel, true);
  co_await engine::WaitForSeconds(adLoadingTime);
  SetActive(AdLoadingPanel, false);
  // The callbacks may run after this component is gone, so they hold a Ref and test it instead of
  // using a bare this. levelIndex is captured by value because the routine's own copy ends with
  // the routine.
  engine::Ref<LevelUnlockOffer> self(this);
  auto onFail = [self] {
    if (self) self->StartCoroutine(self->ShowFor(self->NoRewardClaimedPanel, 2.0));
  };
  AdmobAdManager* ads = AdmobAdManager::instance.get();
  if (!ads) {
    engine::Debug::Log("LevelUnlockOffer: no ad manager; no rewarded video to show");
    onFail();
    co_return;
  }
  ads->ShowRewardedAdWithCallback(
      [self, levelIndex] {
        if (self && self->levelSelection) self->levelSelection->UnlockLevel(levelIndex);
      },
      onFail);
}

engine::Routine LevelUnlockOffer::ShowFor(engine::Ref<engine::GameObject> panel, double seconds) {
  SetActive(panel, true);
  co_await engine::WaitForSeconds(seconds);
  SetActive(panel, false);
}

}  // namespace game
