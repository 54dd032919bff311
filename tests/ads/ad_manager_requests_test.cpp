// The first ad manager's requests: the rewarded entry point, the show routines with their
// real-time waits, the rewarded interstitial's retries and the return from the background.
#include "tests/ads/ad_manager_fixture.h"

namespace adstest {
namespace {

using engine::ads::ShowOutcome;
using game::AdmobAdManager;

// Counts the runs of one request's two actions.
struct Pair {
  int rewards = 0;
  int fails = 0;
  // The action points at this Pair, so the Pair must stay in place for as long as a manager may
  // run it.
  AdmobAdManager::Action reward() {
    return [this] { ++rewards; };
  }
  AdmobAdManager::Action fail() {
    return [this] { ++fails; };
  }
};

// Follows two pairs of actions through one request: `earlier`, already stored when the request
// comes, and `now`, passed with it. Each case has its own engine, so no ad, request or log line
// carries over.
TEST(RewardedEntryPoint, TableOfSituations) {
  enum class Situation { AdsStopped, NoAd, Reward, FailToOpen, ClosedEarly };
  struct Case {
    const char* name;
    Situation situation;
    // `failsAtReturn` is read as soon as the call returns, `fails` after the show has played out.
    // An ad that fails to open gives 0 and then 1, because the failure comes with the ad's event;
    // a request without an ad fails inside the call.
    int rewards, failsAtReturn, fails;
    bool pairStored;       // the new pair is held afterwards
    bool earlierPairKept;  // the pair stored before the request is still held
    int newRewardedLoads;
  } cases[] = {
      {"ads stopped", Situation::AdsStopped, 0, 1, 1, false, true, 0},
      {"no showable ad", Situation::NoAd, 0, 1, 1, true, false, 1},
      {"reward earned", Situation::Reward, 1, 0, 0, false, false, 1},
      {"fails to open", Situation::FailToOpen, 0, 0, 1, false, false, 1},
      {"closed before the reward", Situation::ClosedEarly, 0, 0, 0, true, false, 1},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    e.log().SetSink({});
    auto& net = e.Subsystem<engine::ads::TestAdNetwork>();
    net.SetSettings(InstantAds());
    // In manual mode a load stays open until the test answers it, which lets a case decide whether
    // a rewarded ad is held.
    net.SetManual(true);
    AdmobAdManager* m = nullptr;
    {
      engine::Engine::BuildScope build(e);
      m = &e.CreateGameObject("m").AddComponent<AdmobAdManager>();
      m->wantToShowVideoAd = m->wantToShowRewardedInterstitialAd = true;
    }
    for (int i = 0; i < 6; ++i) e.Step(0.02f);
    // The other two cases leave the rewarded load unanswered, so the manager holds no rewarded ad
    // when asked.
    if (c.situation != Situation::NoAd && c.situation != Situation::AdsStopped) {
      net.AnswerLoad(AdKind::Rewarded, true);
      e.Step(0.02f);
      ASSERT_TRUE(m->_rewardedAd) << c.name;
    }
    if (c.situation == Situation::NoAd) {
      net.AnswerLoad(AdKind::RewardedInterstitial, false);  // so that it may load again
      e.Step(0.02f);
    }
    // Set after start-up, so the first loads have already gone out and the switch affects just the
    // request under test.
    if (c.situation == Situation::AdsStopped) m->stopShowingAds = true;
    Pair earlier, now;
    // Stored directly, as if a request before this one had left its pair behind.
    m->onRewardCallback = earlier.reward();
    m->onFailCallback = earlier.fail();
    auto countRewardedLoads = [&] {
      int n = 0;
      for (const auto& r : net.requests()) n += r.kind == AdKind::Rewarded;
      return n;
    };
    // Counted before the request, so the load made at start-up does not enter into
    // `newRewardedLoads`.
    const int loadsBefore = countRewardedLoads();
    const size_t requestsBefore = net.requests().size();

    m->ShowRewardedAdWithCallback(now.reward(), now.fail());
    // No frame has run since the call, so a failure counted here was reported by the call itself.
    EXPECT_EQ(now.fails, c.failsAtReturn) << c.name;
    if (c.situation == Situation::NoAd) {
      // Without an ad the request asks for a rewarded ad first and a rewarded interstitial second.
      // The second would be held back by its in-flight guard had its first load not been answered
      // above.
      ASSERT_EQ(net.requests().size(), requestsBefore + 2) << c.name;
      EXPECT_EQ(net.requests()[requestsBefore].kind, AdKind::Rewarded);
      EXPECT_EQ(net.requests()[requestsBefore + 1].kind, AdKind::RewardedInterstitial);
    }
    if (c.situation == Situation::Reward) {
      EXPECT_TRUE(net.RewardShowing());
      e.Step(0.02f);
      EXPECT_TRUE(net.CloseShowing());
    } else if (c.situation == Situation::FailToOpen) {
      EXPECT_TRUE(net.FailShowing("Timed out."));
    } else if (c.situation == Situation::ClosedEarly) {
      // Opened and closed without a reward: neither action runs and the pair stays stored, so a
      // later request has to replace it.
      EXPECT_TRUE(net.OpenShowing());
      e.Step(0.02f);
      EXPECT_TRUE(net.CloseShowing());
    }
    // Gives the show's events and the load that follows them frames to be handled.
    for (int i = 0; i < 3; ++i) e.Step(0.02f);

    EXPECT_EQ(now.rewards, c.rewards) << c.name;
    EXPECT_EQ(now.fails, c.fails) << c.name;
    EXPECT_EQ(earlier.rewards + earlier.fails, 0) << c.name;  // a replaced pair never runs
    EXPECT_EQ(countRewardedLoads() - loadsBefore, c.newRewardedLoads) << c.name;
    // Which pair is held: run what is stored and see whose counter moves.
    int nowFails = now.fails, earlierFails = earlier.fails;
    // An empty action is skipped and moves neither counter, which is the result expected where the
    // pair was used up.
    if (m->onFailCallback) m->onFailCallback();
    EXPECT_EQ(now.fails - nowFails, c.pairStored ? 1 : 0) << c.name;
    EXPECT_EQ(earlier.fails - earlierFails, c.earlierPairKept ? 1 : 0) << c.name;
    EXPECT_EQ(static_cast<bool>(m->onRewardCallback), c.pairStored || c.earlierPairKept) << c.name;
    EXPECT_EQ(e.log().Contains("Rewarded Video Success"), c.situation == Situation::Reward);
    if (c.situation == Situation::FailToOpen) {
      EXPECT_TRUE(e.log().Contains("Rewarded Video Failed"));
      EXPECT_TRUE(e.log().Contains(
          "Rewarded ad failed to open full screen content with error : Timed out."));
    }
  }
}

// The reward action makes a new request while the first one's reward is still being handled. The
// stored pair has to be cleared before its action runs; clearing it afterwards would wipe out the
// pair just stored.
TEST_F(AdManagerTest, ARewardedActionThatAsksAgainKeepsItsNewPair) {
  auto& m = StartedManager();
  Pair second;
  m.ShowRewardedAdWithCallback(
      [&] { m.ShowRewardedAdWithCallback(second.reward(), second.fail()); }, nullptr);
  Seconds(3);
  // The reward action asked while the used ad could not show: its new pair failed at once and
  // stays stored.
  EXPECT_EQ(second.fails, 1);
  // Its one failure was reported straight from the request, and that does not take it out of
  // storage.
  EXPECT_TRUE(m.onFailCallback);
}

TEST_F(AdManagerTest, TheLoadingPanelWaitIsRealTimeAndHoldsWhileTheGameClockIsFrozen) {
  auto& m = StartedManager([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
  // Needed for the count below: without a held ad the show would load one instead.
  ASSERT_TRUE(m._interstitialAd);
  engine.clock().timeScale = 0;
  m.ShowAdmobInterstitialAd();
  // 1.9 s is 95 frames and the next 0.12 s is 6 more, so the show must come between 1.90 and 2.02
  // s although game time stands still.
  Seconds(1.9);
  EXPECT_EQ(network().showCount(), 0);
  Seconds(0.12);
  EXPECT_EQ(network().showCount(), 1);
}

TEST_F(AdManagerTest, ShowsWithoutAnAdLoadInstead) {
  network().SetManual(true);
  auto& m = StartedManager();
  // Without this the in-flight guard would refuse the second interstitial request, as manual mode
  // has left the first one open.
  m.isLoadingIntersitialAd = false;  // the first load failed
  m.wentToBackground = true;
  m.ShowAdmobInterstitialAd();
  EXPECT_EQ(Requests(AdKind::Interstitial), 2);
  // The background mark is cleared even though there was no ad to show.
  EXPECT_FALSE(m.wentToBackground);
  m.showAdmobAppOpenAd();
  // The app open load from start-up is still unanswered, and a second one goes out all the same.
  EXPECT_EQ(Requests(AdKind::AppOpen), 2);
  EXPECT_EQ(LogTexts().back(), "App open ad is not ready yet.");
  m.wentToBackground = true;
  m.ShowRewardedVideoAd();
  EXPECT_FALSE(m.wentToBackground);
  EXPECT_EQ(Requests(AdKind::Rewarded), 1);  // the plain rewarded show loads nothing
  m.stopShowingAds = true;
  // Taken after the switch is set, so one request from any of the three shows below would break
  // the equality.
  const size_t before = network().requests().size();
  m.ShowAdmobInterstitialAd();
  m.showAdmobAppOpenAd();
  m.ShowRewardedInterstitialAd();
  EXPECT_EQ(network().requests().size(), before);
}

TEST_F(AdManagerTest, ThePlainRewardedShowRewardsWithoutStoredActions) {
  auto& m = StartedManager();
  Pair stored;
  // Stored pairs belong to the entry point that takes callbacks. This one is here to prove that
  // the plain show leaves it alone and just logs the reward.
  m.onRewardCallback = stored.reward();
  m.ShowRewardedVideoAd();
  Seconds(2);
  EXPECT_TRUE(engine.log().Contains("Rewarding User"));
  EXPECT_TRUE(engine.log().Contains("Rewarded ad rewarded the user. Type: coins, amount: 10."));
  EXPECT_EQ(stored.rewards, 0);
}

TEST_F(AdManagerTest, RewardedInterstitialWithoutAnAdRetriesAfterGrowingDelays) {
  engine::ads::AdsSettings s = InstantAds();
  // No load of this kind succeeds, so each show below finds no ad and takes the retry path.
  s.of(AdKind::RewardedInterstitial).fill = false;
  network().SetSettings(s);
  auto& m = StartedManager([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
  ASSERT_EQ(Requests(AdKind::RewardedInterstitial), 1);
  // Attempt n waits 2^n seconds before it loads again: 2 s, then 4 s. The panel's wait of 2 s
  // comes first and holds the clock at 0; the retry delay starts once the clock is back at 1, so
  // the two are stepped and checked one after the other.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    m.ShowRewardedInterstitialAd();
    EXPECT_EQ(engine.clock().timeScale, 0);
    Seconds(1.9);
    EXPECT_EQ(engine.clock().timeScale, 0);
    Seconds(0.12);
    EXPECT_EQ(engine.clock().timeScale, 1);
    EXPECT_EQ(m.retryAttemptRewarded, attempt);
    const double delay = attempt == 1 ? 2 : 4;
    Seconds(delay - 0.1);
    // Still the old count 0.1 s before the delay is over; the 0.12 s that follow carry it past the
    // end.
    EXPECT_EQ(Requests(AdKind::RewardedInterstitial), attempt);
    Seconds(0.12);
    EXPECT_EQ(Requests(AdKind::RewardedInterstitial), attempt + 1);
  }
  // Six shows with no frame between them, so their waits overlap. All end within 2.1 s and take
  // the counter from 2 to 8, while the shortest of the new delays, 8 s, is still running.
  for (int attempt = 3; attempt <= 8; ++attempt) m.ShowRewardedInterstitialAd();
  Seconds(2.1);
  EXPECT_EQ(m.retryAttemptRewarded, 8);
  EXPECT_TRUE(m.IsInvoking("LoadRewardedInterstitialAd"));
}

// The second show begins while the scale is already 0. If it took that 0 as the scale to give
// back, the game would stay frozen after both waits.
TEST_F(AdManagerTest, OverlappingRewardedInterstitialWaitsGiveTheClockBack) {
  engine::ads::AdsSettings s = InstantAds();
  s.of(AdKind::RewardedInterstitial).fill = false;
  network().SetSettings(s);
  auto& m = StartedManager([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
  m.ShowRewardedInterstitialAd();
  Seconds(0.5);
  m.ShowRewardedInterstitialAd();  // while the first holds the clock at 0
  Seconds(3);
  EXPECT_EQ(engine.clock().timeScale, 1);
}

TEST_F(AdManagerTest, ARewardedInterstitialShownGivesTheClockBackAtItsImpression) {
  auto& m = StartedManager([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
  // A scale other than 1, so that giving back the earlier value can be told from simply setting 1.
  engine.clock().timeScale = 0.5f;
  m.ShowRewardedInterstitialAd();
  Seconds(2.1);
  EXPECT_EQ(network().showCount(), 1);
  // The clock is back while the ad is still open; the reward and the close come in the two seconds
  // after this.
  EXPECT_EQ(engine.clock().timeScale, 0.5f);
  EXPECT_TRUE(engine.log().Contains("Rewarded interstitial ad recorded an impression."));
  Seconds(2);
  EXPECT_TRUE(engine.log().Contains(
      "Rewarded interstitial ad rewarded the user. Type: coins, amount: 10."));
  EXPECT_TRUE(engine.log().Contains("Rewarded interstitial ad full screen content closed."));
  // A shown ad is used up, so the flag that says one is held has to go.
  EXPECT_FALSE(m.isLoadedRewardedIntersitialAd);
}

TEST_F(AdManagerTest, AResumeAsksForAnInterstitialAfterADelayOfGameTime) {
  auto& m = StartedManager();
  ASSERT_TRUE(m._interstitialAd);
  engine.QueueApplicationPause(true);
  Frames(1);
  EXPECT_TRUE(m.wentToBackground);
  engine.QueueApplicationPause(false);
  Frames(1);
  engine.QueueApplicationPause(true);
  Frames(1);
  engine.QueueApplicationPause(false);  // a second resume within 0.15 s
  Frames(1);
  // Eight steps, 0.16 s, have passed since the first resume but just 0.12 s since the second. No
  // show yet means the 0.15 s delay counts from the later resume.
  Seconds(0.12);
  EXPECT_EQ(network().showCount(), 0);
  // Three more frames make 0.18 s, past the delay. One show, not two, means the two resumes did
  // not each leave a delayed call behind.
  Seconds(0.06);
  EXPECT_EQ(network().showCount(), 1);
  // The interstitial's own pause and resume do not bring another one.
  Seconds(2);
  EXPECT_EQ(network().showCount(), 1);
  EXPECT_TRUE(engine.log().Contains("Intersitial ad opened"));
  EXPECT_TRUE(engine.log().Contains("intersitial ad closed"));
  // One load from start-up and one from the close.
  EXPECT_EQ(Requests(AdKind::Interstitial), 2);  // the close reloads it
}

TEST_F(AdManagerTest, PauseHandlingIsOffWithoutTheSwitchOrWithAdsStopped) {
  // The first case lacks the switch; the second has it but ads are stopped. Both managers end up
  // in one engine, and neither may react to a pause.
  struct Case {
    bool showAppOpenAd, stopShowingAds;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    auto& m = StartedManager([&](AdmobAdManager& a) {
      a.showAppOpenAd = c.showAppOpenAd;
      a.stopShowingAds = c.stopShowingAds;
    });
    engine.QueueApplicationPause(true);
    Frames(1);
    EXPECT_FALSE(m.wentToBackground);
    engine.QueueApplicationPause(false);
    Frames(1);
    EXPECT_FALSE(m.IsInvoking("DelayInAppOpen"));
  }
}

}  // namespace
}  // namespace adstest

namespace adstest {
namespace {

TEST_F(AdManagerTest, AnExpiredHeldInterstitialIsDroppedAndLoadedAnew) {
  auto& m = StartedManager();
  ASSERT_TRUE(m._interstitialAd);
  m.LoadInterstitialAd();  // a showable ad waits: nothing to do
  EXPECT_EQ(Requests(AdKind::Interstitial), 1);
  // The returned count confirms that the ad held by the manager was the one that expired.
  ASSERT_EQ(network().ExpireAds(AdKind::Interstitial), 1);
  // The pointer is still set but the ad can no longer be shown. The loading flag, which stays set
  // while a loaded ad waits, must not block the new load.
  m.ShowAdmobInterstitialAd();
  EXPECT_EQ(Requests(AdKind::Interstitial), 2);
  // The expired ad is let go at once, so nothing is held until the new load is answered.
  EXPECT_FALSE(m._interstitialAd);
  Frames(3);
  ASSERT_TRUE(m._interstitialAd);
  EXPECT_TRUE(m._interstitialAd->CanShowAd());
  m.ShowAdmobInterstitialAd();
  EXPECT_EQ(network().showCount(), 1);
}

TEST_F(AdManagerTest, AFailureToShowReloadsTheInterstitialAndTheAppOpenAd) {
  // Queued before start-up, but used up by the shows below; the loads still succeed.
  network().QueueShowOutcome(AdKind::Interstitial, engine::ads::ShowOutcome::FailToShow);
  network().QueueShowOutcome(AdKind::AppOpen, engine::ads::ShowOutcome::FailToShow);
  auto& m = StartedManager();
  m.ShowAdmobInterstitialAd();
  m.showAdmobAppOpenAd();
  Frames(3);
  // This line is written when a show fails. A failed load has a line of its own, which also
  // carries the error.
  EXPECT_TRUE(engine.log().Contains("intersitial ad fail to load"));
  EXPECT_EQ(Requests(AdKind::Interstitial), 2);
  EXPECT_EQ(Requests(AdKind::AppOpen), 2);
}

TEST_F(AdManagerTest, ARewardedInterstitialThatFailsToOpenGivesTheClockBack) {
  network().QueueShowOutcome(AdKind::RewardedInterstitial, engine::ads::ShowOutcome::FailToShow);
  auto& m = StartedManager([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
  engine.clock().timeScale = 0.5f;
  m.ShowRewardedInterstitialAd();
  // The clock is stopped inside the call, before the two-second wait has run a frame.
  EXPECT_EQ(engine.clock().timeScale, 0);
  Seconds(2.2);
  EXPECT_EQ(network().showCount(), 1);
  // An ad that never opens records no impression, so the failure has to give the clock back
  // itself.
  EXPECT_EQ(engine.clock().timeScale, 0.5f);
}

TEST_F(AdManagerTest, ARewardedInterstitialClosedEarlyIsNoLongerHeld) {
  // The ad opens and closes without paying a reward, which leaves the close as the event that must
  // clear the held flag.
  network().QueueShowOutcome(AdKind::RewardedInterstitial, engine::ads::ShowOutcome::CloseEarly);
  auto& m = StartedManager();
  ASSERT_TRUE(m.isLoadedRewardedIntersitialAd);
  m.ShowRewardedInterstitialAd();
  Seconds(2);
  EXPECT_TRUE(engine.log().Contains("Rewarded interstitial ad full screen content closed."));
  EXPECT_FALSE(engine.log().Contains("Rewarding User"));
  EXPECT_FALSE(m.isLoadedRewardedIntersitialAd);
}

TEST_F(AdManagerTest, TheRewardedInterstitialRetryDelayStopsGrowingAtSixtyFourSeconds) {
  engine::ads::AdsSettings s = InstantAds();
  s.of(AdKind::RewardedInterstitial).fill = false;
  network().SetSettings(s);
  auto& m = StartedManager();
  // Without the limit the seventh attempt would wait 2^7 = 128 s; with it the wait stays at 2^6 =
  // 64 s.
  m.retryAttemptRewarded = 6;  // the seventh attempt waits as long as the sixth
  m.ShowRewardedInterstitialAd();
  EXPECT_EQ(m.retryAttemptRewarded, 7);
  const int before = Requests(AdKind::RewardedInterstitial);
  // No loading panel here, so the delay runs from the call: nothing at 63.9 s, one load by 64.1 s.
  Seconds(63.9);
  EXPECT_EQ(Requests(AdKind::RewardedInterstitial), before);
  Seconds(0.2);
  EXPECT_EQ(Requests(AdKind::RewardedInterstitial), before + 1);
}

}  // namespace
}  // namespace adstest
