/*
 * Drives the level controller through whole headless scenes and checks what it leaves behind:
 * active objects, labels, the current clip, stored values and analytics events. A test makes a
 * LevelScene, whose constructor clears the selected level and PlayerPrefs, sets its own starting
 * values, calls Open and runs one frame so that the level spawns. It then calls an ending or a
 * navigation method and runs more frames to let timed work finish. The order matters: gm() needs
 * Open, and currentLevel needs the first frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "level_scene.h"

namespace {

using engine::PlayerPrefs;
using level_test::kDt;
using level_test::LevelScene;
using level_test::SceneOptions;
using level_test::With;
using Strings = std::vector<std::string>;

// Matches whole strings only. It serves where the list holds other events too; comparing with a
// Strings value would also check their count and order.
bool Contains(const Strings& list, const std::string& s) {
  for (const auto& x : list)
    if (x == s) return true;
  return false;
}

// ---------------------------------------------------------------- spawn

struct SpawnCase {
  std::string label;
  int selected;
  // One more than the selected index, even outside the list: 3 shows "Level :4" and -1 shows
  // "Level :0", though both play entry 0.
  std::string shownLabel;
  std::string spawned;
  int entry;  // the entry whose sound plays
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type. Failure messages then show the label instead of raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) {
  *os << c.label;
}

class SpawnTest : public ::testing::TestWithParam<SpawnCase> {};

// Looks at the scene on both sides of the first frame. After Open the label is already set, but
// there is no level and no event yet, so nothing may use currentLevel until a frame has run.
TEST_P(SpawnTest, SpawnsAtTheEndOfTheFirstFrameUnderTheLevelParent) {
  const SpawnCase& c = GetParam();
  LevelScene scene;
  game::LevelSelection::LevelNo = c.selected;
  scene.Open();

  EXPECT_EQ(scene.levelLabel->text, c.shownLabel);
  EXPECT_FALSE(scene.gm().currentLevel) << "the spawn waits for the end of the first frame";
  EXPECT_TRUE(scene.events().empty());

  scene.Run(1);
  game::GameManager& gm = scene.gm();
  ASSERT_TRUE(gm.currentLevel);
  EXPECT_EQ(gm.currentLevel->name(), c.spawned);
  EXPECT_EQ(gm.currentLevelIndex, c.selected);
  EXPECT_EQ(scene.events(), Strings{"Level_Num_" + std::to_string(c.selected) + "_Playing"});
  EXPECT_EQ(gm.currentLevel->transform().parent(), &scene.levelParent->transform());
  // The parent stands at y -0.5 and the template root has scale 2, so these two values hold only
  // if the spawn places the level relative to its parent and resets the scale.
  EXPECT_EQ(gm.currentLevel->transform().localPosition(), engine::Vector3::zero());
  EXPECT_EQ(gm.currentLevel->transform().localScale(), engine::Vector3::one());
  // Children follow the template's build order: 0 playing, 1 won, 2 failed. Only the playing state
  // is active at the start.
  EXPECT_TRUE(scene.LevelChild(0).activeSelf());
  EXPECT_FALSE(scene.LevelChild(1).activeSelf());
  EXPECT_FALSE(scene.LevelChild(2).activeSelf());
  EXPECT_FALSE(gm.IsLevelEnded());
  EXPECT_EQ(scene.audio->clip, scene.GameplayClip(c.entry));
  EXPECT_TRUE(scene.audio->loop);
  EXPECT_TRUE(scene.audio->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnTest,
    ::testing::Values(SpawnCase{"Selected", 2, "Level :3", "Level2", 2},
                      SpawnCase{"First", 0, "Level :1", "Level0", 0},
                      SpawnCase{"PastTheEndPlaysTheFirst", 3, "Level :4", "Level0", 0},
                      SpawnCase{"NegativePlaysTheFirst", -1, "Level :0", "Level0", 0}),
    [](const ::testing::TestParamInfo<SpawnCase>& p) { return p.param.label; });

TEST(SpawnHint, LevelWithHintShowsItAndHidesTheButton) {
  struct Case {
    bool isHint;
  } cases[] = {{true}, {false}};
  // The button is built active, so the true case shows the spawn hiding it and the false case
  // shows that it stays.
  for (const Case& c : cases) {
    LevelScene scene(With([&](SceneOptions& o) {
      o.levelCount = 1;
      o.hints = {c.isHint};
    }));
    scene.Open();
    scene.Run(1);
    EXPECT_EQ(scene.Hint().activeSelf(), c.isHint);
    EXPECT_EQ(scene.hintButton->activeSelf(), !c.isHint);
  }
}

// The blocks differ in how far the spawn gets. With no entries there is no level at all, while a
// level without its hint object is still spawned and the log tells of the gap.
TEST(SpawnErrors, EmptyListOrMissingHintObjectIsReportedNotFatal) {
  {
    LevelScene scene(With([](SceneOptions& o) { o.levelCount = 0; }));
    scene.Open();
    scene.Run(2);
    EXPECT_FALSE(scene.gm().currentLevel);
    EXPECT_TRUE(scene.Logged("the level list is empty"));
  }
  {
    LevelScene scene(With([](SceneOptions& o) {
      o.levelCount = 1;
      o.shape.hintObject = false;
    }));
    scene.Open();
    scene.Run(1);
    EXPECT_TRUE(scene.gm().currentLevel);
    EXPECT_TRUE(scene.Logged("has no hint object"));
  }
}

// The hand is child 3 because the default shape adds it after the playing, won and failed objects.
TEST(SpawnHand, FindsTheSpawnedLevelsHandController) {
  LevelScene scene(With([](SceneOptions& o) { o.shape.hand = true; }));
  scene.Open();
  scene.Run(1);
  ASSERT_TRUE(scene.gm().dragHand2D);
  EXPECT_EQ(&scene.gm().dragHand2D->gameObject(), &scene.LevelChild(3));
}

// Both controllers are wired alike, and scene.controller is the first one made. Had the second
// also spawned a level, the list would hold two playing events, which the exact comparison rules
// out.
TEST(Registration, SecondControllerRemovesItselfAndSendsNothing) {
  LevelScene scene(With([](SceneOptions& o) { o.secondController = true; }));
  scene.Open();
  scene.Run(2);
  EXPECT_EQ(game::GameManager::Instance, scene.controller);
  EXPECT_EQ(scene.engine.FindObjectsOfType<game::GameManager>().size(), 1u);
  EXPECT_EQ(scene.events(), Strings{"Level_Num_0_Playing"});
}

// The testing index replaces the selection itself, not just the spawned level: LevelNo goes from 1
// to 5, and the label, the event name and the entry all agree with it.
TEST(TestingMode, PlaysTheTestingIndexWhateverWasSelected) {
  LevelScene scene(With([](SceneOptions& o) {
    o.levelCount = 6;
    o.testing = true;
    o.testingIndex = 5;
  }));
  game::LevelSelection::LevelNo = 1;
  scene.Open();
  scene.Run(1);
  EXPECT_EQ(game::LevelSelection::LevelNo, 5);
  EXPECT_EQ(scene.gm().currentLevelIndex, 5);
  EXPECT_EQ(scene.gm().currentLevel->name(), "Level5");
  EXPECT_EQ(scene.levelLabel->text, "Level :6");
  EXPECT_EQ(scene.events(), Strings{"Level_Num_5_Playing"});
}

// ---------------------------------------------------------------- endings

enum class End { Win, Fail };

struct EndingsCase {
  std::string label;
  End first, second;
  Strings events;  // after the playing event
};
void PrintTo(const EndingsCase& c, std::ostream* os) {
  *os << c.label;
}

class EndingsTest : public ::testing::TestWithParam<EndingsCase> {};

// Makes both calls before another frame runs, so the second ending has to be blocked as soon as
// the first call returns. Thirty frames, or 0.5 s, then give late effects time to show.
TEST_P(EndingsTest, OnlyTheFirstEndingActs) {
  const EndingsCase& c = GetParam();
  LevelScene scene;
  game::LevelSelection::LevelNo = 1;
  scene.Open();
  scene.Run(1);
  // Drops the playing event, so the comparison below sees ending events only.
  scene.analytics->Clear();
  auto call = [&](End e) { e == End::Win ? scene.gm().LevelWin() : scene.gm().LevelFail(); };
  call(c.first);
  call(c.second);
  scene.Run(30);

  EXPECT_TRUE(scene.gm().IsLevelEnded());
  EXPECT_EQ(scene.events(), c.events);
  bool won = c.first == End::Win;
  EXPECT_FALSE(scene.LevelChild(0).activeSelf());
  EXPECT_EQ(scene.LevelChild(1).activeSelf(), won);
  EXPECT_EQ(scene.LevelChild(2).activeSelf(), !won);
  EXPECT_EQ(scene.completePanel->activeSelf(), won);
  EXPECT_EQ(scene.failPanel->activeSelf(), !won);
  EXPECT_FALSE(scene.ui->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Level1"), won ? 1 : 0);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelComplete1"), won ? 1 : 0);
  // A win pays the entry's 300 once; a second payment in the WinWin case would leave 600.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), won ? 300 : 0);
  // Both counters start absent, which reads as 0. If the second win counted too, it would find a
  // 1, take the ad break and set the counter back to 0.
  EXPECT_EQ(PlayerPrefs::GetInt("CompleteInterstitialAd"), won ? 1 : 0);
  EXPECT_EQ(PlayerPrefs::GetInt("FaildInterstitialAd"), won ? 0 : 1);
  EXPECT_EQ(scene.audio->clip, won ? scene.completeClips[1] : scene.failClips[1]);
  EXPECT_FALSE(scene.audio->loop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndingsTest,
    ::testing::Values(EndingsCase{"WinWin", End::Win, End::Win, {"Level_Num_1_Complete"}},
                      EndingsCase{"WinFail", End::Win, End::Fail, {"Level_Num_1_Complete"}},
                      EndingsCase{"FailWin", End::Fail, End::Win, {"Level_Num_1Fail"}},
                      EndingsCase{"FailFail", End::Fail, End::Fail, {"Level_Num_1Fail"}}),
    [](const ::testing::TestParamInfo<EndingsCase>& p) { return p.param.label; });

// The root holds only the playing object here, so there is no child 1 or 2 to look at. The ending
// still has to switch the playing state off and show the matching panel.
TEST(Endings, TemplateWithoutWonOrFailedStateStillEnds) {
  for (End e : {End::Win, End::Fail}) {
    LevelScene scene(With([](SceneOptions& o) {
      o.levelCount = 1;
      o.shape.wonState = false;
      o.shape.failedState = false;
    }));
    scene.Open();
    scene.Run(1);
    e == End::Win ? scene.gm().LevelWin() : scene.gm().LevelFail();
    scene.Run(1);
    EXPECT_FALSE(scene.LevelChild(0).activeSelf());
    EXPECT_EQ(scene.completePanel->activeSelf(), e == End::Win);
    EXPECT_EQ(scene.failPanel->activeSelf(), e == End::Fail);
  }
}

// Index 7 is past the three entries, so the data and the names part ways: reward 50 and the first
// complete clip come from entry 0, while the stored keys and the event name carry 7.
TEST(Endings, OutsideIndexTakesTheFirstEntryButKeepsItsOwnKeys) {
  LevelScene scene(With([](SceneOptions& o) { o.rewards = {50, 70, 90}; }));
  game::LevelSelection::LevelNo = 7;
  scene.Open();
  scene.Run(1);
  scene.gm().LevelWin();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 50);
  EXPECT_EQ(PlayerPrefs::GetInt("Level7"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelComplete7"), 1);
  EXPECT_EQ(scene.audio->clip, scene.completeClips[0]);
  EXPECT_TRUE(Contains(scene.events(), "Level_Num_7_Complete"));
}

// ---------------------------------------------------------------- the ad break

struct AdBreakCase {
  std::string label;
  End end;
  std::optional<int> winCounter, failCounter;  // stored before; nullopt: absent
  bool adBreak;
  // Both counters as read right after the ending call; an absent one reads as 0.
  int winAfter, failAfter;
};
void PrintTo(const AdBreakCase& c, std::ostream* os) {
  *os << c.label;
}

class AdBreakTest : public ::testing::TestWithParam<AdBreakCase> {};

// A win and a fail each have their own counter. A stored 1 takes the break and goes back to 0; the
// other values tried count up, stopping at the int limit, and the ending shows at once.
TEST_P(AdBreakTest, EverySecondEndingTakesTheBreak) {
  const AdBreakCase& c = GetParam();
  LevelScene scene;
  if (c.winCounter) PlayerPrefs::SetInt("CompleteInterstitialAd", *c.winCounter);
  if (c.failCounter) PlayerPrefs::SetInt("FaildInterstitialAd", *c.failCounter);
  game::LevelSelection::LevelNo = 2;
  scene.Open();
  scene.Run(1);
  scene.analytics->Clear();
  const bool win = c.end == End::Win;
  win ? scene.gm().LevelWin() : scene.gm().LevelFail();

  EXPECT_EQ(PlayerPrefs::GetInt("CompleteInterstitialAd"), c.winAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("FaildInterstitialAd"), c.failAfter);
  engine::GameObject& endState = scene.LevelChild(win ? 1 : 2);
  engine::GameObject& loading = win ? *scene.completeLoading : *scene.failLoading;
  const std::string ended = win ? "Level_Num_2_Complete" : "Level_Num_2Fail";
  // Without a break the end state is up before the call returns, as no frame is run in this
  // branch.
  if (!c.adBreak) {
    EXPECT_EQ(scene.events(), Strings{ended});
    EXPECT_TRUE(endState.activeSelf());
    EXPECT_FALSE(loading.activeSelf());
    return;
  }
  EXPECT_EQ(scene.events(), (Strings{ended, win ? "Interstitial_Play_On_Level2_Complete"
                                                : "Interstitial_Play_On_Level2Fail"}));
  EXPECT_TRUE(loading.activeSelf());
  EXPECT_EQ(scene.audio->clip, scene.loadingClip);
  EXPECT_TRUE(scene.audio->loop);
  // 3.0 s is 180 frames and the 0.1 s below is 6 more. The two stages are checked apart: the
  // loading panel is gone by 3.0 s, while the end state, and for a win the stored Level2, come
  // after that.
  scene.RunSeconds(3.0);
  EXPECT_FALSE(loading.activeSelf()) << "off once the ad is requested";
  EXPECT_FALSE(endState.activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Level2"), 0);
  scene.RunSeconds(0.1);
  EXPECT_TRUE(endState.activeSelf()) << "shown 3.1 s after the ending";
  EXPECT_EQ(PlayerPrefs::GetInt("Level2"), win ? 1 : 0);
  EXPECT_TRUE(scene.Logged("no ad manager"));
}

// The rows pin the boundary. A counter of 1 leads to a break, but 2 becomes 3 and -4 becomes -3
// without one, and 2147483647 stays because one more would overflow an int. In the last row a fail
// leaves the win counter at 1 and starts its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdBreakTest,
    ::testing::Values(
        AdBreakCase{"FirstWinNoBreak", End::Win, std::nullopt, std::nullopt, false, 1, 0},
        AdBreakCase{"SecondWinBreak", End::Win, 1, std::nullopt, true, 0, 0},
        AdBreakCase{"StoredTwoCountsUp", End::Win, 2, std::nullopt, false, 3, 0},
        AdBreakCase{"NegativeCountsUp", End::Win, -4, std::nullopt, false, -3, 0},
        AdBreakCase{"LargestStays", End::Win, 2147483647, std::nullopt, false, 2147483647, 0},
        AdBreakCase{"FirstFailNoBreak", End::Fail, std::nullopt, 0, false, 0, 1},
        AdBreakCase{"SecondFailBreak", End::Fail, std::nullopt, 1, true, 0, 0},
        AdBreakCase{"WinsAndFailsCountApart", End::Fail, 1, std::nullopt, false, 1, 1}),
    [](const ::testing::TestParamInfo<AdBreakCase>& p) { return p.param.label; });

TEST(AdBreak, ManagerObjectWithoutARegisteredInstanceCarriesOn) {
  LevelScene scene;
  PlayerPrefs::SetInt("CompleteInterstitialAd", 1);
  scene.Open();
  // A manager made by an earlier scene and gone since: its instance reads as absent.
  auto& ads = scene.engine.CreateGameObject("Ads").AddComponent<game::AdmobAdManager>();
  // The static reference is set first, then its object is destroyed and a frame run. The assert
  // makes sure the case is the wanted one: a reference that was set but now reads as empty.
  game::AdmobAdManager::instance = &ads;
  scene.engine.Destroy(ads.gameObject());
  scene.Run(1);
  ASSERT_FALSE(game::AdmobAdManager::instance);
  scene.gm().LevelWin();
  scene.RunSeconds(3.1);
  EXPECT_TRUE(scene.LevelChild(1).activeSelf());
}

// A live manager does not change the timing: the failed state is up after 3.1 s, as it is with no
// manager, and the "no ad manager" message stays out of the log.
TEST(AdBreak, LiveManagerIsAskedAndTheEndingFollowsAnyway) {
  LevelScene scene;
  PlayerPrefs::SetInt("FaildInterstitialAd", 1);
  scene.Open();
  auto& adsObject = scene.engine.CreateGameObject("Ads");
  scene.engine.DontDestroyOnLoad(adsObject);
  game::AdmobAdManager::instance = &adsObject.AddComponent<game::AdmobAdManager>();
  scene.Run(1);
  scene.gm().LevelFail();
  scene.RunSeconds(3.1);
  EXPECT_TRUE(scene.LevelChild(2).activeSelf());
  EXPECT_FALSE(scene.Logged("no ad manager"));
  // The reference is static and outlives this scene, so it is cleared to keep later tests from
  // starting with a manager set.
  game::AdmobAdManager::instance.reset();
}

TEST(AdBreak, WaitsOnGameTime) {
  LevelScene scene;
  PlayerPrefs::SetInt("CompleteInterstitialAd", 1);
  scene.Open();
  scene.Run(1);
  scene.gm().LevelWin();
  scene.engine.clock().timeScale = 0;
  // Five seconds of frames at scale 0 is longer than the whole 3.1 s break, yet the loading panel
  // stays. Only running game time moves the ending on.
  scene.RunSeconds(5.0);
  EXPECT_TRUE(scene.completeLoading->activeSelf());
  EXPECT_FALSE(scene.LevelChild(1).activeSelf());
  scene.engine.clock().timeScale = 1;
  scene.RunSeconds(3.1);
  EXPECT_TRUE(scene.LevelChild(1).activeSelf());
}

// ---------------------------------------------------------------- navigation

struct NextCase {
  std::string label;
  int selected;
  int next;
};
void PrintTo(const NextCase& c, std::ostream* os) {
  *os << c.label;
}

class NextLevelTest : public ::testing::TestWithParam<NextCase> {};

// NextLevel stores the index and asks for the scene again. The controller of the rebuilt scene
// then spawns the level and sends the playing event, which is why none is expected right after the
// call.
TEST_P(NextLevelTest, StoresTheNextIndexAndReloadsTheScene) {
  const NextCase& c = GetParam();
  LevelScene scene;
  game::LevelSelection::LevelNo = c.selected;
  scene.Open();
  scene.Run(1);
  scene.analytics->Clear();
  scene.gm().NextLevel();
  // The default of -99 tells an absent key from a stored 0, which is the right value in the
  // wrapping cases.
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", -99), c.next);
  EXPECT_EQ(game::LevelSelection::LevelNo, c.next);
  EXPECT_TRUE(scene.events().empty());
  // Two frames cover the reload and the spawn in the new scene. The build count is 2 because Open
  // made the first.
  scene.Run(2);
  EXPECT_EQ(scene.builds, 2);
  EXPECT_EQ(scene.engine.activeScene().name, "Vorba");
  EXPECT_EQ(scene.gm().currentLevel->name(), "Level" + std::to_string(c.next));
  EXPECT_EQ(scene.events(), Strings{"Level_Num_" + std::to_string(c.next) + "_Playing"});
}

// With three entries, 1 goes to 2, while 2 + 1 = 3 is the list size and so goes to 0. An index
// already outside, 5, also goes to 0 and not to 6.
INSTANTIATE_TEST_SUITE_P(Cases, NextLevelTest,
                         ::testing::Values(NextCase{"Middle", 1, 2}, NextCase{"LastWraps", 2, 0},
                                           NextCase{"PastTheEndWraps", 5, 0}),
                         [](const ::testing::TestParamInfo<NextCase>& p) { return p.param.label; });

struct LeaveCase {
  std::string label;
  // A pointer to member lets one test body cover all three methods, so they must keep the same
  // signature: no arguments and no result.
  void (game::GameManager::*operation)();
  std::string event;
  std::string scene;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.label;
}

class LeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveTest, SendsItsEventWithTheLevelIndexAndLoadsItsScene) {
  const LeaveCase& c = GetParam();
  LevelScene scene;
  game::LevelSelection::LevelNo = 2;
  scene.Open();
  scene.Run(1);
  scene.analytics->Clear();
  (scene.gm().*c.operation)();
  // Checked before another frame runs, so the event has to go out within the call and not with the
  // scene change.
  EXPECT_EQ(scene.events(), Strings{c.event});
  scene.Run(1);
  EXPECT_EQ(scene.engine.activeScene().name, c.scene);
  // Leaving keeps the selection, so a restarted scene plays the same level again.
  EXPECT_EQ(game::LevelSelection::LevelNo, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveTest,
    ::testing::Values(LeaveCase{"Restart", &game::GameManager::RestartLevel, "Restart_Level_2",
                                "Vorba"},
                      LeaveCase{"LevelSelection", &game::GameManager::LoadLevelSelection,
                                "Go_To_LevelSelection_From_Level_2", "LevelSelection"},
                      LeaveCase{"MainMenu", &game::GameManager::LoadMainMenu,
                                "Go_To_LMainMenu_From_Level_2", "MainMenu"}),
    [](const ::testing::TestParamInfo<LeaveCase>& p) { return p.param.label; });

TEST(Events, NameCarriesTheSelectedIndexWhenSent) {
  // The index in the names is read when each event goes out, not at creation.
  LevelScene scene;
  game::LevelSelection::LevelNo = 1;
  scene.Open();
  scene.Run(1);
  game::LevelSelection::LevelNo = 4;
  scene.gm().LevelFail();
  EXPECT_EQ(scene.events(), (Strings{"Level_Num_1_Playing", "Level_Num_4Fail"}));
}

// ---------------------------------------------------------------- sound

struct MuteCase {
  std::optional<int> stored;
  bool muted;
};
void PrintTo(const MuteCase& c, std::ostream* os) {
  *os << (c.stored ? std::to_string(*c.stored) : std::string("absent"));
}

class MuteTest : public ::testing::TestWithParam<MuteCase> {};

TEST_P(MuteTest, EverySoundFollowsMusicMuted) {
  const MuteCase& c = GetParam();
  LevelScene scene;
  if (c.stored) PlayerPrefs::SetInt("MusicMuted", *c.stored);
  scene.Open();
  scene.Run(1);
  EXPECT_EQ(scene.audio->mute, c.muted) << "gameplay";
  // The flag is set again after each play, so a change in between is picked up.
  scene.audio->mute = !c.muted;
  // The counters were cleared, so this first win takes no ad break. The complete clip starts
  // within the call, and its mute flag can be read without running a frame.
  scene.gm().LevelWin();
  EXPECT_EQ(scene.audio->clip, scene.completeClips[0]);
  EXPECT_EQ(scene.audio->mute, c.muted) << "complete";
}

// Only a stored 1 mutes; absent, 0 and 2 all leave the sound on. With no name generator given,
// GoogleTest numbers these cases from 0.
INSTANTIATE_TEST_SUITE_P(Cases, MuteTest,
                         ::testing::Values(MuteCase{std::nullopt, false}, MuteCase{0, false},
                                           MuteCase{1, true}, MuteCase{2, false}));

TEST(Sound, AbsentClipLeavesTheCurrentSoundPlaying) {
  LevelScene scene;
  // Changed before Open in the list that the controller shares. A null clip leaves everything as
  // it was, the loop flag included, which a real complete clip would turn off.
  scene.levels->levels[0].completeSound = nullptr;
  scene.Open();
  scene.Run(1);
  scene.gm().LevelWin();
  EXPECT_EQ(scene.audio->clip, scene.GameplayClip(0));
  EXPECT_TRUE(scene.audio->isPlaying());
  EXPECT_TRUE(scene.audio->loop);
}

// ---------------------------------------------------------------- camera

TEST(Camera, EndMovesToSizeSevenAndRisesByTheMoveAmount) {
  // One step is 3 x 1/60 = 0.05 of the way, so the first gives size 5 + 2 x 0.05 = 5.1 and height
  // 0.05.
  LevelScene scene;
  scene.Open();
  scene.Run(1);
  scene.camera->orthographicSize = 5;
  scene.gm().LevelWin();
  // The first step is taken at once with this frame's time.
  EXPECT_NEAR(scene.camera->orthographicSize, 5 + 2 * kDt * 3, 1e-4);
  EXPECT_NEAR(scene.camera->transform().position().y, kDt * 3, 1e-4);
  // About 1/3 s of game time: 20 steps of 1/60 s at 3 moves a second.
  scene.Run(17);
  // Now 18 steps are done, or 0.9 of the way; the four below pass the end at 20. The exact
  // comparisons then need the move to land on its targets without overshooting, and the ten spare
  // frames show that it has stopped.
  EXPECT_LT(scene.camera->orthographicSize, 7.0f);
  scene.Run(4);
  EXPECT_EQ(scene.camera->orthographicSize, 7.0f);
  EXPECT_EQ(scene.camera->transform().position(), (engine::Vector3{0, 1, -10}));
  scene.Run(10);
  EXPECT_EQ(scene.camera->transform().position(), (engine::Vector3{0, 1, -10}));
}

TEST(Camera, TheMoveHoldsWhileTheGameClockIsStopped) {
  LevelScene scene;
  scene.Open();
  scene.Run(1);
  scene.gm().LevelWin();
  scene.Run(2);
  const float size = scene.camera->orthographicSize;
  const engine::Vector3 position = scene.camera->transform().position();
  engine::Time::SetTimeScale(0);
  scene.RunSeconds(1);
  // Compared exactly, since frames still run at scale 0 and each must add nothing.
  EXPECT_EQ(scene.camera->orthographicSize, size);
  EXPECT_EQ(scene.camera->transform().position(), position);
  engine::Time::SetTimeScale(1);
  // 0.4 s is 24 frames, more than the 17 steps left after the three taken before the stop.
  scene.RunSeconds(0.4);
  EXPECT_EQ(scene.camera->orthographicSize, 7.0f);
}

TEST(Camera, MoveSpeedAndAmountAreEditorData) {
  LevelScene scene;
  scene.Open();
  // Set after Open, which makes the controller, and before the ending that uses the values.
  scene.gm().zoomSpeed = 1;
  scene.gm().yMoveAmount = 2.5f;
  scene.Run(1);
  scene.gm().LevelFail();
  scene.RunSeconds(0.5);
  // At speed 1 the move takes 1 s: about half done here and finished after 1.1 s. At a speed of 3
  // it would already be over at this check.
  EXPECT_LT(scene.camera->orthographicSize, 7.0f);
  scene.RunSeconds(0.6);
  EXPECT_EQ(scene.camera->orthographicSize, 7.0f);
  EXPECT_EQ(scene.camera->transform().position().y, 2.5f);
}

}  // namespace
