// The second ad manager and its consent flow, on their own objects kept across scene loads.
#include "engine/core/engine.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ump_manager.h"
#include "game/scenes/scenes.h"

namespace game {

void BuildSecondAdManager(engine::Engine& engine) {
  engine::Engine::BuildScope build(engine);
  auto& manager = engine.CreateGameObject("AdsManager").AddComponent<AdsManager>();
  // The game shows only the main menu's bottom banner from this manager; its full-screen
  // ads load (ids left empty get the sample ids at the SDK start) but nothing shows them.
  // The app-open ad stays off: it would follow every full-screen ad of the first manager,
  // whose pause and resume this manager sees as a return from the background.
  manager.admobBannerIds = {std::string(AdsManager::kSampleBannerId)};
  manager.showAppOpenAd = false;
  auto& ump = engine.CreateGameObject("UmpManager");
  ump.AddComponent<UmpManager>();
  engine::DontDestroyOnLoad(ump);
}

}  // namespace game
