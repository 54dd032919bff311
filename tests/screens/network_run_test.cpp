// A headless level that loses its network mid-way: the guard's panel comes up over it, the
// game clock holds every timed step of the level for exactly the frames it was frozen, and
// once the network is back the run ends as one without the outage does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/content/game_content.h"
#include "game/play/level_run.h"
#include "game/play/script.h"
#include "game/scenes/screen_services.h"

namespace game {
namespace {

engine::GameObject* Find(engine::Engine& engine, const std::string& name) {
  std::vector<engine::Transform*> stack;
  for (auto* root : engine.RootObjects()) stack.push_back(&root->transform());
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject().name() == name) return &t->gameObject();
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
  return nullptr;
}

struct Timeline {
  int hintPanelShown = 0, hintPanelHidden = 0, completeShown = 0;
  int frozenFrames = 0, guardPanelFrames = 0;
  RunReport report;
};

// Level 1: buy the shield (3 s of loading panel on game time), then win by the solution.
const char* kPlay =
    "0 ads consent=not-required\n"
    "0.5 tap ShieldButton\n"
    "8 down 0 -5\n"
    "8..9.2 drag 0 -5 0 2\n"
    "9.2 up\n"
    "%OUTAGE%"
    "16 end\n";

Timeline PlayWith(const std::string& outage) {
  std::string text = kPlay;
  text.replace(text.find("%OUTAGE%"), 8, outage);
  auto script = ParseScript(text, "outage.txt");
  EXPECT_TRUE(script) << script.error().text();
  auto content = SharedGameContent();
  EXPECT_TRUE(content) << content.error().text();
  Timeline t;
  RunOptions options;
  options.afterFrame = [&t](engine::Engine& engine, int frame) {
    auto active = [&](const char* name) {
      engine::GameObject* go = Find(engine, name);
      return go && go->activeInHierarchy();
    };
    if (active("AdLoadingPanel") && !t.hintPanelShown) t.hintPanelShown = frame;
    if (t.hintPanelShown && !t.hintPanelHidden && !active("AdLoadingPanel"))
      t.hintPanelHidden = frame;
    if (active("CompletePanel") && !t.completeShown) t.completeShown = frame;
    if (engine.clock().deltaTime == 0) ++t.frozenFrames;
    if (active(kGuardPanelObject)) ++t.guardPanelFrames;
  };
  auto report = RunLevel(content.value(), 0, script.value(), options);
  EXPECT_TRUE(report) << report.error().text();
  if (report) t.report = report.value();
  return t;
}

std::vector<std::string> Names(const RunReport& r) {
  std::vector<std::string> out;
  for (const auto& e : r.events) out.push_back(e.name);
  return out;
}

TEST(NetworkOutage, TheLevelWaitsBehindTheGuardAndLosesNothing) {
  Timeline calm = PlayWith("");
  // Away during the shield's loading panel (with a retry and a Wi-Fi tap while away), and
  // again between the win and its panel's count-up.
  Timeline lost = PlayWith(
      "1.5 network off\n"
      "2 tap InternetWifiButton\n"
      "2.5 tap InternetRetryButton\n"
      "4 network on\n"
      "9.25 network off\n"
      "11 network on\n");

  ASSERT_GT(calm.hintPanelHidden, calm.hintPanelShown);
  EXPECT_EQ(calm.frozenFrames, 0);
  EXPECT_EQ(calm.guardPanelFrames, 0);
  EXPECT_TRUE(calm.report.won);

  // 1.5..4 s and 9.25..11 s of real time away, less the retry's one running frame.
  EXPECT_EQ(lost.frozenFrames, 150 + 105 - 1);
  EXPECT_EQ(lost.guardPanelFrames, 150 + 105);
  EXPECT_EQ(lost.hintPanelShown, calm.hintPanelShown);
  EXPECT_EQ(lost.hintPanelHidden - calm.hintPanelHidden, 150 - 1);
  // The arm's pull home after the finger lifted waits out the second outage.
  ASSERT_GT(calm.completeShown, 0);
  EXPECT_EQ(lost.completeShown - calm.completeShown, 105);

  // The same play, to the same end: every event, the stored progress and coins.
  EXPECT_TRUE(lost.report.won);
  EXPECT_EQ(Names(lost.report), Names(calm.report));
  EXPECT_THAT(Names(lost.report),
              ::testing::Contains("ProtectionShield_Granted_In_Level_0_By_Rewarded_Ad"));
  EXPECT_EQ(lost.report.settings, calm.report.settings);
  EXPECT_EQ(lost.report.settings.at("LevelComplete0"), 1);
  EXPECT_GT(lost.report.settings.at("TotalCash"), 0);
  bool wifiLine = false;
  for (const auto& line : lost.report.log)
    wifiLine = wifiLine || line.text.starts_with("Error opening Wi-Fi settings: ");
  EXPECT_TRUE(wifiLine);
}

TEST(NetworkOutage, OfflineFromTheStartHoldsTheLevelUntilTheNetworkComes) {
  auto script = ParseScript("0.5 tap ShieldButton\n3 network on\n8 end\n", "late.txt");
  ASSERT_TRUE(script);
  auto content = SharedGameContent();
  ASSERT_TRUE(content);
  RunOptions options;
  options.offline = true;
  double gameTimeAtTwo = -1;
  bool panelUp = false;
  options.afterFrame = [&](engine::Engine& engine, int frame) {
    if (frame == 120) {
      gameTimeAtTwo = engine.clock().time;
      engine::GameObject* panel = Find(engine, kGuardPanelObject);
      panelUp = panel && panel->activeInHierarchy();
    }
  };
  auto report = RunLevel(content.value(), 0, script.value(), options);
  ASSERT_TRUE(report);
  EXPECT_TRUE(panelUp);
  // The first frame's step is all the game clock ran before the guard froze it.
  EXPECT_NEAR(gameTimeAtTwo, 1.0 / 60, 1e-6);
  // Taps go to the panel's card while it is up: the shield button under it is not pressed.
  std::vector<std::string> names = Names(report.value());
  EXPECT_THAT(names, ::testing::Not(::testing::Contains("ProtectionShield_Clicked_In_Level_0")));
}

}  // namespace
}  // namespace game
