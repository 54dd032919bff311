// The connectivity guard: freezing and restoring the game clock as the network goes and
// comes back, the retry, scene loads, copies and the Wi-Fi settings button.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/device_services.h"
#include "game/screens/internet_checking.h"

namespace {

using engine::NetworkReachability;
using engine::Time;
using game::InternetChecking;

// The tests count time in this frame length: 5 frames are 0.1 s, 50 frames are 1 s.
constexpr float kDt = 0.02f;

// An engine whose first scene holds one guard and its panel. The constructor loads the scene but
// steps no frame, so a test decides what the guard's first check finds.
struct Guarded {
  engine::Engine engine;
  engine::GameObject* panel = nullptr;
  InternetChecking* guard = nullptr;

  Guarded() {
    engine.log().SetSink({});
    Online(true);
    engine.scenes().Register("First", [this] { Build(); });
    // An empty scene: a guard found after loading it can only be the one carried over from
    // "First".
    engine.scenes().Register("Next", {});
    engine.LoadSceneNow("First");
  }
  void Build() {
    auto& go = engine.CreateGameObject("InternetChecking");
    auto& p = engine.CreateGameObject("InternetPanel", &go.transform());
    p.SetActive(false);
    auto& g = go.AddComponent<InternetChecking>();
    g.InternetPanel = &p;
    // Build runs again when a test goes back to "First". The pointers stay on the first guard and
    // panel, so shown() never reads a copy's panel.
    if (!guard) {
      guard = &g;
      panel = &p;
    }
  }
  void Online(bool up) {
    engine::DeviceServices::Of(engine).forcedReachability =
        up ? NetworkReachability::ReachableViaCarrierDataNetwork
           : NetworkReachability::NotReachable;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
  bool shown() const { return panel->activeSelf(); }
};

// The scale is 0.5 and not 1, so a guard that wrote the normal speed on each reachable check would
// be caught.
TEST(InternetChecking, AReachableNetworkNeverTouchesThePanelOrTheClock) {
  Guarded g;
  Time::SetTimeScale(0.5f);
  g.Step(10);
  EXPECT_FALSE(g.shown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

// The network goes away while the clock runs at `scale`, then comes back.
class FreezeTest : public ::testing::TestWithParam<float> {};

// The scale is read back as well as the panel, because at a scale of 0 the clock looks the same
// before, during and after the freeze.
TEST_P(FreezeTest, FreezesAndRestoresTheScaleItReplaced) {
  const float scale = GetParam();
  Guarded g;
  g.Step();
  Time::SetTimeScale(scale);
  g.Online(false);
  g.Step();
  EXPECT_TRUE(g.shown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // Read after the frame that froze the clock; the next 30 frames, 0.6 s of real time, must not
  // move it at all.
  double frozenAt = g.engine.clock().time;
  g.Step(30);
  EXPECT_TRUE(g.shown());
  EXPECT_DOUBLE_EQ(g.engine.clock().time, frozenAt);
  g.Online(true);
  g.Step();
  EXPECT_FALSE(g.shown());
  EXPECT_FLOAT_EQ(Time::timeScale(), scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, FreezeTest, ::testing::Values(1.0f, 0.5f, 0.0f, 2.0f));

// Built by hand, since Guarded starts with a network. No check has passed online here, so the
// scale to restore is the one the clock started with, 1.
TEST(InternetChecking, OfflineAtItsFirstFrameShowsThePanelAtOnce) {
  engine::Engine engine;
  engine.log().SetSink({});
  engine::DeviceServices::Of(engine).forcedReachability = NetworkReachability::NotReachable;
  auto& go = engine.CreateGameObject("InternetChecking");
  auto& panel = engine.CreateGameObject("InternetPanel", &go.transform());
  panel.SetActive(false);
  go.AddComponent<InternetChecking>().InternetPanel = &panel;
  engine.Step(kDt);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // With the forced value cleared, the answer has to come from the probe, so this return to the
  // network covers the other source of reachability.
  engine::DeviceServices::Of(engine).forcedReachability.reset();
  engine::DeviceServices::Of(engine).reachabilityProbe = [] {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  };
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// The guard freezes on the change to offline, not on every offline check, and what it restores is
// the 0.5 saved at that change, not the 1 written later.
TEST(InternetChecking, AScaleSetBehindThePanelRunsUntilTheNetworkReturnsToTheSavedOne) {
  Guarded g;
  Time::SetTimeScale(0.5f);
  g.Online(false);
  g.Step();
  Time::SetTimeScale(1);  // another screen's own write
  g.Step(5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);  // not frozen again while the state holds
  EXPECT_TRUE(g.shown());
  g.Online(true);
  g.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST(InternetChecking, RetryWhileOfflineRunsAboutOneFrameThenFreezesAgain) {
  Guarded g;
  Time::SetTimeScale(0.5f);
  g.Online(false);
  g.Step();
  // The retry puts the saved scale back without waiting for a frame and leaves the panel up.
  g.guard->RetryConnection();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);  // at once
  double before = g.engine.clock().time;
  g.Step();  // the retry's flag clears at the end of this frame
  // One frame at half speed: 0.5 * 0.02 = 0.01 s of game time.
  EXPECT_NEAR(g.engine.clock().time - before, 0.5 * kDt, 1e-6);
  EXPECT_TRUE(g.shown());
  g.Step();  // the next check freezes again, saving the restored scale
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(g.shown());
  g.Step(5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  g.Online(true);
  g.Step();
  EXPECT_FALSE(g.shown());
  // Still 0.5 after two freezes: the second one saved the scale the retry had restored, not the 0
  // of the first.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

// At the last check the panel is up although the retry has cleared the flag, so hiding it cannot
// depend on that flag alone.
TEST(InternetChecking, ANetworkBackBetweenARetryAndTheNextCheckHidesThePanel) {
  Guarded g;
  Time::SetTimeScale(0.5f);
  g.Online(false);
  g.Step();
  g.guard->RetryConnection();
  g.Step();  // still offline at this check; the retry clears the flag at the frame's end
  g.Online(true);
  g.Step();
  EXPECT_FALSE(g.shown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  // And the guard goes on as before.
  g.Online(false);
  g.Step();
  EXPECT_TRUE(g.shown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  g.Online(true);
  g.Step();
  EXPECT_FALSE(g.shown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST(InternetChecking, GameWaitsHoldWhileRealTimeWaitsGoOn) {
  Guarded g;
  struct Waiter : engine::Component {
    bool game = false, real = false;
    engine::Routine Game() {
      co_await engine::WaitForSeconds(0.5);
      game = true;
    }
    engine::Routine Real() {
      co_await engine::WaitForSecondsRealtime(0.5);
      real = true;
    }
  };
  auto& waiter = g.engine.CreateGameObject("Waiter").AddComponent<Waiter>();
  waiter.StartCoroutine(waiter.Game());
  waiter.StartCoroutine(waiter.Real());
  g.Step(5);  // 0.1 s of both
  g.Online(false);
  // The real wait has now had 55 frames, 1.1 s, while the game wait is held partway through its
  // 0.5 s.
  g.Step(50);  // 1 s frozen
  EXPECT_TRUE(waiter.real);
  EXPECT_FALSE(waiter.game);
  g.Online(true);
  // The game wait needs 25 running frames. With these 19 it has had 24, which is 0.48 s, and the
  // single frame after them completes it.
  g.Step(19);
  EXPECT_FALSE(waiter.game);
  g.Step(1);
  EXPECT_TRUE(waiter.game);
}

TEST(InternetChecking, TheGuardAndItsStateCarryOverASceneLoadAndACopyTakesNoPart) {
  Guarded g;
  g.Online(false);
  g.Step();
  g.engine.RequestSceneLoad("Next");
  // A requested load happens inside a later step, so a few frames are run before looking at the
  // result.
  g.Step(3);
  ASSERT_TRUE(InternetChecking::instance);
  EXPECT_EQ(InternetChecking::instance.get(), g.guard);
  EXPECT_TRUE(g.shown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);

  // Back to the scene that holds the guard: its copy goes, with its own panel never shown.
  g.engine.RequestSceneLoad("First");
  g.Step(3);
  EXPECT_EQ(g.engine.FindObjectsOfType<InternetChecking>().size(), 1u);
  EXPECT_EQ(InternetChecking::instance.get(), g.guard);
  g.Online(true);
  g.Step();
  EXPECT_FALSE(g.shown());
  // The copy was built while the clock stood at 0, so getting 1 back also shows that it did not
  // save that 0 over the first guard's scale.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST(InternetChecking, TheWifiButtonsBridgeFailureIsOneInfoLineAndNothingElse) {
  Guarded g;
  g.Online(false);
  g.Step();
  g.guard->TurnOnData();
  g.Step();
  // The log is counted from the engine's start, so set-up, the freeze and the frame after the tap
  // must add no line either. The assert keeps the index below from reading an empty list.
  ASSERT_EQ(g.engine.log().lines().size(), 1u);
  const auto& line = g.engine.log().lines()[0];
  EXPECT_EQ(line.level, engine::LogLevel::Info);
  EXPECT_EQ(line.text,
            "Error opening Wi-Fi settings: the Android Java bridge is not available on this "
            "platform (class org.handline.engine.PlayerActivity)");
  EXPECT_TRUE(g.shown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

}  // namespace
