// After the player refuses consent neither ad manager requests or shows an ad: loads, shows
// and banners do nothing, a rewarded request runs its failure action at once, and banners
// on the screen before the refusal leave it.
#include "engine/services/mobile_ads.h"
#include "game/ads/ump_manager.h"
#include "tests/ads/ads_manager_fixture.h"

namespace adstest {
namespace {

using engine::ads::ConsentAnswer;
using engine::ads::ConsentSettings;

TEST_F(AdManagerTest, FirstManagerAfterARefusalLoadsNothingAndEveryRewardedRequestFails) {
  consent().SetSettings(ConsentSettings{true, ConsentAnswer::Refuse, "", ""});
  auto& m = StartedManager();
  ASSERT_EQ(consent().storedAnswer(), engine::consent::StoredAnswer::Refused);
  int fails = 0, rewards = 0;
  for (int press = 0; press < 2; ++press) {  // a second press used to show a loaded ad
    m.ShowRewardedAdWithCallback([&] { ++rewards; }, [&] { ++fails; });
    Seconds(3);
  }
  EXPECT_EQ(fails, 2);
  EXPECT_EQ(rewards, 0);
  m.ShowAdmobInterstitialAd();
  m.ShowRewardedVideoAd();
  m.ShowRewardedInterstitialAd();
  m.showAdmobAppOpenAd();
  m.LoadInterstitialAd();
  m.LoadAppOpenAd();
  m.LoadRewardedInterstitialAd();
  m.LoadRewardedAd();
  m.ShowAdMobBannerTopLeft();
  m.ShowAdmobAdpativeBannerTop();
  Seconds(3);
  EXPECT_TRUE(network().requests().empty());
  EXPECT_EQ(network().showCount(), 0);
  EXPECT_FALSE(m.bannerViewTopLeft || m.bannerViewFullAdaptiveTop);
}

TEST_F(AdManagerTest, FirstManagerTakesItsBannersOffWhenThePlayerRefuses) {
  consent().SetSettings(ConsentSettings{true, ConsentAnswer::Ask, "", ""});
  auto& m = MakeManager();
  m.ShowAdmobAdpativeBannerTop();  // banners need no consent answer to be asked for
  m.ShowAdMobRectangleBannerBottomRight();
  Frames(3);
  ASSERT_TRUE(consent().formShowing());
  ASSERT_EQ(network().bannersOnScreen().size(), 2u);
  consent().AnswerForm(false);
  Frames(2);
  EXPECT_TRUE(network().bannersOnScreen().empty());
  EXPECT_FALSE(m.bannerViewFullAdaptiveTopShowing || m.bannerViewRectangleBottomRightShowing);
  m.ShowAdmobAdpativeBannerTop();  // loaded: would show it again
  Frames(1);
  EXPECT_TRUE(network().bannersOnScreen().empty());
  EXPECT_EQ(network().requests().size(), 2u);
}

class RefusedConsentTest : public AdsManagerTest {
 protected:
  game::AdsManager& ManagerWithConsentFlow() {
    auto& m = MakeManager([](game::AdsManager& a) {
      a.admobInterstitialIds = {"i0", "i1"};
      a.showAppOpenAd = true;
    });
    engine::Engine::BuildScope build(engine);
    engine.CreateGameObject("UmpManager").AddComponent<game::UmpManager>();
    return m;
  }
};

TEST_F(RefusedConsentTest, SecondManagerTakesItsBannerOffAndLoadsNothingAfterARefusal) {
  consent().SetSettings(ConsentSettings{true, ConsentAnswer::Ask, "", ""});
  auto& m = ManagerWithConsentFlow();
  m.showAdmobAdpativeBannerBottom();  // the main menu's banner, before the answer
  Seconds(0.5);
  ASSERT_TRUE(m.bannerViewFullAdaptiveBottom->onScreen());
  ASSERT_TRUE(consent().formShowing());
  consent().AnswerForm(false);
  Frames(2);
  EXPECT_TRUE(network().bannersOnScreen().empty());
  EXPECT_FALSE(m.bannerViewFullAdaptiveBottomShowing);

  m.showAdmobAdpativeBannerBottom();
  m.showAdMobBannerTop();
  m.showAdmobInterstitial();
  m.ShowAdmobRewardedVideoAd();
  m.ShowAdmobRewardedInterstitial();
  m.ShowAdmobRewardVideoRewardInter();
  m.ShowAdmobAppOpenAd();
  engine.QueueApplicationPause(true);
  Frames(1);
  engine.QueueApplicationPause(false);
  Seconds(8);
  EXPECT_EQ(network().requests().size(), 1u) << "only the banner asked for before the answer";
  EXPECT_EQ(network().showCount(), 0);
  EXPECT_TRUE(network().bannersOnScreen().empty());
  EXPECT_FALSE(network().initialized());
}

TEST_F(RefusedConsentTest, ABannerAnsweringAfterTheRefusalStaysOff) {
  consent().SetSettings(ConsentSettings{true, ConsentAnswer::Refuse, "", ""});
  network().SetManual(true);
  auto& m = ManagerWithConsentFlow();
  m.showAdmobAdpativeBannerBottom();
  Seconds(0.5);  // the flow has run: refused at once
  ASSERT_EQ(consent().storedAnswer(), engine::consent::StoredAnswer::Refused);
  ASSERT_TRUE(network().AnswerLoad(AdKind::Banner, true));
  Frames(1);
  EXPECT_TRUE(m.bannerViewFullAdaptiveBottomLoaded);
  EXPECT_FALSE(m.bannerViewFullAdaptiveBottomShowing);
  EXPECT_TRUE(network().bannersOnScreen().empty());
}

}  // namespace
}  // namespace adstest
