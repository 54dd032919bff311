/*
 * Takes the full-screen ads from the consent question to the reward. Consent update, consent form
 * and SDK initialization run one after another as callbacks, and the last of them starts the four
 * loaders. A loader stores the ad it receives and attaches handlers to it, and several of those
 * handlers start the next load when the ad closes or fails. Show requests test the switches and
 * the consent answer, then show a ready ad at once or from a routine that can wait two seconds.
 * The wentToBackground flag links the ad events with OnApplicationPause, so that coming back from
 * an ad is not taken for coming back to the game.
 */
#include "game/ads/admob_ad_manager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

using engine::Debug::Log;
using engine::Debug::LogError;
namespace ads = engine::ads;
namespace consent = engine::consent;

engine::Ref<AdmobAdManager> AdmobAdManager::instance;
std::chrono::system_clock::time_point AdmobAdManager::m_StartTime;
// Kept as a replaceable function; the constructor and realtimeSinceStartup both read it, so a
// replacement must be set before a manager is made for the two readings to belong together.
std::function<std::chrono::system_clock::time_point()> AdmobAdManager::wallClock = [] {
  return std::chrono::system_clock::now();
};

namespace {

// The default text of a number: the shortest digits that read back as the same value, in
// plain notation from 1e-5 up to 1e15 (0.0005, 10, 1.5), else as 1E-06 or 1E+15.
std::string NumberText(double value) {
  if (!std::isfinite(value))
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  if (value == 0) return "0";
  // The longest shortest-form double in scientific notation has 24 characters, such as
  // -1.7976931348623157e+308, so 64 are ample.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  if (ec != std::errc()) return std::to_string(value);
  std::string sci(buf, end);  // [-]d[.ddd]e[+-]xx
  bool negative = sci[0] == '-';
  if (negative) sci.erase(0, 1);
  // The text is split into bare digits and a power of ten, and the point is then placed again by
  // hand. 1.5 arrives as 1.5e+00 and becomes digits 15 with exponent 0.
  size_t e = sci.find('e');
  int exponent = std::stoi(sci.substr(e + 1));
  std::string digits = sci.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  std::string out;
  if (exponent >= -5 && exponent < 15) {
    // Three plain layouts. 0.0005 has digits 5 and exponent -4, so three zeros go between the
    // point and the 5. 10 has digit 1 and exponent 1, so one zero is appended. 1.5 has more digits
    // than its whole part needs, so the point goes after the first.
    if (exponent < 0) {
      out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
      out = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
      out = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<size_t>(exponent) + 1);
    }
  } else {
    // One digit stays before the point and the exponent gets at least two digits: 2.5e-7 gives
    // 2.5E-07, and 1e15 gives 1E+15 with no point.
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exp;
  }
  return negative ? "-" + out : out;
}

// Ad values come in millionths of the currency unit: 1500000 gives 1.5 and 500 gives 0.0005.
std::string RevenueText(int64_t micros) {
  return NumberText(static_cast<double>(micros) / 1e6);
}

std::string ErrorText(const std::optional<ads::AdError>& error) {
  return error ? error->ToString() : std::string();
}

// Runs an action that may replace the field it came from while it runs.
void Run(const AdmobAdManager::Action& action) {
  if (!action) return;
  // Assigning to a std::function destroys the callable it holds. An action that stores a new pair
  // through ShowRewardedAdWithCallback would destroy its own captures while still running, so a
  // copy is run and lives until the call returns.
  AdmobAdManager::Action copy = action;
  copy();
}

}  // namespace

// The start time is static, so each new manager moves it forward for every reader of
// realtimeSinceStartup.
AdmobAdManager::AdmobAdManager() {
  m_StartTime = wallClock();
}

float AdmobAdManager::realtimeSinceStartup() {
  std::chrono::duration<double> elapsed = wallClock() - m_StartTime;
  return static_cast<float>(elapsed.count());
}

// ---------------------------------------------------------------- start-up

void AdmobAdManager::Awake() {
  engine::Application::SetTargetFrameRate(60);
  if (!instance) instance = this;
  // A second manager (its scene loaded again) stays too, beside the first.
  engine::DontDestroyOnLoad(gameObject());
}

// The answer can come after the manager is gone, so the callback holds a reference and tests it
// before use. The other callbacks here that capture self follow the same rule.
void AdmobAdManager::Start() {
  consent::ConsentRequestParameters request;
  request.TagForUnderAgeOfConsent = false;
  engine::Ref<AdmobAdManager> self(this);
  consent::ConsentInformation::Update(request, [self](std::optional<consent::FormError> error) {
    if (self) self->OnConsentInfoUpdated(std::move(error));
  });
}

// An error ends the start-up chain: neither the form nor the SDK initialization follows, and the
// four first loads do not run.
void AdmobAdManager::OnConsentInfoUpdated(std::optional<consent::FormError> error) {
  if (error) {
    LogError(error->ToString());
    return;
  }
  engine::Ref<AdmobAdManager> self(this);
  consent::ConsentForm::LoadAndShowConsentFormIfRequired(
      [self](std::optional<consent::FormError> formError) {
        // Three cases stop here: the manager is gone, the form failed, or ads may not be
        // requested. Only the last one goes on to the banners, and HideBannersAfterRefusal tests
        // the answer again before it hides anything.
        if (!self || formError || !consent::ConsentInformation::CanRequestAds()) {
          if (self && !formError) self->HideBannersAfterRefusal();
          return;
        }
        // Set before initialization and so before the first load made here. The event handlers
        // change plain fields without locks and call engine functions, so they rely on running on
        // the main thread.
        ads::MobileAds::SetRaiseAdEventsOnMainThread(true);
        ads::MobileAds::Initialize([self](std::optional<ads::InitializationStatus> status) {
          if (self && status) self->OnInitializationComp();
        });
      });
}

// The banner id is settled first, then each full-screen kind is requested. The loaders carry their
// own switches, so a kind that is turned off simply returns; banners wait for their own show call.
void AdmobAdManager::OnInitializationComp() {
  CheckForAdIds();
  LoadInterstitialAd();
  LoadAppOpenAd();
  LoadRewardedInterstitialAd();
  LoadRewardedAd();
}

// Only a first entry that is present but empty gets the sample id. An empty list, an absent entry
// (nullopt) and the later entries are left as they are.
void AdmobAdManager::CheckForAdIds() {
  if (!admobBannerIds.empty() && admobBannerIds[0] && admobBannerIds[0]->empty())
    admobBannerIds[0] = std::string(kSampleBannerId);
}

// The id field itself is overwritten, so once a load has run with ShowTestAds on, the sample id
// stays in that field for later loads too.
void AdmobAdManager::ReplaceId(std::string& id, const char* sampleId) const {
  if (id.empty() || ShowTestAds) id = sampleId;
}

// ---------------------------------------------------------------- loaders

void AdmobAdManager::LoadInterstitialAd() {
  if (stopShowingAds || AdsRefused()) return;
  // The flag also stands for a loaded ad that waits; one that can no longer show (it
  // expired) would block every later load, so it is dropped and a new one loaded.
  const bool heldAdExpired = _interstitialAd && !_interstitialAd->CanShowAd();
  // During a load _interstitialAd is null, because it is cleared before the request goes out. A
  // running load therefore never counts as expired, and a second call returns here instead of
  // sending another request.
  if (isLoadingIntersitialAd && !heldAdExpired) return;
  Log("loading intersitial ad");
  isLoadingIntersitialAd = true;
  if (_interstitialAd) {
    _interstitialAd->Destroy();
    _interstitialAd = nullptr;
  }
  ReplaceId(interstitialAdID, kSampleInterstitialId);
  engine::Ref<AdmobAdManager> self(this);
  ads::InterstitialAd::Load(
      interstitialAdID, CreateAdRequest(),
      [self](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::LoadAdError> error) {
        if (!self) return;
        if (ad && !error) {
          Log("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
          self->_interstitialAd = ad;
          // The flag stays up after the load has ended: it now means that an ad is waiting. The
          // opened, closed and failed events lower it, which lets the next load through.
          self->isLoadingIntersitialAd = true;
          self->RegisterInterstitialEvents(*ad);
        } else {
          Log("interstitial ad failed to load an ad with error : " + ErrorText(error));
          self->isLoadingIntersitialAd = false;
        }
      });
}

// The held ad is destroyed before the request, so the field is null until an answer arrives and
// stays null if the load fails. showAdmobAppOpenAd then starts another load when it finds nothing
// to show.
void AdmobAdManager::LoadAppOpenAd() {
  if (stopShowingAds || AdsRefused()) return;
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd = nullptr;
  }
  ReplaceId(appOpenAdID, kSampleAppOpenId);
  engine::Ref<AdmobAdManager> self(this);
  ads::AppOpenAd::Load(
      appOpenAdID, CreateAdRequest(),
      [self](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::LoadAdError> error) {
        if (!self || !ad || error) return;
        self->appOpenAd = ad;
        self->RegisterAppOpenEvents(*ad);
      });
}

void AdmobAdManager::LoadRewardedInterstitialAd() {
  if (!wantToShowRewardedInterstitialAd || AdsRefused()) return;
  ReplaceId(RewardeInterstitialAdID, kSampleRewardedInterstitialId);
  // Here loading and loaded are separate flags. A running load blocks a new one, while a loaded ad
  // blocks it only as long as it can still be shown, so an expired or used ad is replaced.
  if (isLoadingRewardedINtersitialAd || (isLoadedRewardedIntersitialAd && _rewardedInterstitialAd &&
                                         _rewardedInterstitialAd->CanShowAd()))
    return;
  isLoadedRewardedIntersitialAd = false;
  if (_rewardedInterstitialAd) {
    _rewardedInterstitialAd->Destroy();
    _rewardedInterstitialAd = nullptr;
  }
  // Raised before the Load call, so that an answer, however early it comes, is the last to write
  // the flag.
  isLoadingRewardedINtersitialAd = true;
  Log("Loading the rewarded interstitial ad.");
  ads::AdRequest request = CreateAdRequest();
  request.Keywords.insert(ads::kSampleKeyword);
  engine::Ref<AdmobAdManager> self(this);
  ads::RewardedInterstitialAd::Load(
      RewardeInterstitialAdID, request,
      [self](std::shared_ptr<ads::RewardedInterstitialAd> ad,
             std::optional<ads::LoadAdError> error) {
        if (!self) return;
        if (ad && !error) {
          Log("Rewarded interstitial ad loaded with response : " +
              ad->GetResponseInfo().ToString());
          self->_rewardedInterstitialAd = ad;
          self->isLoadingRewardedINtersitialAd = false;
          self->isLoadedRewardedIntersitialAd = true;
          self->RegisterRewardedInterstitialEvents(*ad);
        } else {
          LogError("rewarded interstitial ad failed to load an ad with error : " +
                   ErrorText(error));
          self->isLoadingRewardedINtersitialAd = false;
          self->isLoadedRewardedIntersitialAd = false;
        }
      });
}

// Needs both the general switch and wantToShowVideoAd. The old ad is released first; when the load
// fails the field stays null and callers see no ready ad.
void AdmobAdManager::LoadRewardedAd() {
  if (stopShowingAds || !wantToShowVideoAd || AdsRefused()) return;
  ReplaceId(rewardedVideoID, kSampleRewardedId);
  if (_rewardedAd) {
    _rewardedAd->Destroy();
    _rewardedAd = nullptr;
  }
  Log("Loading the rewarded ad.");
  engine::Ref<AdmobAdManager> self(this);
  ads::RewardedAd::Load(
      rewardedVideoID, CreateAdRequest(),
      [self](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::LoadAdError> error) {
        if (!self) return;
        if (!ad || error) {
          LogError("Rewarded ad failed to load an ad with error : " + ErrorText(error));
          return;
        }
        Log("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
        self->_rewardedAd = ad;
        self->RegisterRewardedEvents(*ad);
      });
}

// ---------------------------------------------------------------- ad events

void AdmobAdManager::RegisterInterstitialEvents(ads::InterstitialAd& ad) {
  // Handlers are attached to each ad as it is loaded, so every replacement needs this call again.
  // The flag has to be lowered before LoadInterstitialAd, or that call would return without
  // loading.
  engine::Ref<AdmobAdManager> self(this);
  ad.OnAdPaid += [](ads::AdValue value) {
    Log("Interstitial Revenue: " + RevenueText(value.Value) + " " + value.CurrencyCode);
  };
  ad.OnAdFullScreenContentOpened += [self] {
    if (!self) return;
    self->isLoadingIntersitialAd = false;
    self->wentToBackground = false;
    Log("Intersitial ad opened");
  };
  ad.OnAdFullScreenContentClosed += [self] {
    if (!self) return;
    self->isLoadingIntersitialAd = false;
    // If showing the ad paused the app, OnApplicationPause raised this flag. Lowering it before
    // DelayInAppOpen runs keeps a second interstitial from following the first.
    self->wentToBackground = false;
    self->LoadInterstitialAd();
    Log("intersitial ad closed");
  };
  ad.OnAdFullScreenContentFailed += [self](ads::AdError) {
    if (!self) return;
    self->isLoadingIntersitialAd = false;
    self->wentToBackground = false;
    Log("fail To load");
    self->LoadInterstitialAd();
    Log("intersitial ad fail to load");
  };
}

// Only a failed showing is handled. After a normal one, the next showAdmobAppOpenAd call that
// finds the ad unusable asks for a new one.
void AdmobAdManager::RegisterAppOpenEvents(ads::AppOpenAd& ad) {
  engine::Ref<AdmobAdManager> self(this);
  ad.OnAdFullScreenContentFailed += [self](ads::AdError error) {
    if (!self) return;
    self->LoadAppOpenAd();
    Log("App open ad failed to open full screen content with error : " + error.ToString());
  };
}

void AdmobAdManager::RegisterRewardedInterstitialEvents(ads::RewardedInterstitialAd& ad) {
  engine::Ref<AdmobAdManager> self(this);
  ad.OnAdPaid += [self](ads::AdValue value) {
    if (!self) return;
    self->wentToBackground = false;
    Log("Rewarded interstitial ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode +
        ".");
  };
  ad.OnAdImpressionRecorded += [self] {
    if (!self) return;
    // rewardedIntersitial may have stopped the game clock for its wait and does not restart it
    // when it shows the ad. The scale comes back here, or in the failed event if the ad never
    // appears.
    engine::Time::SetTimeScale(self->currentTimeScale);
    self->wentToBackground = false;
    Log("Rewarded interstitial ad recorded an impression.");
  };
  ad.OnAdClicked += [] { Log("Rewarded interstitial ad was clicked."); };
  ad.OnAdFullScreenContentOpened += [self] {
    if (!self) return;
    self->wentToBackground = false;
    Log("Rewarded interstitial ad full screen content opened.");
  };
  ad.OnAdFullScreenContentClosed += [self] {
    if (!self) return;
    self->wentToBackground = false;
    Log("Rewarded interstitial ad full screen content closed.");
    // Lowering the flag lets the next LoadRewardedInterstitialAd replace the used ad; no load is
    // started from this event.
    self->isLoadedRewardedIntersitialAd = false;
  };
  ad.OnAdFullScreenContentFailed += [self](ads::AdError error) {
    if (!self) return;
    self->wentToBackground = false;
    self->isLoadingRewardedINtersitialAd = false;
    engine::Time::SetTimeScale(self->currentTimeScale);
    LogError("Rewarded interstitial ad failed to open full screen content with error : " +
             error.ToString());
  };
}

void AdmobAdManager::RegisterRewardedEvents(ads::RewardedAd& ad) {
  engine::Ref<AdmobAdManager> self(this);
  ad.OnAdPaid += [](ads::AdValue value) {
    Log("Rewarded ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode + ".");
    Log("Ad Paid Revenue: " + RevenueText(value.Value) + " " + value.CurrencyCode);
  };
  ad.OnAdImpressionRecorded += [] { Log("Rewarded ad recorded an impression."); };
  ad.OnAdClicked += [] { Log("Rewarded ad was clicked."); };
  ad.OnAdFullScreenContentOpened += [] { Log("Rewarded ad full screen content opened."); };
  ad.OnAdFullScreenContentClosed += [self] {
    if (!self) return;
    self->wentToBackground = false;
    Log("Rewarded ad full screen content closed.");
    self->LoadRewardedAd();
  };
  ad.OnAdFullScreenContentFailed += [self](ads::AdError error) {
    if (!self) return;
    self->wentToBackground = false;
    Log("Rewarded Video Failed");
    // The pair is taken out before the action runs, so an action that makes a new request
    // keeps the pair it stored.
    Action onFail = std::move(self->onFailCallback);
    // A moved-from std::function has no guaranteed content, so the field is emptied explicitly
    // after the move.
    self->onRewardCallback = nullptr;
    self->onFailCallback = nullptr;
    if (onFail) onFail();
    // The action is game code and may have destroyed the manager, so the reference is tested a
    // second time.
    if (!self) return;
    LogError("Rewarded ad failed to open full screen content with error : " + error.ToString());
    self->LoadRewardedAd();
  };
}

// ---------------------------------------------------------------- requests

void AdmobAdManager::ShowAdmobInterstitialAd() {
  if (stopShowingAds || AdsRefused()) return;
  StartCoroutine(showInstersitialAd());
}

engine::Routine AdmobAdManager::showInstersitialAd() {
  // The wait runs on real time, so it ends even if the game clock stands at 0. The consent answer
  // and the ad are tested after it, since both may have changed in those two seconds.
  if (showLoadingAdsPanel) co_await engine::WaitForSecondsRealtime(2);
  if (!AdsRefused() && _interstitialAd && _interstitialAd->CanShowAd()) {
    _interstitialAd->Show();
  } else {
    LoadInterstitialAd();
    wentToBackground = false;
  }
}

// Shows at once, without the panel wait. When ads are off, onFail runs directly and a pair stored
// earlier is left alone; otherwise the new pair replaces the stored one before the ad is shown, so
// the events find the right actions.
void AdmobAdManager::ShowRewardedAdWithCallback(Action onReward, Action onFail) {
  if (stopShowingAds || AdsRefused()) {
    Run(onFail);
    return;
  }
  onRewardCallback = std::move(onReward);
  onFailCallback = std::move(onFail);
  if (_rewardedAd && _rewardedAd->CanShowAd()) {
    engine::Ref<AdmobAdManager> self(this);
    _rewardedAd->Show([self](ads::Reward) {
      if (self) self->RewardedEntryReward();
    });
    return;
  }
  // Nothing is ready: the caller hears of the failure first, then both rewarded kinds are
  // requested for a later try.
  Run(onFailCallback);
  LoadRewardedAd();
  LoadRewardedInterstitialAd();
}

void AdmobAdManager::RewardedEntryReward() {
  Log("Rewarded Video Success");
  // Both fields are emptied before the action runs. The action can then store a new pair of its
  // own, and a failure event that comes later cannot run the onFail of a request already rewarded.
  Action onReward = std::move(onRewardCallback);
  onRewardCallback = nullptr;
  onFailCallback = nullptr;
  if (onReward) onReward();
}

void AdmobAdManager::ShowRewardedVideoAd() {
  if (stopShowingAds || !wantToShowVideoAd || AdsRefused()) return;
  StartCoroutine(showVideoAd());
}

// Same wait and second test as the interstitial. The reward goes to gotReward, so a pair stored by
// ShowRewardedAdWithCallback is not touched.
engine::Routine AdmobAdManager::showVideoAd() {
  if (showLoadingAdsPanel) co_await engine::WaitForSecondsRealtime(2);
  if (!AdsRefused() && _rewardedAd && _rewardedAd->CanShowAd()) {
    engine::Ref<AdmobAdManager> self(this);
    _rewardedAd->Show([self](ads::Reward reward) {
      if (!self) return;
      self->gotReward();
      Log("Rewarded ad rewarded the user. Type: " + reward.Type +
          ", amount: " + NumberText(reward.Amount) + ".");
    });
  } else {
    wentToBackground = false;
  }
}

void AdmobAdManager::ShowRewardedInterstitialAd() {
  if (stopShowingAds || AdsRefused()) return;
  engine::Coroutine routine = StartCoroutine(rewardedIntersitial());
  // The handle exists only once StartCoroutine has returned, so it is recorded here and not in the
  // routine. Without the panel the routine never stops the clock and need not be recorded.
  if (showLoadingAdsPanel && routine) clockHolders_.push_back(routine);
}

engine::Routine AdmobAdManager::rewardedIntersitial() {
  // While an earlier routine holds the clock at 0, that 0 is not the scale to return to.
  std::erase_if(clockHolders_,
                [this](engine::Coroutine c) { return !engine().IsRoutineRunning(c); });
  // Say the game runs at scale 1. The first request stores 1 and sets the clock to 0; a second
  // request one second later reads 0, but the first is still in the list, so the stored 1 stays.
  // Otherwise 0 would be restored later and the game would stand still.
  if (clockHolders_.empty()) currentTimeScale = engine::Time::timeScale();
  if (showLoadingAdsPanel) {
    engine::Time::SetTimeScale(0);
    co_await engine::WaitForSecondsRealtime(2);
  }
  if (!AdsRefused() && _rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd()) {
    engine::Ref<AdmobAdManager> self(this);
    _rewardedInterstitialAd->Show([self](ads::Reward reward) {
      if (!self) return;
      Log("Rewarded interstitial ad rewarded the user. Type: " + reward.Type +
          ", amount: " + NumberText(reward.Amount) + ".");
      self->isLoadedRewardedIntersitialAd = false;
      self->gotReward();
    });
  } else {
    // No ad event will follow on this path, so the clock must be restarted here.
    engine::Time::SetTimeScale(currentTimeScale);
    wentToBackground = false;
    if (retryAttemptRewarded < INT32_MAX) ++retryAttemptRewarded;
    // The counter is raised first, so the waits are 2, 4, 8, 16, 32 and then 64 seconds, where the
    // exponent stops at 6. The counter itself stops at INT32_MAX and cannot overflow.
    double delay = std::pow(2.0, std::min(6, retryAttemptRewarded));
    Invoke("LoadRewardedInterstitialAd", delay, [this] { LoadRewardedInterstitialAd(); });
  }
}

// The rewarded ad goes first, and the rewarded interstitial is tried only when no rewarded ad can
// be shown. With neither ready the call does nothing and starts no load.
void AdmobAdManager::Show_RewardedVideoAd_RewardedIntersitialAd() {
  if (_rewardedAd && _rewardedAd->CanShowAd()) {
    ShowRewardedVideoAd();
  } else if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd()) {
    ShowRewardedInterstitialAd();
  }
}

void AdmobAdManager::showAdmobAppOpenAd() {
  if (stopShowingAds || AdsRefused()) return;
  if (appOpenAd && appOpenAd->CanShowAd()) {
    appOpenAd->Show();
  } else {
    LoadAppOpenAd();
    Log("App open ad is not ready yet.");
  }
}

void AdmobAdManager::gotReward() {
  Log("Rewarding User");
}

void AdmobAdManager::ClearCallbacks() {
  onRewardCallback = nullptr;
  onFailCallback = nullptr;
}

void AdmobAdManager::ShowRewardedInterstitialAd_Internal() {
  if (!_rewardedInterstitialAd || AdsRefused()) return;
  engine::Ref<AdmobAdManager> self(this);
  _rewardedInterstitialAd->Show([self](ads::Reward) {
    if (!self) return;
    Log("Rewarded Interstitial Success");
    // The action must be taken out before ClearCallbacks, which empties both fields, and run after
    // it, so that a pair it stores survives.
    Action onReward = std::move(self->onRewardCallback);
    self->ClearCallbacks();
    if (onReward) onReward();
  });
}

// ---------------------------------------------------------------- return from the background

void AdmobAdManager::OnApplicationPause(bool paused) {
  if (stopShowingAds || !showAppOpenAd) return;
  if (paused) {
    wentToBackground = true;
    return;
  }
  // Leaving and returning several times in quick succession keeps just one check pending, counted
  // from the last return.
  CancelInvoke("DelayInAppOpen");
  // The short delay gives an ad's closed event time to lower wentToBackground. If the event comes
  // 0.05 s after the return, the check at 0.15 s finds the flag down and shows nothing.
  Invoke("DelayInAppOpen", 0.15, [this] { DelayInAppOpen(); });
}

void AdmobAdManager::DelayInAppOpen() {
  // What appears on return is the interstitial, under the usual tests of ShowAdmobInterstitialAd.
  if (wentToBackground) ShowAdmobInterstitialAd();
}

// ---------------------------------------------------------------- remote values

namespace {
// Gives a pointer into the caller's list, valid only while that list is unchanged, or null after
// logging. In a list of 3 the entries are 0 to 2; index 3 logs "no entry 3 in a list of 3" and the
// getter returns its default.
template <class List>
const typename List::value_type* Entry(const List& list, int32_t index, const char* what) {
  if (index >= 0 && static_cast<size_t>(index) < list.size())
    return &list[static_cast<size_t>(index)];
  LogError(std::string(what) + ": no entry " + std::to_string(index) + " in a list of " +
           std::to_string(list.size()));
  return nullptr;
}
}  // namespace

bool AdmobAdManager::getRemoteValueBool(int32_t index) const {
  const auto* e = Entry(_BoleanValues, index, "getRemoteValueBool");
  return e ? e->value : false;
}
float AdmobAdManager::getRemoteValueFloat(int32_t index) const {
  const auto* e = Entry(_FloatValues, index, "getRemoteValueFloat");
  return e ? e->value : 0.0f;
}
std::string AdmobAdManager::getRemoteValueString(int32_t index) const {
  const auto* e = Entry(_StringValues, index, "getRemoteValueString");
  return e ? e->value : std::string();
}

}  // namespace game
