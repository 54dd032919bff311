// The sample ad-unit ids that the ads service publishes for test use, spelled out here once,
// and where the two ad managers use them: test mode, and the fallback for a missing id.
#include "tests/ads/ad_manager_fixture.h"
#include "tests/ads/ads_manager_fixture.h"

namespace adstest {
namespace {

// Tests compare these literals with the ids the managers request, so they are spelled out again
// here instead of being read from the code under test.
constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kAppOpen = "ca-app-pub-3940256099942544/9257395921";
constexpr const char* kRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
constexpr const char* kRewarded = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
// The second manager's fallback for a missing app-open id is another one.
constexpr const char* kAppOpenFallback = "ca-app-pub-3940256099942544/3419835294";

using game::AdmobAdManager;
using game::AdsManager;

TEST_F(AdManagerTest, TestModeLoadsThePublishedSampleIds) {
  // Every id slot gets the same value, which matches none of the samples, so a request that used a
  // configured id would fail the check for its kind.
  auto& m = StartedManager([](AdmobAdManager& a) {
    a.ShowTestAds = true;
    a.interstitialAdID = a.rewardedVideoID = a.appOpenAdID = a.RewardeInterstitialAdID =
        "ca-app-pub-1/9";
    a.admobBannerIds = {std::string("ca-app-pub-1/9")};
  });
  // The four full-screen kinds have already been requested when StartedManager returns, so no load
  // call is needed here.
  EXPECT_EQ(LastRequestId(AdKind::Interstitial), kInterstitial);
  EXPECT_EQ(LastRequestId(AdKind::AppOpen), kAppOpen);
  EXPECT_EQ(LastRequestId(AdKind::RewardedInterstitial), kRewardedInterstitial);
  EXPECT_EQ(LastRequestId(AdKind::Rewarded), kRewarded);
  // The banner is checked only after this call, which asks for one.
  m.ShowAdmobAdpativeBannerTop();
  EXPECT_EQ(LastRequestId(AdKind::Banner), kBanner);
}

TEST_F(AdsManagerTest, TestModeLoadsThePublishedSampleIdsAndMissingIdsFallBack) {
  auto& test = MakeManager([](AdsManager& a) {
    a.ShowTestAds = true;
    a.showAppOpenAd = true;
    a.admobInterstitialIds = {"ca-app-pub-1/9"};
    a.admobRewardedVideoID = a.admobRewardedInterstitialID = a.appOpenAdID = "ca-app-pub-1/9";
  });
  test.InitializeAdmob();
  Seconds(6.5);
  test.showAdMobBannerTop();
  // RequestIds gives the whole history, so these lines fix the number of requests as well as the
  // ids: five for interstitials, one for each other kind. The parentheses mean five copies of one
  // string.
  EXPECT_EQ(RequestIds(AdKind::Interstitial), std::vector<std::string>(5, kInterstitial));
  EXPECT_EQ(RequestIds(AdKind::AppOpen), std::vector<std::string>{kAppOpen});
  EXPECT_EQ(RequestIds(AdKind::Rewarded), std::vector<std::string>{kRewarded});
  EXPECT_EQ(RequestIds(AdKind::RewardedInterstitial),
            std::vector<std::string>{kRewardedInterstitial});
  EXPECT_EQ(RequestIds(AdKind::Banner), std::vector<std::string>{kBanner});

  // Test mode is not switched on here. Two lists hold one empty id and the other three ids are not
  // set at all; both count as missing.
  auto& missing = MakeManager([](AdsManager& a) {
    a.admobBannerIds = {""};
    a.admobInterstitialIds = {""};
  });
  missing.InitializeAdmob();
  // The fallback is written back into the manager's own fields, so they are read directly instead
  // of through the requests.
  EXPECT_EQ(missing.admobBannerIds[0], std::string(kBanner));
  EXPECT_EQ(missing.admobInterstitialIds[0], std::string(kInterstitial));
  EXPECT_EQ(missing.admobRewardedVideoID, kRewarded);
  EXPECT_EQ(missing.admobRewardedInterstitialID, kRewardedInterstitial);
  EXPECT_EQ(missing.appOpenAdID, kAppOpenFallback);
}

}  // namespace
}  // namespace adstest
