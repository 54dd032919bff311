// Headless plays that do not follow the solution: an arm into an obstacle, a move into a
// circle peg, a run stopped mid-wrap, a tap on a button, and scripts that misuse fingers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/content/game_content.h"
#include "game/level/game_manager.h"
#include "game/play/level_run.h"
#include "game/play/script.h"
#include "game/play/script_player.h"
#include "game/ui/panel_reveal_delay.h"
#include "support/shipped_levels.h"

namespace game {
namespace {

GameContentRef Content() {
  return test_support::ShippedContent();
}
int IndexOf(const std::string& file) {
  return test_support::ShippedLevelIndex(file);
}

RunReport Play(int levelIndex, const std::string& script, RunOptions run = {}) {
  auto parsed = ParseScript(script, "test script");
  EXPECT_TRUE(parsed) << parsed.error().text();
  auto report = RunLevel(Content(), levelIndex, parsed.value(), run);
  EXPECT_TRUE(report) << report.error().text();
  return report ? report.value() : RunReport{};
}

bool Logged(const RunReport& r, const std::string& text) {
  return std::any_of(r.log.begin(), r.log.end(), [&](const auto& l) { return l.text == text; });
}

std::vector<std::string> Names(const RunReport& r) {
  std::vector<std::string> out;
  for (const auto& e : r.events) out.push_back(e.name);
  return out;
}

// "Around the Bend": a wall lies across the straight way to the prize.
TEST(Play, ArmStraightIntoTheWallFails) {
  ASSERT_TRUE(Content());
  const int bend = IndexOf("level02.json");
  auto r = Play(bend, "0.2 down 0 -4.6\n0.2..1.2 drag 0 -4.6 -1.6 2.3\n1.2 up\n");
  EXPECT_TRUE(r.ended);
  EXPECT_TRUE(r.failed);
  EXPECT_FALSE(r.won);
  EXPECT_TRUE(Logged(r, "Hit Particle Spawn"));
  const std::string n = std::to_string(bend);
  EXPECT_EQ(Names(r),
            (std::vector<std::string>{"Level_Num_" + n + "_Playing", "Level_Num_" + n + "Fail"}));
  EXPECT_EQ(r.settings.count("Level" + n), 0u) << "a fail stores no completion";
}

// The fail comes without an ad break, so the playing state, the hand's own source with it,
// goes off in the frame after the hit: the hit sound still plays to its end.
TEST(Play, TheHitSoundOutlivesTheFailThatFollows) {
  ASSERT_TRUE(Content());
  int hitFrames = 0;
  bool failedWhileSounding = false;
  RunOptions run;
  run.afterFrame = [&](engine::Engine& e, int) {
    bool sounding = false;
    for (auto* source : e.FindObjectsOfType<engine::AudioSource>())
      for (const auto& v : source->voices())
        if (v.clip && v.clip->name() == "hit" && source->VolumeOf(v) > 0) sounding = true;
    if (!sounding) return;
    ++hitFrames;
    auto* gm = GameManager::Instance.get();
    if (gm && gm->IsLevelEnded()) failedWhileSounding = true;
  };
  auto r = Play(IndexOf("level02.json"), "0.2 down 0 -4.6\n0.2..1.2 drag 0 -4.6 -1.6 2.3\n1.2 up\n",
                run);
  ASSERT_TRUE(r.failed);
  EXPECT_TRUE(failedWhileSounding);
  EXPECT_NEAR(hitFrames, 15, 1) << "the clip is 0.25 s long";
}

// The hit that failed the level is seen before the fail panel's dimming and card cover it.
TEST(Play, TheHitBurstShowsBeforeTheFailPanel) {
  ASSERT_TRUE(Content());
  int endedAt = 0;
  bool heldBack = false, shownLater = false;
  RunOptions run;
  run.afterFrame = [&](engine::Engine& e, int frame) {
    auto* gm = GameManager::Instance.get();
    if (!gm || !gm->IsLevelEnded()) return;
    if (!endedAt) endedAt = frame;
    engine::GameObject* panel = nullptr;
    for (auto* p : e.FindObjectsOfType<PanelRevealDelay>())
      if (p->gameObject().name() == "FailPanel") panel = &p->gameObject();
    if (!panel) return;
    auto* card = panel->transform().GetChild(0);
    const float dim = panel->GetComponent<engine::Image>()->color.a;
    size_t sparks = 0;
    for (auto* ps : e.FindObjectsOfType<engine::ParticleSystem>())
      if (ps->gameObject().name().rfind("Hit", 0) == 0) sparks += ps->particles().size();
    if (frame == endedAt + 1)
      heldBack = sparks > 0 && dim == 0 && !card->gameObject().activeInHierarchy();
    if (frame == endedAt + 42) shownLater = dim > 0 && card->gameObject().activeInHierarchy();
  };
  auto r = Play(IndexOf("level02.json"), "0.2 down 0 -4.6\n0.2..1.2 drag 0 -4.6 -1.6 2.3\n1.2 up\n",
                run);
  ASSERT_TRUE(r.failed);
  EXPECT_TRUE(heldBack) << "the burst plays over the undimmed level";
  EXPECT_TRUE(shownLater) << "then the panel shows";
}

// "Peek-a-boo": circle pegs guard the prize; the arm may not enter them.
TEST(Play, CirclePegRefusesTheArm) {
  ASSERT_TRUE(Content());
  auto r = Play(IndexOf("level04.json"), "0.2 down 0 -4.2\n0.2..1.0 drag 0 -4.2 0 2.2\n1.0 up\n");
  EXPECT_TRUE(r.failed);
  EXPECT_TRUE(Logged(r, "Trying to go INSIDE - FAIL"));
  EXPECT_TRUE(Logged(r, "wrong turn debg - INSIDE TRY"));
}

TEST(Play, ReportShowsTheAnchorsOfAWrappedArm) {
  ASSERT_TRUE(Content());
  // The solution of "Around the Bend" up to just before the grab, then stop.
  auto r = Play(IndexOf("level02.json"),
                "0.2 down 0 -4.6\n0.2..1.0 drag 0 -4.6 3.4 -2.0\n1.0..1.8 drag 3.4 -2.0 3.4 2.4\n"
                "1.8..2.3 drag 3.4 2.4 1.0 2.4\n2.4 end\n");
  EXPECT_FALSE(r.ended);
  ASSERT_FALSE(r.anchors.empty()) << "the arm bends around the peg";
  for (auto a : r.anchors) {  // on the peg at (2.7, 1.3), half size 0.45
    EXPECT_NEAR(a.x, 2.7f, 0.46f);
    EXPECT_NEAR(a.y, 1.3f, 0.46f);
  }
  EXPECT_EQ(r.frames, 144);
  auto json = r.ToJson();
  EXPECT_EQ(json["anchors"].size(), r.anchors.size());
  EXPECT_EQ(json["ended"], false);
}

TEST(Play, TapsPressButtonsByName) {
  ASSERT_TRUE(Content());
  auto r = Play(0, "0.5 tap RestartButton\n1 tap NoSuchButton\n1.5 end\n");
  auto names = Names(r);
  EXPECT_NE(std::find(names.begin(), names.end(), "Restart_Level_0"), names.end());
  EXPECT_TRUE(Logged(r, "test script: line 2: no active button named \"NoSuchButton\" to tap"));
}

TEST(Play, WinThenNextLevelStoresTheNextIndex) {
  ASSERT_TRUE(Content());
  auto r = Play(0, "0.2 down 0 -5\n0.2..1.4 drag 0 -5 0 2\n1.4 up\n3.5 tap NextButton\n4 end\n");
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.settings["CurrentLevel"], 1);
  EXPECT_EQ(r.settings["TotalCash"], Content()->levelList->levels[0].FinishrewardCoins);
}

struct FingerCase {
  const char* script;
  const char* expected;
};
void PrintTo(const FingerCase& c, std::ostream* os) {
  *os << c.script;
}

class MisusedFinger : public ::testing::TestWithParam<FingerCase> {};

TEST_P(MisusedFinger, IsAnErrorNamingTheLine) {
  auto script = ParseScript(GetParam().script, "run.txt");
  ASSERT_TRUE(script);
  auto player = ScriptPlayer::Make(script.value(), 1.0 / 60);
  ASSERT_FALSE(player);
  EXPECT_EQ(player.error().text(), std::string("run.txt: ") + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MisusedFinger,
    ::testing::Values(
        FingerCase{"0 move 1 1\n", "line 1: finger 0 is not down"},
        FingerCase{"0 down 0 0\n0.5 up\n1 up\n", "line 3: finger 0 is not down"},
        FingerCase{"0 down 0 0\n# again\n1 down 1 1\n", "line 3: finger 0 is already down"},
        FingerCase{"0 down 0 0 finger 1\n0..1 drag 0 0 1 1\n", "line 2: finger 0 is not down"}));

TEST(ScriptPlayer, OneEventPerFingerAndFrame) {
  // The up comes in the same frame as the last move, so it waits one frame and the move is
  // not lost.
  auto script = ParseScript("0.1 down 0 0\n0.1..0.2 drag 0 0 1 0\n0.2 up\n", "run.txt");
  ASSERT_TRUE(script);
  auto player = ScriptPlayer::Make(script.value(), 0.05);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->lastFrame(), 5);  // down 2, moves 3 and 4, up 5
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ScriptPlayer, RefusesADragOfMillionsOfFrames) {
  auto script = ParseScript("0.2 down 0 0\n0.2..3600 drag 0 0 1 1\n", "run.txt");
  ASSERT_TRUE(script);
  auto player = ScriptPlayer::Make(script.value(), 0.001);
  ASSERT_FALSE(player);
  EXPECT_EQ(player.error().text(),
            "run.txt: line 2: the drag lasts 3599800 frames; at most 1000000");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SharedConfig, RunTimeWritesStayInMemoryAndAreNeverSaved) {
  ASSERT_TRUE(Content());
  const auto file = DefaultContentRoot() / "config" / "drag_hand_config.json";
  const std::string before = FileText(file);
  // "Quick Hands" wins at the grab, which switches obstacle failure off.
  const int index = IndexOf("level08.json");
  const auto& quick = *Content()->levels[static_cast<size_t>(index)];
  ASSERT_TRUE(quick.CompleteImediatelyOnStick);
  RunOptions run;
  run.stopWhenEnded = true;
  auto won = RunLevel(Content(), index, SolutionScript(quick), run);
  ASSERT_TRUE(won && won->won);
  EXPECT_FALSE(Content()->config->failOnObstacle) << "the shared asset keeps the write";
  EXPECT_EQ(FileText(file), before);
  // The next level's controller arms obstacles again on its first frame.
  Play(0, "0.1 end\n");
  EXPECT_TRUE(Content()->config->failOnObstacle);
  EXPECT_EQ(FileText(file), before);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(Play, TheLevelsButtonLeadsToTheSelectionAndItsOpenButtonBack) {
  ASSERT_TRUE(Content());
  // Level 3's button is locked on a fresh install: its tap reaches nothing.
  auto r = Play(2, "0.5 tap LevelsButton\n1 tap Level 3\n1.2 tap Level 1\n1.5 end\n");
  EXPECT_EQ(Names(r), (std::vector<std::string>{
                          "Level_Num_2_Playing", "Go_To_LevelSelection_From_Level_2",
                          "Level_Num_0_From_LevelSelection_Clicked", "Level_Num_0_Playing"}));
  EXPECT_EQ(r.scene, "Vorba");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

bool Sent(const RunReport& r, const std::string& name) {
  auto names = Names(r);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A level's stored solution as script lines.
std::string SolutionLines(const LevelSpec& level) {
  const auto& p = level.solution;
  std::ostringstream s;
  s.precision(9);
  s << p.front().time << " down " << p.front().position.x << " " << p.front().position.y << "\n";
  for (size_t i = 1; i < p.size(); ++i)
    s << p[i - 1].time << ".." << p[i].time << " drag " << p[i - 1].position.x << " "
      << p[i - 1].position.y << " " << p[i].position.x << " " << p[i].position.y << "\n";
  s << p.back().time << " up\n";
  return s.str();
}

// A help pressed just before the level ends: its panel goes with the ending, and the end
// card's buttons answer. Without ads the hint waits 3 s, then says so for 2 s.
TEST(Play, AHelpCutShortByTheEndingLeavesTheEndCardFree) {
  ASSERT_TRUE(Content());
  const auto& second = *Content()->levels.at(1);
  const double solved = second.solution.back().time;
  std::ostringstream won;
  won << "0 ads fill=off\n0.3 tap HintButton\n"
      << SolutionLines(second) << solved + 4 << " tap NextButton\n"
      << solved + 5 << " end\n";
  // Whether a help panel was up in the frame before the level ended: the case in question.
  auto watch = [](bool& upAtEnd) {
    RunOptions run;
    run.afterFrame = [&upAtEnd, up = false, ended = false](engine::Engine&, int) mutable {
      GameManager* gm = GameManager::Instance.get();
      if (!gm || ended) return;
      if (gm->IsLevelEnded()) {
        ended = true;
        upAtEnd = up;
        return;
      }
      up = gm->AdLoadingPanel->activeSelf() || gm->NoRewardClaimedPanel->activeSelf();
    };
    return run;
  };
  bool hintUp = false, shieldUp = false;
  auto r = Play(1, won.str(), watch(hintUp));
  EXPECT_TRUE(hintUp);
  EXPECT_TRUE(r.won);
  EXPECT_TRUE(Sent(r, "HintButton_Clicked_In_Level_1"));
  EXPECT_TRUE(Sent(r, "Level_Num_2_Playing")) << "Next was pressed";
  EXPECT_EQ(r.settings["CurrentLevel"], 2);

  const int bend = IndexOf("level02.json");
  auto failed = Play(bend,
                     "0 ads fill=off\n0.1 tap ShieldButton\n0.2 down 0 -4.6\n"
                     "0.2..1.2 drag 0 -4.6 -1.6 2.3\n1.2 up\n3.5 tap RetryButton\n4 end\n",
                     watch(shieldUp));
  EXPECT_TRUE(shieldUp);
  EXPECT_TRUE(failed.failed);
  EXPECT_TRUE(Sent(failed, "Restart_Level_" + std::to_string(bend))) << "Retry was pressed";
}

// A tap that the window would give to a full-screen ad or the consent form never presses
// the button under it: one error line naming the script line, and the ad plays on.
TEST(Play, TapsUnderAFullScreenAdOrTheConsentFormAreRefused) {
  ASSERT_TRUE(Content());
  auto underAd = Play(1,
                      "0 ads consent=not-required\n0 ads latency=0.1\n0.5 tap HintButton\n"
                      "4 tap RestartButton\n4.5 tap LevelsButton\n12 end\n");
  EXPECT_TRUE(Logged(underAd,
                     "test script: line 4: the tap on \"RestartButton\" is refused: a full-screen "
                     "rewarded ad covers the game"));
  EXPECT_TRUE(Logged(underAd,
                     "test script: line 5: the tap on \"LevelsButton\" is refused: a full-screen "
                     "rewarded ad covers the game"));
  EXPECT_FALSE(Sent(underAd, "Restart_Level_1"));
  EXPECT_FALSE(Sent(underAd, "Go_To_LevelSelection_From_Level_1"));
  EXPECT_TRUE(Sent(underAd, "HintButton_Granted_In_Level_1_By_Rewarded_Ad")) << "not lost";
  EXPECT_EQ(underAd.scene, "Vorba");

  auto underForm = Play(1,
                        "0 ads consent=ask\n0.5 tap RestartButton\n1 consent accept\n"
                        "1.5 tap RestartButton\n2 end\n");
  EXPECT_TRUE(Logged(underForm,
                     "test script: line 2: the tap on \"RestartButton\" is refused: "
                     "the consent form covers the game"));
  auto names = Names(underForm);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Restart_Level_1"), 1) << "after the answer";
}

TEST(Play, AdOutcomesDecideTheHint) {
  ASSERT_TRUE(Content());
  const std::string setup = "0 ads consent=not-required\n0 ads latency=0.1\n";
  auto granted = Play(1, setup + "0.5 tap HintButton\n10 end\n");
  EXPECT_TRUE(Sent(granted, "HintButton_Clicked_In_Level_1"));
  EXPECT_TRUE(Sent(granted, "HintButton_Granted_In_Level_1_By_Rewarded_Ad"));

  auto closed = Play(1, setup + "0 ads show=close-early\n0.5 tap HintButton\n10 end\n");
  EXPECT_TRUE(Sent(closed, "HintButton_Clicked_In_Level_1"));
  EXPECT_FALSE(Sent(closed, "HintButton_Granted_In_Level_1_By_Rewarded_Ad"));

  auto empty = Play(1, setup + "0 ads fill=off\n0.5 tap ShieldButton\n10 end\n");
  EXPECT_TRUE(Sent(empty, "ProtectionShield_Clicked_In_Level_1"));
  EXPECT_FALSE(Sent(empty, "ProtectionShield_Granted_In_Level_1_By_Rewarded_Ad"));
}

}  // namespace
}  // namespace game
