/*
 * Carries a tapped hand through a rewarded ad to the stored selection. SelectHand notes the index
 * and starts the loading routine, which hands the ad manager two callbacks; the reward callback
 * stores and marks the hand, the failure callback only shows a panel. The index travels between
 * these steps in defaultSelectedIndex, not as an argument.
 */
#include "game/screens/shop_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "game/ads/admob_ad_manager.h"
#include "game/analytics/firebase_analytics_log_event.h"
#include "game/screens/scene_refs.h"

namespace game {

void ShopManager::Start() {
  defaultSelectedIndex = engine::PlayerPrefs::GetInt("SelectedHand", defaultSelectedIndex);
  // This also writes the index back, so the first opening with nothing stored saves the default as
  // the selected hand.
  UpdateButtonsState(defaultSelectedIndex);
}

void ShopManager::UpdateButtonsState(int32_t index) {
  engine::PlayerPrefs::SetInt("SelectedHand", index);
  for (size_t i = 0; i < ShopButtons.size(); ++i) {
    engine::Transform* marker = ShopButtons[i] ? ShopButtons[i]->transform().GetChild(1) : nullptr;
    // An index outside the list, such as -1 or 5 with five buttons, matches no entry: all markers
    // go off, yet the index has already been stored.
    if (marker) marker->gameObject().SetActive(static_cast<int64_t>(i) == index);
  }
}

void ShopManager::SelectHand(int32_t HandIndex) {
  // Only the field changes here. The stored hand and the markers wait for UpdateButtonsState,
  // which runs on the reward.
  defaultSelectedIndex = HandIndex;
  firebaseAnalyticsLogEvent::LogEvent("Hand_" + std::to_string(HandIndex) + "_Clicked_In_Shop");
  StartCoroutine(SelectHandAdLoadingDelay());
}

engine::Routine ShopManager::SelectHandAdLoadingDelay() {
  SetActive(AdLoadingPanel, true);
  co_await engine::WaitForSeconds(3.0);
  SetActive(AdLoadingPanel, false);
  // The ad can outlast the shop, so both callbacks go through a Ref that is tested before use.
  engine::Ref<ShopManager> self(this);
  auto onFail = [self] {
    if (self) self->StartCoroutine(self->NoRewardClaimedDelay());
  };
  AdmobAdManager* ads = AdmobAdManager::instance.get();
  if (!ads) {
    // The manager is made by the first scene; without it no ad can pay for the hand.
    engine::Debug::Log("ShopManager: no ad manager; no rewarded video to show");
    onFail();
    co_return;
  }
  ads->ShowRewardedAdWithCallback(
      [self] {
        if (self) self->RewardClaimed();
      },
      onFail);
}

void ShopManager::RewardClaimed() {
  StartCoroutine(RewardClaimedDelay());
  UpdateButtonsState(defaultSelectedIndex);
  firebaseAnalyticsLogEvent::LogEvent("Hand_" + std::to_string(defaultSelectedIndex) +
                                      "_Buy_With_Rewarded_AD");
}

engine::Routine ShopManager::RewardClaimedDelay() {
  SetActive(RewardClaimedPanel, true);
  co_await engine::WaitForSeconds(2.0);
  SetActive(RewardClaimedPanel, false);
}

engine::Routine ShopManager::NoRewardClaimedDelay() {
  SetActive(NoRewardClaimedPanel, true);
  co_await engine::WaitForSeconds(2.0);
  SetActive(NoRewardClaimedPanel, false);
}

}  // namespace game
