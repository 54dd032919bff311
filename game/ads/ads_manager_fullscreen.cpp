// The second ad manager's full-screen ads: five interstitial slots loaded side by side, the
// app-open ad on return from the background with its banner sweep, the rewarded ad and the
// rewarded interstitial. Nothing here reports to a caller or grants a reward.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/ads_manager.h"

namespace game {

namespace ads = engine::ads;
using engine::Debug::LogError;

namespace {
// A null pointer counts as not ready, so callers need no test of their own before asking.
bool Ready(const std::shared_ptr<ads::FullScreenAd>& ad) {
  return ad && ad->CanShowAd();
}
}  // namespace

// ---------------------------------------------------------------- interstitial slots

std::shared_ptr<ads::InterstitialAd>& AdsManager::InterstitialSlot(int slot) {
  // Returns a reference to the member itself, so callers can empty or refill the slot through it.
  // Any number outside 0 to 3 lands on the last slot.
  switch (slot) {
    case 0:
      return interstitialAd0;
    case 1:
      return interstitialAd1;
    case 2:
      return interstitialAd2;
    case 3:
      return interstitialAd3;
    default:
      return interstitialAd4;
  }
}

void AdsManager::loadAdMobInterstital0() {
  LoadInterstitialSlot(0);
}
void AdsManager::loadAdMobInterstital1() {
  LoadInterstitialSlot(1);
}
void AdsManager::loadAdMobInterstital2() {
  LoadInterstitialSlot(2);
}
void AdsManager::loadAdMobInterstital3() {
  LoadInterstitialSlot(3);
}
void AdsManager::loadAdMobInterstital4() {
  LoadInterstitialSlot(4);
}

// Replaces the ad in one slot, even one that is ready but not on the screen. The slot stays empty
// until the load callback fills it, so it cannot be shown in between.
void AdsManager::LoadInterstitialSlot(int slot) {
  if (GateClosed()) return;
  // The sweep that a show starts comes while the ad may still be up; its close reloads it.
  if (interstitialOnScreen_[static_cast<size_t>(slot)]) return;
  auto& held = InterstitialSlot(slot);
  if (held) {
    held->Destroy();
    held = nullptr;
  }
  if (ShowTestAds) {
    // Test mode does not look at the id list, so all five slots load even when the list is empty.
    loadInterstitialAdCustom(slot, kSampleInterstitialId);
  } else if (admobInterstitialIds.size() > static_cast<size_t>(slot)) {
    // An absent entry that the SDK start has not replaced yet is asked for as an empty id,
    // which the SDK refuses.
    loadInterstitialAdCustom(slot, admobInterstitialIds[static_cast<size_t>(slot)].value_or(""));
  }
}

// The slot number travels with the request, so each answer lands in its own slot in whatever order
// the answers come. After a failure the slot stays empty until a later sweep asks again.
void AdsManager::loadInterstitialAdCustom(int slot, const std::string& adUnit) {
  engine::Ref<AdsManager> self(this);
  ads::InterstitialAd::Load(
      adUnit, CreateAdRequest(),
      [self, slot](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::LoadAdError> error) {
        if (!self || !ad || error) return;
        self->InterstitialSlot(slot) = ad;
        // Handlers belong to one ad object, so each newly loaded ad has to be registered again.
        self->RegisterInterEvents(slot, *ad);
      });
}

// The impression marks both the slot and the manager as busy: the slot flag holds off the reload
// sweep, the shared flag holds off the app-open ad.
void AdsManager::RegisterInterEvents(int slot, ads::InterstitialAd& ad) {
  engine::Ref<AdsManager> self(this);
  ad.OnAdImpressionRecorded += [self, slot] {
    if (!self) return;
    self->isAdAlreadyShowing = true;
    self->interstitialOnScreen_[static_cast<size_t>(slot)] = true;
  };
  ad.OnAdFullScreenContentClosed += [self, slot] {
    if (!self) return;
    // An app-open check still waiting on its delay then finds the flag cleared and shows nothing
    // on top of the close.
    self->wentToBackground = false;
    // Must be cleared before the reload below, which returns early while this flag is set.
    self->interstitialOnScreen_[static_cast<size_t>(slot)] = false;
    self->LoadInterstitialSlot(slot);
    self->isAdAlreadyShowing = false;
  };
}

// Returns true only if this slot had an ad to show, which lets the caller stop at the first
// success. A successful show also schedules a reload of all the slots.
bool AdsManager::showAdmobInter(int slot) {
  auto& held = InterstitialSlot(slot);
  if (!Ready(held)) return false;
  held->Show();
  tryToLoadAllInterstitials();
  return true;
}

// Staggers the requests by half a unit: slot n is due at 0.5 * (n + 1), so slot 3 at 2.0. The gate
// is tested when each load runs, not when it is scheduled.
void AdsManager::tryToLoadAllInterstitials() {
  Invoke("loadAdMobInterstital0", 0.5, [this] { loadAdMobInterstital0(); });
  Invoke("loadAdMobInterstital1", 1.0, [this] { loadAdMobInterstital1(); });
  Invoke("loadAdMobInterstital2", 1.5, [this] { loadAdMobInterstital2(); });
  Invoke("loadAdMobInterstital3", 2.0, [this] { loadAdMobInterstital3(); });
  Invoke("loadAdMobInterstital4", 2.5, [this] { loadAdMobInterstital4(); });
}

// Lower slots win: if 0 and 1 are not ready and 2 is, slot 2 is shown and 3 and 4 are not asked.
// If none is ready, this call shows nothing and only schedules loads for a later one.
void AdsManager::showAdmobInterstitial() {
  if (GateClosed()) return;
  for (int slot = 0; slot < 5; ++slot)
    if (showAdmobInter(slot)) return;
  tryToLoadAllInterstitials();
}

// ---------------------------------------------------------------- app-open ad

void AdsManager::LoadAppOpenAd() {
  if (GateClosed()) return;
  if (thisAppOpenAd) {
    thisAppOpenAd->Destroy();
    thisAppOpenAd = nullptr;
  }
  engine::Ref<AdsManager> self(this);
  ads::AppOpenAd::Load(
      ShowTestAds ? std::string(kSampleAppOpenId) : appOpenAdID, CreateAdRequest(),
      [self](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::LoadAdError> error) {
        if (!self) return;
        if (ad && !error) {
          self->thisAppOpenAd = ad;
          self->RegisterAppOpenEventHandlers(*ad);
        } else {
          // The callback can arrive with neither an ad nor an error, hence the fixed text.
          LogError(error ? error->ToString() : std::string("The app open ad did not load."));
        }
      });
}

void AdsManager::RegisterAppOpenEventHandlers(ads::AppOpenAd& ad) {
  engine::Ref<AdsManager> self(this);
  // Set on the impression, not on the Show call; while it is true ShowAdmobAppOpenAd will not show
  // again.
  ad.OnAdImpressionRecorded += [self] {
    if (self) self->isShowingAppOpenAd = true;
  };
  ad.OnAdFullScreenContentClosed += [self] {
    if (!self) return;
    self->wentToBackground = false;
    // The finished ad is released before LoadAppOpenAd runs, so that method finds nothing to
    // destroy.
    self->thisAppOpenAd = nullptr;
    self->isShowingAppOpenAd = false;
    self->LoadAppOpenAd();
    self->ShowBannersForAppOpenAd();
  };
  // A failed display restores the banners as a close does, but requests no new ad; the next
  // attempt to show one does that.
  ad.OnAdFullScreenContentFailed += [self](ads::AdError) {
    if (!self) return;
    self->thisAppOpenAd = nullptr;
    self->isShowingAppOpenAd = false;
    self->ShowBannersForAppOpenAd();
  };
}

void AdsManager::OnApplicationPause(bool paused) {
  if (paused) {
    wentToBackground = true;
    return;
  }
  // Drops a check still pending from an earlier resume, so quick switching leaves a single one.
  // During the 0.15 delay a closing ad can still clear wentToBackground.
  CancelInvoke("DelayInAppOpen");
  Invoke("DelayInAppOpen", 0.15, [this] { DelayInAppOpen(); });
}

// Needs a real trip to the background, so a resume without an earlier pause does nothing. It also
// holds back while an interstitial or rewarded ad is up.
void AdsManager::DelayInAppOpen() {
  if (wentToBackground && showAppOpenAd && !isAdAlreadyShowing) ShowAdmobAppOpenAd();
}

void AdsManager::ShowAdmobAppOpenAd() {
  if (GateClosed()) return;
  if (!Ready(thisAppOpenAd)) LoadAppOpenAd();
  // Tested again because the load above empties the slot; unless its callback has already stored
  // an ad, the new one serves a later call.
  if (Ready(thisAppOpenAd) && !isShowingAppOpenAd) {
    thisAppOpenAd->Show();
    HideBannersForAppOpenAd();
  }
}

// Hides the views but leaves their showing flags set. Those flags are the only record of what
// ShowBannersForAppOpenAd has to bring back, so clearing them here would lose the banners.
void AdsManager::HideBannersForAppOpenAd() {
  if (GateClosed()) return;
  for (const BannerSlot& slot : kBannerSlots)
    if (this->*slot.view && this->*slot.showing) (this->*slot.view)->Hide();
}

void AdsManager::ShowBannersForAppOpenAd() {
  // If consent is refused while the app-open ad is up, the banners stay hidden.
  if (GateClosed()) return;
  for (const BannerSlot& slot : kBannerSlots)
    if (this->*slot.view && this->*slot.showing) (this->*slot.view)->Show();
}

// ---------------------------------------------------------------- rewarded ad

bool AdsManager::RewardedVideoReady() const {
  return Ready(videoAD);
}

// Discards any held ad before asking for the next, so a call made while one is ready gives that ad
// up. On failure videoAD stays null.
void AdsManager::LoadVideoAD() {
  if (GateClosed()) return;
  if (videoAD) {
    videoAD->Destroy();
    videoAD = nullptr;
  }
  engine::Ref<AdsManager> self(this);
  ads::RewardedAd::Load(
      ShowTestAds ? std::string(kSampleRewardedId) : admobRewardedVideoID, CreateAdRequest(),
      [self](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::LoadAdError> error) {
        if (!self || !ad || error) return;
        self->videoAD = ad;
        self->RegisterRewardedVideoEventHandlers(*ad);
      });
}

void AdsManager::RegisterRewardedVideoEventHandlers(ads::RewardedAd& ad) {
  engine::Ref<AdsManager> self(this);
  ad.OnAdImpressionRecorded += [self] {
    if (self) self->isAdAlreadyShowing = true;
  };
  // Reloads on close, so the next rewarded ad is requested without waiting for a show attempt.
  ad.OnAdFullScreenContentClosed += [self] {
    if (!self) return;
    self->wentToBackground = false;
    self->isAdAlreadyShowing = false;
    self->LoadVideoAD();
  };
}

// Without a ready ad this only starts a load; the caller gets no signal and has to ask again
// later.
void AdsManager::ShowAdmobRewardedVideoAd() {
  if (GateClosed()) return;
  if (!RewardedVideoReady()) {
    LoadVideoAD();
    return;
  }
  videoAD->Show([](ads::Reward) {});
}

// Not a pure query: an ad that is held but can no longer be shown is replaced by a new request.
// With no ad held it answers false and requests nothing.
bool AdsManager::CheckIfAdmobRewardedVideoIsReady() {
  if (GateClosed() || !videoAD) return false;
  if (videoAD->CanShowAd()) return true;
  LoadVideoAD();
  return false;
}

// ---------------------------------------------------------------- rewarded interstitial

bool AdsManager::RewardedInterstitialReady() const {
  return Ready(rewardedInterstitialAD);
}

// Same replace-then-load pattern as LoadVideoAD, on its own slot, so the two rewarded kinds can be
// held at once.
void AdsManager::loadAdmobRewardedInterstitial() {
  if (GateClosed()) return;
  if (rewardedInterstitialAD) {
    rewardedInterstitialAD->Destroy();
    rewardedInterstitialAD = nullptr;
  }
  engine::Ref<AdsManager> self(this);
  ads::RewardedInterstitialAd::Load(
      ShowTestAds ? std::string(kSampleRewardedInterstitialId) : admobRewardedInterstitialID,
      CreateAdRequest(),
      [self](std::shared_ptr<ads::RewardedInterstitialAd> ad,
             std::optional<ads::LoadAdError> error) {
        if (!self || !ad || error) return;
        self->rewardedInterstitialAD = ad;
        self->RegisterRewardedInterEventHandlers(*ad);
      });
}

void AdsManager::RegisterRewardedInterEventHandlers(ads::RewardedInterstitialAd& ad) {
  engine::Ref<AdsManager> self(this);
  ad.OnAdImpressionRecorded += [self] {
    if (self) self->isAdAlreadyShowing = true;
  };
  // The flags are cleared before the reload, so app-open ads are possible again even if that load
  // fails.
  ad.OnAdFullScreenContentClosed += [self] {
    if (!self) return;
    self->wentToBackground = false;
    self->isAdAlreadyShowing = false;
    self->loadAdmobRewardedInterstitial();
  };
}

// Unlike the rewarded video check, this one never starts a load.
bool AdsManager::checkIfAdmobRewardedInterstitialIsLoaded() {
  if (GateClosed()) return false;
  return RewardedInterstitialReady();
}

void AdsManager::ShowAdmobRewardedInterstitial() {
  if (GateClosed()) return;
  if (!RewardedInterstitialReady()) {
    loadAdmobRewardedInterstitial();
    return;
  }
  rewardedInterstitialAD->Show([](ads::Reward) {});
}

// ---------------------------------------------------------------- either rewarded kind

bool AdsManager::CheckIfAdmobRewardVideoRewardInterIsLoaded() {
  // The gate is tested here because RewardedVideoReady looks only at the ad.
  if (GateClosed()) return false;
  if (RewardedVideoReady()) return true;
  return checkIfAdmobRewardedInterstitialIsLoaded();
}

// Prefers the rewarded ad and falls back to the rewarded interstitial, showing at most one per
// call.
void AdsManager::ShowAdmobRewardVideoRewardInter() {
  if (GateClosed()) return;
  if (RewardedVideoReady()) {
    ShowAdmobRewardedVideoAd();
  } else if (RewardedInterstitialReady()) {
    ShowAdmobRewardedInterstitial();
    // This branch means the rewarded ad was not ready, so it is requested now for the next call.
    LoadVideoAD();
  } else {
    // With neither kind ready nothing is shown; both are requested, the second after a delay of
    // 1.0.
    LoadVideoAD();
    Invoke("loadAdmobRewardedInterstitial", 1.0, [this] { loadAdmobRewardedInterstitial(); });
  }
}

}  // namespace game
