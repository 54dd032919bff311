// The first ad manager: the game's full-screen and rewarded requests go through its static
// `instance`. This is its entry point only; start-up, consent, loading and showing are built
// with the ads work, which completes this class.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AdmobAdManager : public engine::Component {
 public:
  static engine::Ref<AdmobAdManager> instance;

  // Fire and forget: shows a full-screen ad when one is ready, else starts loading one.
  void ShowAdmobInterstitialAd();
};

}  // namespace game
