// The hint and the shield: two helps bought with a rewarded ad. Both send their click event,
// show the shared ad-loading panel for 3 s of game time, then ask the first ad manager for a
// rewarded ad with a reward action and a failure action.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/admob_ad_manager.h"
#include "game/analytics/firebase_analytics_log_event.h"
#include "game/controller/drag_hand_2d.h"
#include "game/level/game_manager.h"
#include "game/level/level_selection.h"

namespace game {

namespace {

constexpr double kAdLoadingSeconds = 3.0;
constexpr double kRewardPanelSeconds = 2.0;

std::string LevelEvent(const char* before, const char* after) {
  return before + std::to_string(LevelSelection::LevelNo) + after;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void GameManager::HintButtonPressed() {
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("HintButton_Clicked_In_Level_", ""));
  StartCoroutine(HindAdDelay());
}

void GameManager::ProtectionShield() {
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("ProtectionShield_Clicked_In_Level_", ""));
  StartCoroutine(ProtectionAdDelay());
}

engine::Routine GameManager::HindAdDelay() {
  SetActive(AdLoadingPanel, true);
  co_await engine::WaitForSeconds(kAdLoadingSeconds);
  SetActive(AdLoadingPanel, false);
  RequestRewardedAd([](GameManager& gm) { gm.HintClaimed(); });
}

engine::Routine GameManager::ProtectionAdDelay() {
  SetActive(AdLoadingPanel, true);
  co_await engine::WaitForSeconds(kAdLoadingSeconds);
  SetActive(AdLoadingPanel, false);
  RequestRewardedAd([](GameManager& gm) { gm.ProtectionShieldClaimed(); });
}

void GameManager::RequestRewardedAd(void (*grant)(GameManager&)) {
  // The ad manager outlives this scene: its stored actions may run after this controller is
  // gone (a reload while the ad shows), so they hold a handle, not the controller itself.
  engine::Ref<GameManager> self(this);
  AdmobAdManager::Action onReward = [self, grant] {
    if (self) grant(*self);
  };
  AdmobAdManager::Action onFail = [self] {
    if (self) self->StartCoroutine(self->NoRewardClaimedDelay());
  };
  if (!AdmobAdManager::instance) {
    // Without an ad manager no ad can be shown: the request ends as one without an ad.
    engine::Debug::LogError("No ad manager is alive; the rewarded ad request is not made");
    onFail();
    return;
  }
  AdmobAdManager::instance->ShowRewardedAdWithCallback(std::move(onReward), std::move(onFail));
}

void GameManager::HintClaimed() {
  firebaseAnalyticsLogEvent::LogEvent(
      LevelEvent("HintButton_Granted_In_Level_", "_By_Rewarded_Ad"));
  HintVisible(true);
  SetActive(HintButton, false);
  StartCoroutine(RewardClaimedDelay());
}

void GameManager::ProtectionShieldClaimed() {
  firebaseAnalyticsLogEvent::LogEvent(
      LevelEvent("ProtectionShield_Granted_In_Level_", "_By_Rewarded_Ad"));
  if (dragHand2D) dragHand2D->EnableShield();
  SetActive(ShieldButton, false);
}

engine::Routine GameManager::RewardClaimedDelay() {
  SetActive(RewardClaimedPanel, true);
  co_await engine::WaitForSeconds(kRewardPanelSeconds);
  SetActive(RewardClaimedPanel, false);
}

engine::Routine GameManager::NoRewardClaimedDelay() {
  SetActive(NoRewardClaimedPanel, true);
  co_await engine::WaitForSeconds(kRewardPanelSeconds);
  SetActive(NoRewardClaimedPanel, false);
}

}  // namespace game
