// The first scene's loading bar towards "Splash", and the splash: its resting state, its
// event once per load, its start trigger (bar, ad, menu) and its immediate scene change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "front_end_fixture.h"
#include "game/ads/admob_ad_manager.h"
#include "game/ads/ads_manager.h"
#include "game/screens/ad_calling_scene.h"
#include "game/screens/splash.h"

namespace {

using front_test::FrontEnd;

class StartScene : public FrontEnd {
 protected:
  // The bar's fill after each frame until "Splash" is the scene (at most `limit` frames).
  std::vector<float> FillsUntilSplash(float loadTime, float dt, int limit = 40) {
    RegisterGameScenes();
    Open(game::kStartScene);
    auto* screen = Get("AdCallingScene").GetComponent<game::AdCallingScene>();
    // Set before the first step, since the bar already fills on the start frame.
    screen->loadTime = loadTime;
    std::vector<float> fills;
    // The limit ends the loop if the scene never changes, and the fills then lack their closing
    // -1.
    for (int i = 0; i < limit && scene() == game::kStartScene; ++i) {
      engine.Step(dt);
      // Once the scene has changed the old bar is no longer read; -1 cannot be mistaken for a
      // fill.
      fills.push_back(scene() == game::kStartScene ? screen->fillBar->fillAmount : -1.0f);
    }
    return fills;
  }
};

TEST_F(StartScene, TheBarFillsOverLoadTimeAndSplashLoadsTheFrameAfterItIsFull) {
  // 1.5 s at 0.25 s a frame: full after 6 steps, the first on the start frame; the load on the
  // 7th (-1 marks the frame after which "Splash" runs).
  std::vector<float> fills = FillsUntilSplash(1.5f, 0.25f);
  EXPECT_THAT(fills, ::testing::ElementsAre(
                         ::testing::FloatEq(1 / 6.0f), ::testing::FloatEq(2 / 6.0f), 0.5f,
                         ::testing::FloatEq(4 / 6.0f), ::testing::FloatEq(5 / 6.0f), 1.0f, -1.0f));
  EXPECT_EQ(Count("Enter_in_Game"), 1);
  EXPECT_EQ(Count("Splash_Scene_Open"), 0) << "the splash has not had its first frame yet";
  Frames(1);
  EXPECT_EQ(events(), (std::vector<std::string>{"Enter_in_Game", "Splash_Scene_Open"}));
}

TEST_F(StartScene, ANoLoadTimeLoadsSplashOnTheStartFrame) {
  for (float loadTime : {0.0f, -1.0f}) {
    SCOPED_TRACE(loadTime);
    std::vector<float> fills = FillsUntilSplash(loadTime, 0.25f);
    // A single entry of -1: the one step that starts the scene also carries out the load.
    EXPECT_EQ(fills, std::vector<float>{-1.0f});
    EXPECT_EQ(Count("Enter_in_Game"), 1);
    // Cleared so that the second pass counts its own event alone.
    analytics->Clear();
  }
}

// Records, with each event, whether a scene load had already been asked for.
class LoadAwareAnalytics : public engine::RecordingAnalyticsService {
 public:
  explicit LoadAwareAnalytics(engine::Engine& engine) : engine_(engine) {}
  using RecordingAnalyticsService::LogEvent;
  // The using declaration above keeps the base's other LogEvent overloads visible, which this
  // override would otherwise hide. The base records the name, then this adds the answer for it; a
  // pending load of 0 or more counts as asked for.
  void LogEvent(std::string_view name) override {
    RecordingAnalyticsService::LogEvent(name);
    loadAsked.push_back(engine_.pendingSceneLoad() >= 0);
  }
  std::vector<bool> loadAsked;

 private:
  // Not owned: the engine has to outlive its use by the recorder.
  engine::Engine& engine_;
};

TEST_F(StartScene, WithNoLoadTimeTheLoadIsAskedForBeforeEnterInGameGoesOut) {
  RegisterGameScenes();
  // 1.5 is the counter-case: the bar has only begun, so no load is pending when the event goes
  // out.
  for (float loadTime : {0.0f, -1.0f, 1.5f}) {
    SCOPED_TRACE(loadTime);
    auto recorder = std::make_shared<LoadAwareAnalytics>(engine);
    engine.Subsystem<engine::Analytics>().SetService(recorder);
    Open(game::kStartScene);
    Get("AdCallingScene").GetComponent<game::AdCallingScene>()->loadTime = loadTime;
    Frames(1);
    ASSERT_EQ(recorder->names(), std::vector<std::string>{"Enter_in_Game"});
    EXPECT_EQ(recorder->loadAsked, std::vector<bool>{loadTime <= 0});
  }
}

TEST_F(StartScene, AStoppedClockHoldsTheBar) {
  RegisterGameScenes();
  Open(game::kStartScene);
  auto* screen = Get("AdCallingScene").GetComponent<game::AdCallingScene>();
  screen->loadTime = 1.0f;
  engine.Step(0.25f);
  engine::Time::SetTimeScale(0);
  // Steps still come, 100 of them, but the scaled time they add is zero, so the bar stays at the
  // 0.25 of its one running step.
  for (int i = 0; i < 100; ++i) engine.Step(0.25f);
  EXPECT_EQ(scene(), game::kStartScene);
  EXPECT_FLOAT_EQ(screen->fillBar->fillAmount, 0.25f);
  EXPECT_TRUE(Active("LoadingPanel"));
  engine::Time::SetTimeScale(1);
  // Three steps take the bar from 0.25 to 1, the fourth loads the splash.
  for (int i = 0; i < 4; ++i) engine.Step(0.25f);
  EXPECT_EQ(scene(), game::kSplashScene);
}

TEST_F(StartScene, ItMakesThePersistentServicesThatOutliveIt) {
  RegisterGameScenes();
  Open(game::kStartScene);
  // Long enough for the bar's own loadTime, which this test leaves alone. The managers are looked
  // at once the scene that made them has given way to the splash.
  Seconds(3.5);
  ASSERT_EQ(scene(), game::kSplashScene);
  EXPECT_TRUE(game::AdmobAdManager::instance);
  EXPECT_TRUE(game::AdsManager::instance);
}

class SplashScene : public FrontEnd {
 protected:
  game::Splash& Open() {
    RegisterGameScenes();
    FrontEnd::Open(game::kSplashScene);
    return *Get("Splash").GetComponent<game::Splash>();
  }
};

TEST_F(SplashScene, RestsOnItsFirstFrameAndSendsItsEventOncePerLoad) {
  auto& splash = Open();
  // Checked before the first frame, so that the fade seen after it must have been switched on by
  // that frame.
  EXPECT_FALSE(Active("FadeImage"));
  Frames(1);
  EXPECT_TRUE(Active("FadeImage"));
  EXPECT_FALSE(Active("LoadingPanel"));
  EXPECT_FLOAT_EQ(splash.fillBar->fillAmount, 0);
  // Without a tap the bar never starts, however long the splash is left alone.
  Seconds(30);
  EXPECT_EQ(scene(), game::kSplashScene);
  EXPECT_EQ(events(), std::vector<std::string>{"Splash_Scene_Open"});

  engine::SceneManager::LoadScene(game::kSplashScene);
  Frames(2);
  EXPECT_EQ(Count("Splash_Scene_Open"), 2);
}

TEST_F(SplashScene, PlayRunsTheBarAsksForAnAdAndLoadsTheMenuHalfASecondLater) {
  game::BuildPersistentServices(engine, content);
  auto& splash = Open();
  splash.loadTime = 1.0f;
  Seconds(0.5);  // the manager starts and loads its interstitial
  auto& network = engine.Subsystem<engine::ads::TestAdNetwork>();
  ASSERT_EQ(network.showCount(), 0);
  ASSERT_TRUE(Tap("PlayButton"));
  EXPECT_FALSE(Active("PlayButton")) << "one run of the bar";
  EXPECT_TRUE(Active("LoadingPanel"));
  Frames(51);  // 0.02 s steps add up to 1 s in the 51st
  EXPECT_FLOAT_EQ(splash.fillBar->fillAmount, 1);
  // The load is due 0.5 s after the bar is full, so the two checks at 0.4 s and 0.6 s sit on
  // either side of it.
  Seconds(0.4);
  EXPECT_EQ(scene(), game::kSplashScene);
  EXPECT_EQ(network.showCount(), 1) << "the full-screen ad, asked for when the bar was full";
  Seconds(0.2);
  EXPECT_EQ(scene(), game::kMainMenuScene);
}

TEST_F(SplashScene, WithoutAnAdManagerTheSplashStillMovesOn) {
  auto& splash = Open();
  splash.loadTime = 0.5f;
  Frames(1);
  ASSERT_TRUE(Tap("PlayButton"));
  // Half a second of bar and half a second of delay make 1 s, with 0.1 s to spare.
  Seconds(1.1);
  EXPECT_TRUE(Logged("Splash: no ad manager; loading MainMenu without an ad"));
  EXPECT_EQ(scene(), game::kMainMenuScene);
}

TEST_F(SplashScene, SceneChangeLoadsAtOnceEvenWhileTheBarFillsAndQuitEndsTheRun) {
  Open();
  Frames(1);
  ASSERT_TRUE(Tap("PlayButton"));
  Frames(1);
  ASSERT_TRUE(Tap("LevelsButton"));  // bound to SceneChange("LevelSelection")
  Frames(1);
  EXPECT_EQ(scene(), game::kLevelSelectionScene);

  // The scene has changed, so the splash is opened again for its quit button.
  Open();
  Frames(1);
  ASSERT_TRUE(Tap("QuitButton"));
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
