// The first ad manager: a persistent component that asks for consent on its first frame,
// starts the ads SDK when ads may be requested, keeps one ad of each full-screen kind loaded
// and answers the game's full-screen and rewarded requests through its static `instance`.
// Callers never wait: every request returns at once and the rest happens in the manager's
// routines and in the ad events, which the SDK raises on the main thread.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/services/consent.h"
#include "engine/services/mobile_ads.h"
#include "game/ads/banner_slots.h"
#include "game/ads/remote_values.h"

namespace game {

class AdmobAdManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Published sample ad-unit ids of the ads service, one per kind.
  static constexpr const char* kSampleInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kSampleAppOpenId = "ca-app-pub-3940256099942544/9257395921";
  static constexpr const char* kSampleRewardedInterstitialId =
      "ca-app-pub-3940256099942544/5354046379";
  static constexpr const char* kSampleRewardedId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kSampleBannerId = "ca-app-pub-3940256099942544/6300978111";

  AdmobAdManager();

  // --- fields, in declaration order (editor fields are set by the scene builder)
  bool ShowTestAds = false;
  bool showLoadingAdsPanel = false;
  bool stopShowingAds = false;
  std::string interstitialAdID;
  std::string RewardeInterstitialAdID;
  bool wantToShowRewardedInterstitialAd = false;
  std::shared_ptr<engine::ads::RewardedInterstitialAd> _rewardedInterstitialAd;
  std::shared_ptr<engine::ads::RewardedAd> _rewardedAd;
  Action onRewardCallback;
  Action onFailCallback;
  std::string rewardedVideoID;
  bool wantToShowVideoAd = false;
  std::string appOpenAdID;
  bool showAppOpenAd = false;
  std::shared_ptr<engine::ads::AppOpenAd> appOpenAd;
  static engine::Ref<AdmobAdManager> instance;
  // Banner slots (admob_ad_manager_banners.cpp): seven views, then their flags.
  using BannerViewRef = std::shared_ptr<engine::ads::BannerView>;
  BannerViewRef bannerViewTopLeft, bannerViewTopRight, bannerViewRectangleBottomLeft,
      bannerViewRectangleBottomRight, bannerViewFullAdaptiveTop, bannerViewCustomWidthAdaptiveTop,
      bannerViewSmartTop;
  bool bannerViewTopLeftLoaded = false, bannerViewTopRightLoaded = false,
       bannerViewRectangleBottomLeftLoaded = false, bannerViewRectangleBottomRightLoaded = false,
       bannerViewCustomWidthAdaptiveTopLoaded = false, bannerViewSmartTopLoaded = false;
  bool bannerViewRectangleBottomLeftShowing = false, bannerViewRectangleBottomRightShowing = false,
       bannerViewCustomWidthAdaptiveTopShowing = false, bannerViewSmartTopShowing = false;
  bool bannerViewTopLeftShowing = false, bannerViewTopRightShowing = false,
       bannerViewFullAdaptiveTopLoaded = false, bannerViewFullAdaptiveTopShowing = false;
  // Banner ad-unit ids, taken in turn. An absent entry is std::nullopt.
  std::vector<std::optional<std::string>> admobBannerIds;
  std::vector<FloatValues> _FloatValues;
  std::vector<StringValues> _StringValues;
  std::vector<BoleanValues> _BoleanValues;
  static std::chrono::system_clock::time_point m_StartTime;
  int32_t bannerInc = 0;  // the entry of admobBannerIds that the next banner creation takes
  std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;
  bool isLoadingIntersitialAd = false;
  float currentTimeScale = 0;
  bool wentToBackground = false;
  bool isLoadingRewardedINtersitialAd = false;
  bool isLoadedRewardedIntersitialAd = false;
  int32_t retryAttemptRewarded = 0;

  // Seconds since the last manager was made, on the wall clock.
  static float realtimeSinceStartup();
  // The wall clock that m_StartTime and realtimeSinceStartup read (tests replace it).
  static std::function<std::chrono::system_clock::time_point()> wallClock;

  // --- engine hooks
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // --- loaders
  void LoadInterstitialAd();
  void LoadAppOpenAd();
  void LoadRewardedInterstitialAd();
  void LoadRewardedAd();

  // --- requests
  void ShowAdmobInterstitialAd();
  void ShowRewardedAdWithCallback(Action onReward, Action onFail);
  void ShowRewardedVideoAd();
  void ShowRewardedInterstitialAd();
  void Show_RewardedVideoAd_RewardedIntersitialAd();
  void showAdmobAppOpenAd();

  // --- banners (no caller in the game); no switch of the manager keeps them off
  void ShowAdMobBannerTopLeft();
  void ShowAdMobBannerTopRight();
  void ShowAdMobRectangleBannerBottomLeft();
  void ShowAdMobRectangleBannerBottomRight();
  void ShowAdmobAdpativeBannerTop();
  void ShowAdmobAdpativeBannerTopCustomWidth();
  void ShowAdmobSmartBannerTop();
  void HideAdmobTopBanner();
  void HideAdmobTopLeftBanner();
  void HideAdmobTopRightBanner();
  void HideAdmobBottomLeftBanner();
  void HideAdmobBottomRightBanner();
  // Six of the seven: the bottom-right rectangle stays.
  void HideAllAdmobBanners();

  // One banner slot: its view and flags, the size and anchor it asks for, its show operation.
  struct BannerSlot {
    const char* name;
    BannerViewRef AdmobAdManager::*view;
    bool AdmobAdManager::*loaded;
    bool AdmobAdManager::*showing;
    BannerSize size;
    engine::ads::AdPosition position;
    void (AdmobAdManager::*show)();
    const char* showName;
  };
  static const std::array<BannerSlot, 7> kBannerSlots;

  // --- remote values (no caller in the game); an index outside the list gives the type's
  // default and an error line
  bool getRemoteValueBool(int32_t index) const;
  float getRemoteValueFloat(int32_t index) const;
  std::string getRemoteValueString(int32_t index) const;

 private:
  void OnConsentInfoUpdated(std::optional<engine::consent::FormError> error);
  void OnInitializationComp();
  void CheckForAdIds();
  engine::ads::AdRequest CreateAdRequest() const { return {}; }
  void ReplaceId(std::string& id, const char* sampleId) const;
  // While the player's consent answer forbids ad requests nothing is loaded or shown.
  bool AdsRefused() const { return engine::consent::ConsentInformation::AnswerForbidsAdRequests(); }

  void ShowSlot(const BannerSlot& slot);
  BannerViewRef ShowAdmobBanner(const BannerViewRef& view, BannerSize size,
                                engine::ads::AdPosition position);
  BannerViewRef ShowAdmobBannerCollapsible(const BannerViewRef& view, BannerSize size,
                                           engine::ads::AdPosition position);
  BannerViewRef CreateBanner(const BannerViewRef& view, BannerSize size,
                             engine::ads::AdPosition position, bool collapsible);
  void ListenToAdEvents(const BannerViewRef& view);
  void ChangeBannerBools(const engine::ads::BannerView* view, bool state);
  void HideAdMobBanner(const BannerViewRef& view);
  void HideSlots(std::initializer_list<const BannerSlot*> slots);
  void HideBannersAfterRefusal();

  void RegisterInterstitialEvents(engine::ads::InterstitialAd& ad);
  void RegisterAppOpenEvents(engine::ads::AppOpenAd& ad);
  void RegisterRewardedInterstitialEvents(engine::ads::RewardedInterstitialAd& ad);
  void RegisterRewardedEvents(engine::ads::RewardedAd& ad);

  engine::Routine showInstersitialAd();
  engine::Routine showVideoAd();
  engine::Routine rewardedIntersitial();
  void DelayInAppOpen();
  void gotReward();
  void RewardedEntryReward();

  // Operations without callers, kept for editor controls.
  void adClosed() { wentToBackground = false; }
  void AdClosed_rewarded() { wentToBackground = false; }
  void ClearCallbacks();
  void rewardGarented() {}
  void failToLoadAd() {}
  void ShowInterAppOpen() {}
  bool IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd(); }
  void ShowRewardedInterstitialAd_Internal();

  // Rewarded interstitial routines that hold the game clock at 0 in their wait.
  std::vector<engine::Coroutine> clockHolders_;
};

}  // namespace game
