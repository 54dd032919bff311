// The first ad manager's start-up (consent, SDK start, the four loads), its id replacement,
// its loaders' guards, its event lines and its clock.
#include <chrono>

#include "tests/ads/ad_manager_fixture.h"

namespace adstest {
namespace {

using engine::ads::AdsSettings;
using engine::ads::ConsentAnswer;
using game::AdmobAdManager;

// Runs start-up to its end once per case, in an engine of its own, and compares what was loaded,
// logged and started. Consent comes first, then the SDK, then the loads, so a stop at one stage
// must leave no trace of the later ones.
TEST_F(AdManagerTest, StartUpPaths) {
  struct Case {
    const char* name;
    engine::ads::ConsentSettings consent;
    bool initStatus;
    std::vector<AdKind> loads;
    // A failed consent update is logged as an error, while a failed form stops the start-up
    // without any line.
    std::vector<std::string> errors;
  } cases[] = {
      {"consent error",
       {true, ConsentAnswer::Accept, "Consent info unavailable.", ""},
       true,
       {},
       {"Consent info unavailable."}},
      {"form error", {true, ConsentAnswer::Accept, "", "Form unavailable."}, true, {}, {}},
      {"ads refused", {true, ConsentAnswer::Refuse, "", ""}, true, {}, {}},
      {"no initialisation status", {false, ConsentAnswer::Accept, "", ""}, false, {}, {}},
      {"ads allowed",
       {true, ConsentAnswer::Accept, "", ""},
       true,
       {AdKind::Interstitial, AdKind::AppOpen, AdKind::RewardedInterstitial, AdKind::Rewarded},
       {}},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    e.log().SetSink({});
    AdsSettings s = InstantAds();
    s.initStatus = c.initStatus;
    auto& net = e.Subsystem<engine::ads::TestAdNetwork>();
    net.SetSettings(s);
    e.Subsystem<engine::consent::ConsentService>().SetSettings(c.consent);
    {
      engine::Engine::BuildScope build(e);
      auto& m = e.CreateGameObject("AdmobAdManager").AddComponent<AdmobAdManager>();
      m.wantToShowVideoAd = m.wantToShowRewardedInterstitialAd = true;
    }
    // Checked before the first step, so the frame rate must be set while the manager is being
    // built and cannot depend on consent.
    EXPECT_EQ(e.clock().targetFrameRate, 60) << c.name;
    for (int i = 0; i < 8; ++i) e.Step(0.02f);
    std::vector<AdKind> loads;
    for (const auto& r : net.requests()) loads.push_back(r.kind);
    EXPECT_EQ(loads, c.loads) << c.name;
    std::vector<std::string> errors, infos;
    // The conditional yields one of the two vectors, so a line goes to `errors` or, at any other
    // level, to `infos`.
    for (const auto& l : e.log().lines())
      (l.level == engine::LogLevel::Error ? errors : infos).push_back(l.text);
    EXPECT_EQ(errors, c.errors) << c.name;
    // Without an initialisation status the SDK has been started too, but no load follows; the
    // consent failures and the refusal end before that point.
    const bool started = !c.loads.empty() || !c.initStatus;
    EXPECT_EQ(net.initialized(), started) << c.name;
    EXPECT_EQ(net.raiseOnMainThread(), started) << c.name;  // switched on only to start
    // Holds for the failing cases as well, since the parameters go out with the request that
    // fails.
    EXPECT_EQ(
        e.Subsystem<engine::consent::ConsentService>().lastParameters()->TagForUnderAgeOfConsent,
        false);
    if (c.loads.empty()) {
      EXPECT_TRUE(infos.empty()) << c.name;
    } else {
      // Four loads but three lines: the app open load comes second and writes none.
      EXPECT_EQ(infos[0], "loading intersitial ad");
      EXPECT_EQ(infos[1], "Loading the rewarded interstitial ad.");
      EXPECT_EQ(infos[2], "Loading the rewarded ad.");
    }
  }
}

TEST_F(AdManagerTest, LoadedAdsAreHeldAndTheirResponsesLogged) {
  auto& m = StartedManager();
  ASSERT_TRUE(m._interstitialAd && m.appOpenAd && m._rewardedAd && m._rewardedInterstitialAd);
  // The name suggests a load in progress, but the flag also keeps a second load away while the
  // first ad waits to be shown. The rewarded interstitial has separate flags for the two states.
  EXPECT_TRUE(m.isLoadingIntersitialAd);  // stays set while the loaded interstitial waits
  EXPECT_TRUE(m.isLoadedRewardedIntersitialAd);
  EXPECT_FALSE(m.isLoadingRewardedINtersitialAd);
  // Response numbers follow the order of the requests: interstitial 1, app open 2, rewarded
  // interstitial 3, rewarded 4.
  EXPECT_TRUE(engine.log().Contains(
      "Interstitial ad loaded with response : { ResponseId: test-1, Adapter: TestAdNetwork }"));
  EXPECT_TRUE(
      engine.log().Contains("Rewarded interstitial ad loaded with response : { ResponseId: test-3, "
                            "Adapter: TestAdNetwork }"));
  EXPECT_TRUE(engine.log().Contains(
      "Rewarded ad loaded with response : { ResponseId: test-4, Adapter: TestAdNetwork }"));
  // Index 2 is the rewarded interstitial, third in the start-up order. It carries the sample
  // keyword and the interstitial at index 0 carries none.
  EXPECT_EQ(network().requests()[2].keywords,
            std::vector<std::string>{engine::ads::kSampleKeyword});
  EXPECT_TRUE(network().requests()[0].keywords.empty());
}

TEST_F(AdManagerTest, IdsAreReplacedBySampleIdsWhenEmptyOrInTestMode) {
  auto& configured = StartedManager([](AdmobAdManager& m) {
    m.interstitialAdID = "ca-app-pub-1/1";
    m.rewardedVideoID = "";
    m.appOpenAdID = "ca-app-pub-1/3";
    m.RewardeInterstitialAdID = "ca-app-pub-1/4";
    m.admobBannerIds = {std::string(""), std::string("ca-app-pub-1/5")};
  });
  EXPECT_EQ(LastRequestId(AdKind::Interstitial), "ca-app-pub-1/1");
  EXPECT_EQ(LastRequestId(AdKind::Rewarded), AdmobAdManager::kSampleRewardedId);
  // The field itself is rewritten, not just the id sent with the request, so later loads use the
  // sample too.
  EXPECT_EQ(configured.rewardedVideoID, AdmobAdManager::kSampleRewardedId);
  EXPECT_EQ(configured.admobBannerIds[0], std::string(AdmobAdManager::kSampleBannerId));
  EXPECT_EQ(configured.admobBannerIds[1], std::string("ca-app-pub-1/5"));

  // A second engine, so that the final loop sees the requests of the test-mode manager alone.
  engine::Engine e;
  e.log().SetSink({});
  e.Subsystem<engine::ads::TestAdNetwork>().SetSettings(InstantAds());
  AdmobAdManager* test = nullptr;
  {
    engine::Engine::BuildScope build(e);
    test = &e.CreateGameObject("m").AddComponent<AdmobAdManager>();
    test->wantToShowVideoAd = test->wantToShowRewardedInterstitialAd = true;
    // In test mode the ids configured below must give way to the samples.
    test->ShowTestAds = true;
    test->interstitialAdID = test->rewardedVideoID = test->appOpenAdID =
        test->RewardeInterstitialAdID = "ca-app-pub-1/9";
    test->admobBannerIds = {std::nullopt, std::string("")};
  }
  for (int i = 0; i < 6; ++i) e.Step(0.02f);
  EXPECT_EQ(test->interstitialAdID, AdmobAdManager::kSampleInterstitialId);
  EXPECT_EQ(test->appOpenAdID, AdmobAdManager::kSampleAppOpenId);
  EXPECT_EQ(test->RewardeInterstitialAdID, AdmobAdManager::kSampleRewardedInterstitialId);
  EXPECT_EQ(test->rewardedVideoID, AdmobAdManager::kSampleRewardedId);
  EXPECT_EQ(test->admobBannerIds[0], std::nullopt);  // an absent first entry stays
  EXPECT_EQ(test->admobBannerIds[1], std::string(""));
  // Goes through all requests, so a loader still sending a configured id would be caught whichever
  // kind it loads.
  for (const auto& r : e.Subsystem<engine::ads::TestAdNetwork>().requests())
    EXPECT_NE(r.adUnitId, "ca-app-pub-1/9");
}

TEST_F(AdManagerTest, LoadersGuardAgainstRepeatsAndTheStopSwitch) {
  network().SetManual(true);
  auto& m = StartedManager();
  // An interstitial load in flight, then a loaded one waiting: no second load.
  m.LoadInterstitialAd();
  EXPECT_EQ(Requests(AdKind::Interstitial), 1);
  // Turns the load in flight into a waiting ad, the second state in which the loader must refuse.
  network().AnswerLoad(AdKind::Interstitial, true);
  Frames(1);
  ASSERT_TRUE(m._interstitialAd);
  m.LoadInterstitialAd();
  EXPECT_EQ(Requests(AdKind::Interstitial), 1);

  // The rewarded loader has no in-flight guard and replaces even a showable ad.
  m.LoadRewardedAd();
  // The start-up load is still unanswered, yet a second one goes out.
  EXPECT_EQ(Requests(AdKind::Rewarded), 2);
  network().AnswerLoad(AdKind::Rewarded, true);
  Frames(1);
  // This extra hold keeps the ad reachable after the manager has replaced it, so its destruction
  // can be checked.
  auto held = m._rewardedAd;
  ASSERT_TRUE(held && held->CanShowAd());
  m.LoadRewardedAd();
  EXPECT_TRUE(held->isDestroyed());
  EXPECT_FALSE(m._rewardedAd);
  EXPECT_EQ(Requests(AdKind::Rewarded), 3);

  // The rewarded interstitial loader ignores the stop switch but not a showable held ad.
  m.stopShowingAds = true;
  m.LoadRewardedInterstitialAd();
  EXPECT_EQ(Requests(AdKind::RewardedInterstitial), 1);  // one in flight already
  // A failed answer ends the flight, after which the loader may ask again.
  network().AnswerLoad(AdKind::RewardedInterstitial, false, "No fill.");
  Frames(1);
  EXPECT_TRUE(
      engine.log().Contains("rewarded interstitial ad failed to load an ad with error : No fill."));
  m.LoadRewardedInterstitialAd();
  EXPECT_EQ(Requests(AdKind::RewardedInterstitial), 2);
  network().AnswerLoad(AdKind::RewardedInterstitial, true);
  Frames(1);
  // The flight is over and the ad is held, so this time it is the showable ad that stops the load.
  m.LoadRewardedInterstitialAd();
  EXPECT_EQ(Requests(AdKind::RewardedInterstitial), 2);

  const size_t before = network().requests().size();
  m.LoadAppOpenAd();
  m.LoadRewardedAd();
  // Cleared so that the loading flag is not what holds the interstitial back.
  m.isLoadingIntersitialAd = false;
  m.LoadInterstitialAd();
  EXPECT_EQ(network().requests().size(), before);
}

TEST_F(AdManagerTest, LoadFailuresWriteOneLineEachAtTheirLevel) {
  AdsSettings s = InstantAds();
  for (auto& k : s.kinds) {
    k.fill = false;
    k.loadError = "No fill.";
  }
  network().SetSettings(s);
  auto& m = StartedManager();
  // A failure clears the flag; left set, it would block further interstitial loads.
  EXPECT_FALSE(m.isLoadingIntersitialAd);
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  for (const auto& l : engine.log().lines())
    if (l.text.find("fail") != std::string::npos) lines.emplace_back(l.level, l.text);
  using engine::LogLevel;
  // Four loads fail but three lines appear, as the app open failure writes none. The
  // interstitial's is at Info level, the other two are errors.
  EXPECT_EQ(
      lines,
      (std::vector<std::pair<LogLevel, std::string>>{
          {LogLevel::Info, "interstitial ad failed to load an ad with error : No fill."},
          {LogLevel::Error, "rewarded interstitial ad failed to load an ad with error : No fill."},
          {LogLevel::Error, "Rewarded ad failed to load an ad with error : No fill."}}));
  // Longer than the longest retry delay, 64 s. A retry is set off by a show that finds no ad, not
  // by a failed load.
  Seconds(70);
  EXPECT_EQ(network().requests().size(), 4u);  // nothing retries by itself
}

TEST_F(AdManagerTest, PaidEventsWriteMicrosAndRevenue) {
  AdsSettings s = InstantAds();
  // Micros are millionths of the currency unit: 500 / 1,000,000 = 0.0005, the revenue expected
  // below.
  for (auto& k : s.kinds) k.paidMicros = 500;
  network().SetSettings(s);
  auto& m = StartedManager();
  m.ShowRewardedAdWithCallback(nullptr, nullptr);
  Frames(2);
  auto texts = LogTexts();
  auto at = std::find(texts.begin(), texts.end(), "Rewarded ad paid 500 USD.");
  // Has to end the test on failure, because the lines below read the neighbours of `at`.
  ASSERT_NE(at, texts.end());
  EXPECT_EQ(*(at + 1), "Ad Paid Revenue: 0.0005 USD");
  // Around the payment the order is fixed: opened, impression, paid, revenue.
  EXPECT_EQ(*(at - 2), "Rewarded ad full screen content opened.");
  EXPECT_EQ(*(at - 1), "Rewarded ad recorded an impression.");
  // Lets the rewarded ad pay and close before the interstitial is shown.
  Seconds(2);
  m.ShowAdmobInterstitialAd();
  Frames(2);
  EXPECT_TRUE(engine.log().Contains("Interstitial Revenue: 0.0005 USD"));
}

// The later manager neither takes over `instance` nor is removed. Each asks for consent and makes
// four loads, hence 2 updates and 8 requests.
TEST_F(AdManagerTest, ASecondManagerStaysBesideTheFirstAndStartsOnItsOwn) {
  auto& first = StartedManager();
  auto& second = StartedManager();
  EXPECT_EQ(AdmobAdManager::instance.get(), &first);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(consent().updateCount(), 2);
  EXPECT_EQ(network().requests().size(), 8u);
  // The new scene builds nothing, so the two managers found afterwards must have survived the
  // change.
  engine.scenes().Register("Other", [] {});
  engine.RequestSceneLoad("Other");
  Frames(1);
  EXPECT_EQ(AdmobAdManager::instance.get(), &first);
  EXPECT_EQ(engine.FindObjectsOfType<AdmobAdManager>().size(), 2u);
}

TEST(AdmobClock, RealtimeSinceStartupCountsFromTheLatestConstruction) {
  // `wallClock` is static and shared by all managers, so the test must put the earlier one back.
  auto saved = AdmobAdManager::wallClock;
  // The starting time is arbitrary; just the differences from it count.
  auto now = std::chrono::system_clock::time_point(std::chrono::hours(1000));
  AdmobAdManager::wallClock = [&] { return now; };
  {
    AdmobAdManager first;
    now += std::chrono::milliseconds(2500);
    EXPECT_FLOAT_EQ(AdmobAdManager::realtimeSinceStartup(), 2.5f);
    // Constructing a manager moves the shared starting point. Half a second later the clock reads
    // 0.5, not the 3.0 counted from the first.
    AdmobAdManager second;
    now += std::chrono::milliseconds(500);
    EXPECT_FLOAT_EQ(AdmobAdManager::realtimeSinceStartup(), 0.5f);
  }
  // The clock set above refers to the local `now`, which must not be read after this test ends.
  AdmobAdManager::wallClock = saved;
}

TEST_F(AdManagerTest, RemoteValuesReadTheirListsAndRefuseIndexesOutside) {
  auto& m = MakeManager([](AdmobAdManager& a) {
    // The getters return the second member of an entry; the third differs from it, so a mix-up
    // would show.
    a._BoleanValues = {{"a", true, false}};
    a._FloatValues = {{"f", 1.5f, 0}};
    a._StringValues = {{"s", "x", "y"}};
  });
  EXPECT_TRUE(m.getRemoteValueBool(0));
  EXPECT_EQ(m.getRemoteValueFloat(0), 1.5f);
  EXPECT_EQ(m.getRemoteValueString(0), "x");
  // An index past the end or below zero gives false or an empty string and logs one error. The two
  // calls make the count of 2, and no frame has run to add others.
  EXPECT_FALSE(m.getRemoteValueBool(1));
  EXPECT_EQ(m.getRemoteValueString(-1), "");
  EXPECT_EQ(ErrorCount(), 2u);
}

}  // namespace
}  // namespace adstest
