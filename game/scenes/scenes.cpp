/*
 * Ties the scene names to the functions that build them, and creates the services shared between
 * scenes. A builder runs when its scene is loaded, not when it is registered, while the services
 * are made at once and skipped if an instance already lives.
 */
#include "game/scenes/scenes.h"

#include "engine/core/engine.h"
#include "game/ads/admob_ad_manager.h"
#include "game/ads/ads_manager.h"
#include "game/scenes/screen_services.h"

namespace game {

// Each closure holds its own copy of `content`, since the parameter is gone by the time a builder
// runs. Start stays first because registration order gives the build index.
void RegisterScenes(engine::Engine& engine, GameContentRef content) {
  engine.scenes().Register(kStartScene, [content] { BuildStartScene(content); });
  engine.scenes().Register(kSplashScene, [content] { BuildSplashScene(content); });
  engine.scenes().Register(kMainMenuScene, [content] { BuildMainMenuScene(content); });
  engine.scenes().Register(kLevelSelectionScene, [content] { BuildLevelSelectionScene(content); });
  engine.scenes().Register(kGameplayScene, [content] { BuildGameplayScene(content); });
  engine.scenes().Register(kShopScene, [content] { BuildShopScene(content); });
}

void BuildPersistentServices(engine::Engine& engine, const GameContentRef& content) {
  // Opened first and held to the end, because helpers such as BuildScreenServices create objects
  // without being passed an engine.
  engine::Engine::BuildScope build(engine);
  BuildScreenServices(content);
  if (!AdmobAdManager::instance) {
    auto& manager = engine.CreateGameObject("AdmobAdManager").AddComponent<AdmobAdManager>();
    manager.interstitialAdID = AdmobAdManager::kSampleInterstitialId;
    manager.RewardeInterstitialAdID = AdmobAdManager::kSampleRewardedInterstitialId;
    manager.rewardedVideoID = AdmobAdManager::kSampleRewardedId;
    manager.appOpenAdID = AdmobAdManager::kSampleAppOpenId;
    // The hint and the shield are bought with rewarded videos.
    manager.wantToShowVideoAd = true;
  }
  if (!AdsManager::instance) BuildSecondAdManager(engine);
}

}  // namespace game
