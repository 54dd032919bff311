// The second ad manager's full-screen ads: five interstitial slots, the app-open ad on return
// from the background with its banner sweep, and the two rewarded kinds.
#include "tests/ads/ads_manager_fixture.h"

namespace adstest {
namespace {

using engine::ads::ShowOutcome;
using game::AdsManager;

class AdsFullScreenTest : public AdsManagerTest {
 protected:
  AdsManager& Started(const std::function<void(AdsManager&)>& setup = {}) {
    auto& m = MakeManager(setup);
    m.InitializeAdmob();
    Seconds(6.5);  // every first load has answered
    return m;
  }
  void PauseAndResume() {
    engine.QueueApplicationPause(true);
    Frames(1);
    engine.QueueApplicationPause(false);
    Frames(1);
  }
  std::string Showing() {
    auto s = network().showing();
    return s ? s->adUnitId : "";
  }
};

TEST_F(AdsFullScreenTest, AnInterstitialRequestShowsTheFirstReadySlotAndReloadsAllFive) {
  for (bool fill : {false, true, false, true, false})
    network().QueueLoadOutcome(AdKind::Interstitial, {fill, "No fill.", std::nullopt});
  auto& m = Started([](AdsManager& a) { a.admobInterstitialIds = {"i0", "i1", "i2", "i3", "i4"}; });
  ASSERT_TRUE(!m.interstitialAd0 && m.interstitialAd1 && !m.interstitialAd2 && m.interstitialAd3);
  auto readySlot3 = m.interstitialAd3;
  const size_t before = network().requests().size();

  m.showAdmobInterstitial();
  Frames(1);
  EXPECT_EQ(Showing(), "i1");
  EXPECT_TRUE(m.isAdAlreadyShowing);
  Seconds(2.6);  // the sweep: every slot again, the ready slot 3 too
  EXPECT_TRUE(readySlot3->isDestroyed());
  std::vector<std::string> again;
  for (size_t i = before; i < network().requests().size(); ++i)
    again.push_back(network().requests()[i].adUnitId);
  // Slot 1 closed after 0.5 s and reloaded itself, then the sweep's 1.0 s call reloaded it.
  EXPECT_EQ(again, (std::vector<std::string>{"i0", "i1", "i1", "i2", "i3", "i4"}));
  EXPECT_FALSE(m.isAdAlreadyShowing);
}

// The sweep started by a show comes while that ad is still up: it leaves it there, so its
// close clears isAdAlreadyShowing and the app-open ad still follows a later return.
TEST_F(AdsFullScreenTest, TheSweepLeavesTheInterstitialOnTheScreenAlone) {
  auto& m = Started([](AdsManager& a) {
    a.admobInterstitialIds = {"i0", "i1"};
    a.showAppOpenAd = true;
  });
  auto settings = network().settings();
  settings.of(AdKind::Interstitial).closeDelay = 60;  // the player looks at it for a while
  network().SetSettings(settings);
  auto shown = m.interstitialAd0;
  const size_t before = network().requests().size();
  m.showAdmobInterstitial();
  Frames(1);
  ASSERT_EQ(Showing(), "i0");
  Seconds(3);  // the whole sweep
  EXPECT_EQ(Showing(), "i0");
  EXPECT_FALSE(shown->isDestroyed());
  std::vector<std::string> swept;
  for (size_t i = before; i < network().requests().size(); ++i)
    swept.push_back(network().requests()[i].adUnitId);
  EXPECT_EQ(swept, std::vector<std::string>{"i1"}) << "every other slot is reloaded";
  EXPECT_TRUE(m.isAdAlreadyShowing);

  network().CloseShowing();
  Frames(2);
  EXPECT_FALSE(m.isAdAlreadyShowing);
  EXPECT_TRUE(shown->isDestroyed()) << "its close reloads the slot";
  EXPECT_EQ(network().requests().back().adUnitId, "i0");
  Frames(2);
  PauseAndResume();
  Seconds(0.3);
  EXPECT_EQ(Showing(), AdsManager::kFallbackAppOpenId);
}

TEST_F(AdsFullScreenTest, WithNoSlotReadyNothingShowsAndTheSweepReloadsInHalfSecondSteps) {
  auto& m = Started([](AdsManager& a) { a.admobInterstitialIds = {"i0", "i1"}; });
  network().ExpireAds(AdKind::Interstitial);
  const size_t before = network().requests().size();
  m.showAdmobInterstitial();
  Frames(1);
  EXPECT_EQ(network().showCount(), 0);
  Seconds(0.45);
  EXPECT_EQ(network().requests().size(), before);
  Seconds(0.1);
  EXPECT_EQ(network().requests().back().adUnitId, "i0");
  Seconds(0.5);
  EXPECT_EQ(network().requests().back().adUnitId, "i1");
  Seconds(2);
  EXPECT_EQ(network().requests().size(), before + 2) << "slots 2 to 4 have no id";
  EXPECT_FALSE(m.interstitialAd2 || m.interstitialAd3 || m.interstitialAd4);
}

TEST_F(AdsFullScreenTest, TestModeLoadsTheSampleIdsEvenWithoutConfiguredIds) {
  Started([](AdsManager& a) {
    a.ShowTestAds = true;
    a.showAppOpenAd = true;
    a.admobRewardedVideoID = "video";
  });
  EXPECT_EQ(RequestIds(AdKind::Interstitial),
            std::vector<std::string>(5, AdsManager::kSampleInterstitialId));
  EXPECT_EQ(RequestIds(AdKind::AppOpen), std::vector<std::string>{AdsManager::kSampleAppOpenId});
  EXPECT_EQ(RequestIds(AdKind::Rewarded), std::vector<std::string>{AdsManager::kSampleRewardedId});
}

TEST_F(AdsFullScreenTest, TheAppOpenAdOnReturnHidesTheShowingBannersAndBringsBackOnlyThose) {
  auto& m = Started([](AdsManager& a) { a.showAppOpenAd = true; });
  ASSERT_TRUE(m.thisAppOpenAd);
  m.showAdmobAdpativeBannerBottom();
  m.showAdMobBannerTop();
  Frames(1);
  m.hideAdmobTopBanner();  // loaded, not meant to be on the screen
  ASSERT_EQ(network().bannersOnScreen().size(), 1u);

  PauseAndResume();
  Seconds(0.1);
  EXPECT_EQ(network().showCount(), 0) << "0.15 s after the resume";
  Seconds(0.1);
  ASSERT_EQ(Showing(), AdsManager::kFallbackAppOpenId);
  EXPECT_TRUE(network().bannersOnScreen().empty());
  EXPECT_TRUE(m.bannerViewFullAdaptiveBottomShowing) << "the sweep leaves the flags";
  EXPECT_TRUE(m.isShowingAppOpenAd);

  network().CloseShowing();
  Frames(2);
  ASSERT_EQ(network().bannersOnScreen().size(), 1u);
  EXPECT_EQ(network().bannersOnScreen()[0], m.bannerViewFullAdaptiveBottom.get());
  EXPECT_FALSE(m.bannerViewTopShowing);
  EXPECT_FALSE(m.isShowingAppOpenAd || m.wentToBackground);
  EXPECT_EQ(Requests(AdKind::AppOpen), 2) << "a close loads the next one";

  // A failure to show brings the banners back too, and loads nothing.
  Frames(1);
  network().QueueShowOutcome(AdKind::AppOpen, ShowOutcome::FailToShow);
  PauseAndResume();
  Seconds(0.3);
  EXPECT_EQ(network().showCount(), 2);
  EXPECT_EQ(network().bannersOnScreen().size(), 1u);
  EXPECT_FALSE(m.thisAppOpenAd);
  EXPECT_EQ(Requests(AdKind::AppOpen), 2);
  EXPECT_TRUE(m.wentToBackground) << "a failure does not clear it";
}

TEST_F(AdsFullScreenTest, AReturnWithoutAReadyAppOpenAdLoadsOneForTheNextReturn) {
  auto& m = Started([](AdsManager& a) { a.showAppOpenAd = true; });
  network().ExpireAds(AdKind::AppOpen);
  PauseAndResume();
  Seconds(0.3);
  EXPECT_EQ(network().showCount(), 0);
  EXPECT_EQ(Requests(AdKind::AppOpen), 2);
  ASSERT_TRUE(m.thisAppOpenAd && m.thisAppOpenAd->CanShowAd());
  PauseAndResume();
  Seconds(0.3);
  EXPECT_EQ(network().showCount(), 1);
}

TEST_F(AdsFullScreenTest, WithTheAppOpenAdOffOnlyDirectCallsLoadAndShowIt) {
  auto& m = Started();
  PauseAndResume();
  Seconds(0.3);
  EXPECT_EQ(Requests(AdKind::AppOpen), 0);
  m.ShowAdmobAppOpenAd();  // nothing held: loads
  Frames(1);
  EXPECT_EQ(network().showCount(), 0);
  m.ShowAdmobAppOpenAd();
  Frames(1);
  EXPECT_EQ(Showing(), AdsManager::kFallbackAppOpenId);
}

TEST_F(AdsFullScreenTest, TwoQuickResumesMakeOneCheckAfterTheSecond) {
  Started([](AdsManager& a) { a.showAppOpenAd = true; });
  PauseAndResume();
  Seconds(0.1);
  PauseAndResume();
  Seconds(0.1);
  EXPECT_EQ(network().showCount(), 0) << "the first check was cancelled";
  Seconds(0.1);
  EXPECT_EQ(network().showCount(), 1);
}

TEST_F(AdsFullScreenTest, NoAppOpenAdFollowsThisManagersOwnFullScreenAds) {
  auto& m = Started([](AdsManager& a) { a.showAppOpenAd = true; });
  m.ShowAdmobRewardedVideoAd();  // opens, pauses the game; closes after the reward
  Seconds(3);
  EXPECT_EQ(network().showCount(), 1);
  EXPECT_FALSE(m.isAdAlreadyShowing || m.wentToBackground);
  // While it is on the screen a return from the background shows nothing either.
  Seconds(3);  // the rewarded ad loaded again
  m.ShowAdmobRewardedVideoAd();
  Frames(3);
  ASSERT_TRUE(m.isAdAlreadyShowing);
  engine.QueueApplicationPause(false);  // a resume while the ad covers the game
  Seconds(0.3);
  EXPECT_EQ(Showing(), AdsManager::kSampleRewardedId);
  EXPECT_EQ(network().showCount(), 2);
  EXPECT_TRUE(m.thisAppOpenAd) << "no attempt to show it over the rewarded ad";
}

TEST_F(AdsFullScreenTest, ReadinessChecksAndTheCombinedRewardedShow) {
  auto& m = MakeManager();
  EXPECT_FALSE(m.CheckIfAdmobRewardedVideoIsReady());
  EXPECT_FALSE(m.CheckIfAdmobRewardVideoRewardInterIsLoaded());
  Frames(2);
  EXPECT_TRUE(network().requests().empty()) << "nothing held: no load";

  m.InitializeAdmob();
  Seconds(6.5);
  EXPECT_TRUE(m.CheckIfAdmobRewardedVideoIsReady());
  EXPECT_TRUE(m.checkIfAdmobRewardedInterstitialIsLoaded());
  network().ExpireAds(AdKind::Rewarded);
  const int rewarded = Requests(AdKind::Rewarded);
  EXPECT_FALSE(m.CheckIfAdmobRewardedVideoIsReady());
  EXPECT_EQ(Requests(AdKind::Rewarded), rewarded + 1) << "held but expired: reloads";
  Frames(2);

  // Neither ready: the rewarded ad reloads at once, the rewarded interstitial 1.0 s later.
  network().ExpireAds(AdKind::Rewarded);
  network().ExpireAds(AdKind::RewardedInterstitial);
  const int interstitials = Requests(AdKind::RewardedInterstitial);
  m.ShowAdmobRewardVideoRewardInter();
  EXPECT_EQ(Requests(AdKind::Rewarded), rewarded + 2);
  Seconds(0.9);
  EXPECT_EQ(Requests(AdKind::RewardedInterstitial), interstitials);
  Seconds(0.2);
  EXPECT_EQ(Requests(AdKind::RewardedInterstitial), interstitials + 1);
  EXPECT_EQ(network().showCount(), 0);

  // Only the rewarded interstitial ready: it shows, and the rewarded ad reloads.
  network().ExpireAds(AdKind::Rewarded);
  m.ShowAdmobRewardVideoRewardInter();
  Frames(1);
  EXPECT_EQ(Showing(), AdsManager::kSampleRewardedInterstitialId);
  EXPECT_EQ(Requests(AdKind::Rewarded), rewarded + 3);
}

}  // namespace
}  // namespace adstest
