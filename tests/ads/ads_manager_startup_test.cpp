// The second ad manager's creation, low-memory gate, SDK start with its id replacement and
// scheduled first loads, and its consent flow.
#include <cmath>

#include "engine/core/time.h"
#include "game/ads/ump_manager.h"
#include "tests/ads/ads_manager_fixture.h"

namespace adstest {
namespace {

using engine::ads::ConsentAnswer;
using engine::ads::ConsentSettings;
using game::AdsManager;

// One load request as Record saw it. The id is held as a string of its own, and the time is only
// as fine as a frame, since requests are picked up after each step.
struct TimedRequest {
  AdKind kind;
  std::string id;
  double at;  // seconds after the start of the recording
};

// Records load requests against game time and adds the consent flow's component to the fixture's
// engine. Tests that need other device or consent settings per case build an engine of their own
// instead.
class AdsStartupTest : public AdsManagerTest {
 protected:
  // Runs `seconds` in frames of 0.05 s and notes when each new load request went out.
  std::vector<TimedRequest> Record(double seconds) {
    std::vector<TimedRequest> out;
    // Starting at the present count leaves out requests made before the recording, so the times
    // count from this call.
    size_t seen = network().requests().size();
    const float dt = 0.05f;
    // Rounding matters: 0.05f is slightly more than 0.05, so 7 / dt comes out just under 140 and
    // plain truncation would run 139 frames.
    for (int f = 1; f <= static_cast<int>(std::lround(seconds / dt)); ++f) {
      engine.Step(dt);
      const auto& all = network().requests();
      // Requests that went out during frame f get the time at that frame's end, so two in the same
      // frame share a time. For example, frame 11 gives 0.55.
      for (; seen < all.size(); ++seen) out.push_back({all[seen].kind, all[seen].adUnitId, f * dt});
    }
    return out;
  }
  void AddUmpManager() {
    engine::Engine::BuildScope build(engine);
    engine.CreateGameObject("UmpManager").AddComponent<game::UmpManager>();
  }
};

// The gate compares with "less than": 19999 is refused and 20000 passes. With the switch off the
// amount of memory does not matter, so even 512 starts.
TEST_F(AdsStartupTest, TheLowMemoryGateClosesBelow20000MegabytesOnlyWithItsSwitchOn) {
  struct Case {
    int memory;
    bool switchOn;
    bool starts;
  } cases[] = {{19999, true, false},
               {20000, true, true},
               {64000, true, true},
               {512, false, true},
               {19999, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.memory) + (c.switchOn ? " switch on" : " switch off"));
    engine::Engine e;
    e.log().SetSink({});
    auto& net = e.Subsystem<engine::ads::TestAdNetwork>();
    net.SetSettings(InstantAds());
    // Must be set before the manager is created, because deviceRam is already expected to hold it
    // before InitializeAdmob is called.
    engine::DeviceServices::Of(e).forcedSystemMemoryMB = c.memory;
    AdsManager* m;
    {
      engine::Engine::BuildScope build(e);
      m = &e.CreateGameObject("AdsManager").AddComponent<AdsManager>();
      m->StopShowingAdsOnLowEndDevices = c.switchOn;
      m->admobInterstitialIds = {""};
    }
    EXPECT_EQ(m->minRamSize, 20000);
    EXPECT_EQ(m->deviceRam, static_cast<float>(c.memory));
    m->InitializeAdmob();
    m->showAdmobAdpativeBannerBottom();
    // 400 frames of 0.02 s make 8 s, which is past the last scheduled load at about 6 s, so the
    // request count below is final.
    for (int i = 0; i < 400; ++i) e.Step(0.02f);
    EXPECT_EQ(net.initialized(), c.starts);
    EXPECT_EQ(net.requests().size(),
              c.starts ? 4u : 0u);  // slot 0, rewarded, rewarded int., banner
    EXPECT_EQ(static_cast<bool>(m->bannerViewFullAdaptiveBottom), c.starts);
    EXPECT_EQ(m->admobInterstitialIds[0] == AdsManager::kSampleInterstitialId, c.starts)
        << "a closed gate leaves the ids alone";
    EXPECT_EQ(m->CheckIfAdmobRewardedVideoIsReady(), c.starts);
    // Hides work whatever the gate says.
    m->bannerViewBottomShowing = true;
    // The flag is raised by hand because this test never asks for that banner; the hide has to
    // clear it behind a closed gate too.
    m->hideAdmobBottomBanner();
    EXPECT_FALSE(m->bannerViewBottomShowing);
  }
}

TEST_F(AdsStartupTest, MissingIdsAreReplacedBySampleIds) {
  auto& m = MakeManager([](AdsManager& a) {
    a.admobBannerIds = {"", ""};
    a.admobInterstitialIds = {"", "configured", std::nullopt};
    a.admobRewardedVideoID = "video";
  });
  m.InitializeAdmob();
  // Only the first banner slot is filled in; the second entry stays as it was given. The
  // interstitial list differs: each missing slot gets the sample id, here 0 and 2, and the
  // configured one between them is kept.
  EXPECT_EQ(m.admobBannerIds,
            (std::vector<std::optional<std::string>>{AdsManager::kSampleBannerId, ""}));
  EXPECT_EQ(m.admobInterstitialIds, (std::vector<std::optional<std::string>>{
                                        AdsManager::kSampleInterstitialId, "configured",
                                        AdsManager::kSampleInterstitialId}));
  EXPECT_EQ(m.admobRewardedInterstitialID, AdsManager::kSampleRewardedInterstitialId);
  EXPECT_EQ(m.admobRewardedVideoID, "video");
  EXPECT_EQ(m.appOpenAdID, AdsManager::kFallbackAppOpenId);

  // A null first banner entry is left null, unlike a null interstitial entry. No frame is stepped
  // in this test, so the second manager, which would go at the end of its frame, can still be
  // called.
  auto& empty = MakeManager([](AdsManager& a) { a.admobBannerIds = {std::nullopt}; });
  empty.InitializeAdmob();
  EXPECT_EQ(empty.admobBannerIds, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_TRUE(empty.admobInterstitialIds.empty()) << "the list is not lengthened";
}

TEST_F(AdsStartupTest, TheFirstLoadsGoOutOnTheirSchedule) {
  auto& m = MakeManager([](AdsManager& a) {
    a.admobInterstitialIds = {"i0", "i1", "i2", "i3", "i4"};
    a.showAppOpenAd = true;
  });
  m.InitializeAdmob();
  auto loads = Record(7);
  std::vector<std::pair<std::string, double>> got;
  for (const auto& r : loads) got.push_back({r.id, r.at});
  // The SDK start completes in the first frame, at 0.05 s, and the rest count from there:
  // interstitial i goes out 0.5 * (i + 1) s later, so i2 is due at 0.05 + 1.5 = 1.55, and the
  // rewarded kinds follow at 5 and 6 s.
  const std::vector<std::pair<std::string, double>> want = {
      {AdsManager::kFallbackAppOpenId, 0.05},  // at once, in the SDK start's completion
      {"i0", 0.55},
      {"i1", 1.05},
      {"i2", 1.55},
      {"i3", 2.05},
      {"i4", 2.55},
      {AdsManager::kSampleRewardedId, 5.05},
      {AdsManager::kSampleRewardedInterstitialId, 6.05}};
  // Stops the test on a wrong count, since the loop indexes got by the length of want.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << i;
    // The tolerance is one 0.05 s frame plus a little for float rounding, while the order of the
    // ids must match exactly.
    EXPECT_NEAR(got[i].second, want[i].second, 0.051) << want[i].first;
  }
  EXPECT_TRUE(m.interstitialAd4 && m.videoAD && m.rewardedInterstitialAD && m.thisAppOpenAd);
  EXPECT_FALSE(network().raiseOnMainThread()) << "this manager never asks for the switch";
}

TEST_F(AdsStartupTest, WithTheAppOpenAdOffItsIdIsReplacedButNotLoaded) {
  auto& off = MakeManager();
  off.InitializeAdmob();
  auto loads = Record(7);
  EXPECT_EQ(off.appOpenAdID, AdsManager::kFallbackAppOpenId);
  for (const auto& r : loads) EXPECT_NE(r.kind, AdKind::AppOpen);
  EXPECT_EQ(loads.size(), 2u) << "no interstitial ids: only the two rewarded kinds";
}

TEST_F(AdsStartupTest, AFrozenGameClockHoldsTheConsentStartAndTheScheduledLoads) {
  MakeManager([](AdsManager& a) { a.admobInterstitialIds = {"i0"}; });
  AddUmpManager();
  // Frozen before the first frame, so none of the consent delay has passed when the clock starts
  // again. After that, 0.3 s is enough for the 0.25 s wait.
  engine::Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_EQ(consent().updateCount(), 0);
  engine::Time::SetTimeScale(1);
  Seconds(0.3);
  EXPECT_EQ(consent().updateCount(), 1);
  EXPECT_FALSE(consent().lastParameters()->TagForUnderAgeOfConsent);
  Frames(2);
  ASSERT_TRUE(network().initialized());
  // Frozen again right after the SDK start, before the first interstitial is due 0.5 s later. The
  // 3 s of frames must not count towards that wait; the 0.6 s afterwards cover it.
  engine::Time::SetTimeScale(0);
  Seconds(3);
  EXPECT_EQ(Requests(AdKind::Interstitial), 0);
  engine::Time::SetTimeScale(1);
  Seconds(0.6);
  EXPECT_EQ(Requests(AdKind::Interstitial), 1);
}

TEST_F(AdsStartupTest, TheConsentFlowStartsTheManagerOnlyWhenAdsMayBeRequested) {
  struct Case {
    const char* name;
    ConsentSettings consent;
    bool withManager;
    bool starts;
    // The exact error lines expected in the log. A refusal and an absent manager stop the start
    // without logging an error.
    std::vector<std::string> errors;
  } cases[] = {
      {"not required", {false, ConsentAnswer::Accept, "", ""}, true, true, {}},
      {"form accepted", {true, ConsentAnswer::Accept, "", ""}, true, true, {}},
      {"form refused", {true, ConsentAnswer::Refuse, "", ""}, true, false, {}},
      {"update error",
       {true, ConsentAnswer::Accept, "No consent info.", ""},
       true,
       false,
       {"No consent info."}},
      {"form error", {true, ConsentAnswer::Accept, "", "No form."}, true, false, {"No form."}},
      {"no manager", {false, ConsentAnswer::Accept, "", ""}, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so that neither an initialized network nor logged errors carry
    // over to the next.
    engine::Engine e;
    e.log().SetSink({});
    auto& net = e.Subsystem<engine::ads::TestAdNetwork>();
    net.SetSettings(InstantAds());
    e.Subsystem<engine::consent::ConsentService>().SetSettings(c.consent);
    {
      engine::Engine::BuildScope build(e);
      if (c.withManager) e.CreateGameObject("AdsManager").AddComponent<AdsManager>();
      e.CreateGameObject("UmpManager").AddComponent<game::UmpManager>();
    }
    // Ten frames are 0.2 s, just short of the 0.25 s delay; the next ten bring it to 0.4 s.
    for (int i = 0; i < 10; ++i) e.Step(0.02f);
    EXPECT_FALSE(net.initialized()) << "not before 0.25 s";
    for (int i = 0; i < 10; ++i) e.Step(0.02f);
    EXPECT_EQ(net.initialized(), c.starts);
    std::vector<std::string> errors;
    for (const auto& l : e.log().lines())
      if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
    EXPECT_EQ(errors, c.errors);
  }
}

TEST_F(AdsStartupTest, ALaterManagerGoesAtTheEndOfItsFrameAndTheFirstStays) {
  auto& first = MakeManager();
  auto& second = MakeManager();
  EXPECT_EQ(AdsManager::instance.get(), &first);
  // Taken while the second manager still exists. The Ref turns false once the object is gone,
  // whereas the plain reference must not be used after the next frame.
  engine::Ref<AdsManager> later(&second);
  Frames(1);
  EXPECT_FALSE(later);
  EXPECT_EQ(AdsManager::instance.get(), &first);
  EXPECT_EQ(first.minRamSize, 20000);
}

}  // namespace
}  // namespace adstest
