// Every shipped level: the template has the structure the level controller relies on, and
// its stored solution wins when replayed through the real controller.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "game/content/game_content.h"
#include "game/controller/drag_hand_2d.h"
#include "game/play/level_run.h"
#include "game/play/script.h"

namespace game {
namespace {

const GameContentRef& Content() {
  static GameContentRef content = [] {
    auto loaded = SharedGameContent();
    return loaded ? loaded.value() : nullptr;
  }();
  return content;
}

std::vector<int> LevelIndices() {
  std::vector<int> out;
  if (Content())
    for (size_t i = 0; i < Content()->levels.size(); ++i) out.push_back(static_cast<int>(i));
  return out;
}

int CountHands(engine::Transform& t) {
  int n = static_cast<int>(t.gameObject().GetComponents<DragHand2D>().size());
  for (int i = 0; i < t.childCount(); ++i) n += CountHands(*t.GetChild(i));
  return n;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, TemplateHasTheStatesTheControllerAddresses) {
  ASSERT_TRUE(Content());
  engine::Engine engine;
  engine.log().SetSink(nullptr);
  auto& root =
      engine.Instantiate(*Content()->levelList->levels[static_cast<size_t>(GetParam())].level);
  auto& t = root.transform();
  ASSERT_GE(t.childCount(), 3);
  auto* playing = t.GetChild(0);
  ASSERT_GE(playing->childCount(), 1);
  EXPECT_TRUE(playing->GetChild(0)->gameObject().GetComponent<engine::LineRenderer>())
      << "the hint route is child 0 of the playing state";
  EXPECT_EQ(t.GetChild(1)->gameObject().name(), "Won");
  EXPECT_EQ(t.GetChild(2)->gameObject().name(), "Failed");
  EXPECT_EQ(CountHands(t), 1);
  EXPECT_EQ(CountHands(*playing), 1) << "the hand lives in the playing state";
}

TEST_P(ShippedLevel, SolutionWins) {
  ASSERT_TRUE(Content());
  const int index = GetParam();
  const auto& level = *Content()->levels[static_cast<size_t>(index)];
  RunOptions run;
  run.stopWhenEnded = true;
  auto report = RunLevel(Content(), index, SolutionScript(level), run);
  ASSERT_TRUE(report) << report.error().text();
  EXPECT_TRUE(report->won) << level.file << " \"" << level.title << "\"";
  EXPECT_FALSE(report->failed);
  const std::string i = std::to_string(index);
  ASSERT_FALSE(report->events.empty());
  EXPECT_EQ(report->events.front().name, "Level_Num_" + i + "_Playing");
  EXPECT_EQ(report->settings["Level" + i], 1);
  EXPECT_EQ(report->settings["LevelComplete" + i], 1);
  EXPECT_EQ(report->settings["TotalCash"], level.FinishrewardCoins);
}

// Every level after the first is a puzzle: dragging straight from the hand to the prize
// does not win it.
TEST_P(ShippedLevel, StraightDragDoesNotWinAfterTheFirst) {
  ASSERT_TRUE(Content());
  const int index = GetParam();
  if (index == 0) GTEST_SKIP() << "the first level is a straight reach";
  const auto& level = *Content()->levels[static_cast<size_t>(index)];
  auto p = [](engine::Vector2 v) { return std::to_string(v.x) + " " + std::to_string(v.y); };
  auto script =
      ParseScript("0.2 down " + p(level.handPivot) + "\n0.2..1.4 drag " + p(level.handPivot) + " " +
                      p(level.target.position) + "\n1.45 up\n6 end\n",
                  "straight");
  ASSERT_TRUE(script);
  RunOptions run;
  run.stopWhenEnded = true;
  auto report = RunLevel(Content(), index, script.value(), run);
  ASSERT_TRUE(report);
  EXPECT_FALSE(report->won) << level.file << " \"" << level.title << "\"";
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevel, ::testing::ValuesIn(LevelIndices()),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "Level" + std::to_string(param.param + 1);
                         });

}  // namespace
}  // namespace game
