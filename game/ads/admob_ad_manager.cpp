#include "game/ads/admob_ad_manager.h"

namespace game {

engine::Ref<AdmobAdManager> AdmobAdManager::instance;

void AdmobAdManager::ShowAdmobInterstitialAd() {
  // No ad network is connected to this manager yet: there is nothing to show or to load.
}

}  // namespace game
