// The second ad manager: a persistent component reached through its static `instance`. It
// does not ask for consent itself: `UmpManager` runs the consent flow and calls
// `InitializeAdmob`, which starts the ads SDK and schedules the first loads of its five
// interstitial slots, its rewarded ad and rewarded interstitial and (when enabled) its
// app-open ad. Its 26 banner slots answer at any time, also before the SDK start; the game
// uses one of them, the bottom adaptive banner that the main menu asks for.
//
// Almost every operation first tests the low-memory gate (StopShowingAdsOnLowEndDevices and
// less system memory than minRamSize, 20000 MB); a closed gate makes it do nothing. The same
// gate is closed while the player's consent answer forbids ad requests: nothing is loaded or
// shown then. No operation grants anything to the game; the game's rewards go through the
// first ad manager. Its fields are public for the scene builder and the tests.
//
// The interstitial load sweep leaves an interstitial on the screen alone (from its impression
// to its close): destroying it there would take it off with no close event, so
// isAdAlreadyShowing would stay set and no app-open ad would ever show again. Its own close
// reloads its slot, as for any closed interstitial; the sweep reloads every other slot.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/services/mobile_ads.h"
#include "game/ads/banner_slots.h"

namespace game {

class AdsManager : public engine::Component {
 public:
  using View = std::shared_ptr<engine::ads::BannerView>;

  // One banner slot: its view and flags, the size and anchor it asks for, its show operation
  // and the group hide operation that takes it off. The custom-width centre slot has no
  // size, anchor or show operation: it is never filled.
  struct BannerSlot {
    const char* name;
    View AdsManager::*view;
    bool AdsManager::*loaded;
    bool AdsManager::*showing;
    std::optional<BannerSize> size;
    std::optional<engine::ads::AdPosition> position;
    void (AdsManager::*show)();
    const char* showName;
    void (AdsManager::*hide)();
    const char* hideName;
  };
  // The 26 slots, in the order in which the app-open sweep visits them.
  static const std::array<BannerSlot, 26> kBannerSlots;

  static constexpr const char* kSampleBannerId = kSampleBannerAdUnitId;
  static constexpr const char* kSampleInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kSampleRewardedInterstitialId =
      "ca-app-pub-3940256099942544/5354046379";
  static constexpr const char* kSampleRewardedId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kFallbackAppOpenId = "ca-app-pub-3940256099942544/3419835294";
  static constexpr const char* kSampleAppOpenId = "ca-app-pub-3940256099942544/9257395921";

  // --- fields, in declaration order
  static engine::Ref<AdsManager> instance;

  View bannerViewTop, bannerViewBottom, bannerViewTopLeft, bannerViewTopRight, bannerViewBottomLeft,
      bannerViewBottomRight, bannerViewCenter, bannerViewRectangleTop, bannerViewRectangleBottom,
      bannerViewRectangleTopLeft, bannerViewRectangleTopRight, bannerViewRectangleBottomLeft,
      bannerViewRectangleBottomRight, bannerViewRectangleCenter, bannerViewFullAdaptiveCentre,
      bannerViewFullAdaptiveTop, bannerViewFullAdaptiveBottom, bannerViewCustomWidthAdaptiveCentre,
      bannerViewCustomWidthAdaptiveTop, bannerViewCustomWidthAdaptiveTopLeft,
      bannerViewCustomWidthAdaptiveTopRight, bannerViewCustomWidthAdaptiveBottom,
      bannerViewCustomWidthAdaptiveBottomLeft, bannerViewCustomWidthAdaptiveBottomRight,
      bannerViewSmartTop, bannerViewSmartBottom;
  bool bannerViewTopLoaded = false, bannerViewBottomLoaded = false, bannerViewTopLeftLoaded = false,
       bannerViewTopRightLoaded = false, bannerViewBottomLeftLoaded = false,
       bannerViewBottomRightLoaded = false, bannerViewCenterLoaded = false,
       bannerViewRectangleTopLoaded = false, bannerViewRectangleBottomLoaded = false,
       bannerViewRectangleTopLeftLoaded = false, bannerViewRectangleTopRightLoaded = false,
       bannerViewRectangleBottomLeftLoaded = false, bannerViewRectangleBottomRightLoaded = false,
       bannerViewRectangleCenterLoaded = false, bannerViewFullAdaptiveCentreLoaded = false,
       bannerViewFullAdaptiveTopLoaded = false, bannerViewFullAdaptiveBottomLoaded = false,
       bannerViewCustomWidthAdaptiveCentreLoaded = false,
       bannerViewCustomWidthAdaptiveTopLoaded = false,
       bannerViewCustomWidthAdaptiveTopLeftLoaded = false,
       bannerViewCustomWidthAdaptiveTopRightLoaded = false,
       bannerViewCustomWidthAdaptiveBottomLoaded = false,
       bannerViewCustomWidthAdaptiveBottomLeftLoaded = false,
       bannerViewCustomWidthAdaptiveBottomRightLoaded = false, bannerViewSmartTopLoaded = false,
       bannerViewSmartBottomLoaded = false;
  bool bannerViewTopShowing = false, bannerViewBottomShowing = false,
       bannerViewTopLeftShowing = false, bannerViewTopRightShowing = false,
       bannerViewBottomLeftShowing = false, bannerViewBottomRightShowing = false,
       bannerViewCenterShowing = false, bannerViewRectangleTopShowing = false,
       bannerViewRectangleBottomShowing = false, bannerViewRectangleTopLeftShowing = false,
       bannerViewRectangleTopRightShowing = false, bannerViewRectangleBottomLeftShowing = false,
       bannerViewRectangleBottomRightShowing = false, bannerViewRectangleCenterShowing = false,
       bannerViewFullAdaptiveCentreShowing = false, bannerViewFullAdaptiveTopShowing = false,
       bannerViewFullAdaptiveBottomShowing = false,
       bannerViewCustomWidthAdaptiveCentreShowing = false,
       bannerViewCustomWidthAdaptiveTopShowing = false,
       bannerViewCustomWidthAdaptiveTopLeftShowing = false,
       bannerViewCustomWidthAdaptiveTopRightShowing = false,
       bannerViewCustomWidthAdaptiveBottomShowing = false,
       bannerViewCustomWidthAdaptiveBottomLeftShowing = false,
       bannerViewCustomWidthAdaptiveBottomRightShowing = false, bannerViewSmartTopShowing = false,
       bannerViewSmartBottomShowing = false;

  std::shared_ptr<engine::ads::InterstitialAd> interstitialAd0, interstitialAd1, interstitialAd2,
      interstitialAd3, interstitialAd4;
  std::shared_ptr<engine::ads::RewardedInterstitialAd> rewardedInterstitialAD;
  std::shared_ptr<engine::ads::RewardedAd> videoAD;
  std::shared_ptr<engine::ads::AppOpenAd> thisAppOpenAd;
  bool showAppOpenAd = false;
  bool StopShowingAdsOnLowEndDevices = false;
  // An absent entry is std::nullopt.
  std::vector<std::optional<std::string>> admobBannerIds;
  std::vector<std::optional<std::string>> admobInterstitialIds;
  std::string admobRewardedInterstitialID;
  std::string admobRewardedVideoID;
  std::string appOpenAdID;
  bool ShowTestAds = false;
  int32_t minRamSize = 0;
  bool isAdAlreadyShowing = false;
  float deviceRam = 0;
  bool wentToBackground = false;
  int32_t bannerInc = 0;
  bool isShowingAppOpenAd = false;

  // --- engine hooks
  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // --- start-up
  void InitializeAdmob();
  // True when the gate keeps every gated operation from acting: low memory with the switch
  // on, or a consent answer that forbids ad requests.
  bool GateClosed() const;
  bool LowMemoryGateClosed() const;

  // --- full-screen ads
  void showAdmobInterstitial();
  void LoadAppOpenAd();
  void ShowAdmobAppOpenAd();
  void ShowAdmobRewardedVideoAd();
  bool CheckIfAdmobRewardedVideoIsReady();
  bool checkIfAdmobRewardedInterstitialIsLoaded();
  void ShowAdmobRewardedInterstitial();
  bool CheckIfAdmobRewardVideoRewardInterIsLoaded();
  void ShowAdmobRewardVideoRewardInter();

  // --- banners: 25 show operations, in slot-table order
  void showAdMobBannerTop();
  void showAdMobBannerTopLeft();
  void showAdMobBannerTopRight();
  void showAdMobBannerCenter();
  void showAdMobBannerBottom();
  void showAdMobBannerBottomLeft();
  void showAdMobBannerBottomRight();
  void showAdMobRectangleBannerTop();
  void showAdMobRectangleBannerTopLeft();
  void showAdMobRectangleBannerTopRight();
  void showAdMobRectangleBannerCenter();
  void showAdMobRectangleBannerBottom();
  void showAdMobRectangleBannerBottomLeft();
  void showAdMobRectangleBannerBottomRight();
  void showAdmobAdpativeBannerTop();
  void showAdmobAdpativeBannerBottom();
  void showAdmobAdpativeBannerCenter();
  void showAdmobAdpativeBannerTopCustomWidth();
  void showAdmobAdpativeBannerTopLeftCustomWidth();
  void showAdmobAdpativeBannerTopRightCustomWidth();
  void showAdmobAdpativeBannerBottomCustomWidth();
  void showAdmobAdpativeBannerBottomLeftCustomWidth();
  void showAdmobAdpativeBannerBottomRightCustomWidth();
  void showAdmobSmartBannerBottom();
  void showAdmobSmartBannerTop();
  // ... and the hide operations: seven groups and all of them
  void hideAdmobTopBanner();
  void hideAdmobBottomBanner();
  void hideAdmobTopLeftBanner();
  void hideAdmobTopRightBanner();
  void hideAdmobBottomLeftBanner();
  void hideAdmobBottomRightBanner();
  void hideAdmobCenterBanner();
  void hideAllAdmobBanners();

 private:
  void checkForAdIds();
  void OnInitializationComp();
  engine::ads::AdRequest CreateAdRequest() const { return {}; }

  // Interstitial slots 0 to 4.
  void tryToLoadAllInterstitials();
  void loadAdMobInterstital0();
  void loadAdMobInterstital1();
  void loadAdMobInterstital2();
  void loadAdMobInterstital3();
  void loadAdMobInterstital4();
  void LoadInterstitialSlot(int slot);
  void loadInterstitialAdCustom(int slot, const std::string& adUnit);
  void RegisterInterEvents(int slot, engine::ads::InterstitialAd& ad);
  bool showAdmobInter(int slot);
  std::shared_ptr<engine::ads::InterstitialAd>& InterstitialSlot(int slot);
  std::array<bool, 5> interstitialOnScreen_{};  // impression recorded, not closed yet

  void RegisterAppOpenEventHandlers(engine::ads::AppOpenAd& ad);
  void DelayInAppOpen();
  void HideBannersForAppOpenAd();
  void ShowBannersForAppOpenAd();
  void LoadVideoAD();
  void RegisterRewardedVideoEventHandlers(engine::ads::RewardedAd& ad);
  void loadAdmobRewardedInterstitial();
  void RegisterRewardedInterEventHandlers(engine::ads::RewardedInterstitialAd& ad);
  bool RewardedVideoReady() const;
  bool RewardedInterstitialReady() const;

  void ShowSlot(const BannerSlot& slot);
  View showAdmobBanner(const View& view, BannerSize size, engine::ads::AdPosition position);
  View ShowAdmobBannerCollapsible(const View& view, BannerSize size,
                                  engine::ads::AdPosition position);
  View CreateBanner(const View& view, BannerSize size, engine::ads::AdPosition position,
                    bool collapsible);
  void ListenToAdEvents(const View& view);
  void changeBannerBools(const engine::ads::BannerView* view, bool state);
  void HideGroup(void (AdsManager::*group)());
  void hideAdMobBanner(const View& view);
};

}  // namespace game
