// Every shipped level: the template has the structure the level controller relies on, and
// its stored solution wins when replayed through the real controller.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/content/game_content.h"
#include "game/controller/drag_hand_2d.h"
#include "game/level/game_manager.h"
#include "game/play/level_run.h"
#include "game/play/script.h"
#include "game/ui/end_panel_placer.h"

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

// What an ending shows lies in the view after the end-of-level camera move, above the
// bottom banner's strip and clear of the end panel's card.
void ExpectEndStateSeen(engine::Engine& e, const std::string& panel, const std::string& what) {
  SCOPED_TRACE(what);
  EndPanelPlacer* placer = nullptr;
  for (auto* p : e.FindObjectsOfType<EndPanelPlacer>())
    if (p->gameObject().name() == panel) placer = p;
  ASSERT_TRUE(placer) << panel << " is not open";
  const auto rects = placer->StateRects(0);
  ASSERT_FALSE(rects.empty()) << "the ending shows nothing";
  const engine::UIRectArea view = placer->card->canvas()->rect();
  const engine::UIRectArea card = placer->CardRect();
  for (const auto& r : rects) {
    SCOPED_TRACE(testing::Message() << "object at (" << r.min.x << ", " << r.min.y << ") - ("
                                    << r.max.x << ", " << r.max.y << ") in canvas units");
    EXPECT_GE(r.min.x, view.min.x);
    EXPECT_LE(r.max.x, view.max.x);
    EXPECT_GE(r.min.y, view.min.y + placer->bottomInset) << "under the bottom banner";
    EXPECT_LE(r.max.y, view.max.y);
    const bool underCard = r.min.x < card.max.x && r.max.x > card.min.x && r.min.y < card.max.y &&
                           r.max.y > card.min.y;
    EXPECT_FALSE(underCard) << "under the " << panel << " card";
  }
}

// Both endings: the solution's win and a fail, each looked at once the camera has moved.
TEST_P(ShippedLevel, TheEndingIsSeenAroundItsPanel) {
  ASSERT_TRUE(Content());
  const int index = GetParam();
  const auto& level = *Content()->levels[static_cast<size_t>(index)];
  const std::string name = level.file + " \"" + level.title + "\"";
  constexpr int kAfterMove = 90;  // 1.5 s: the move takes 1/3 s, the fail panel shows at 0.6 s
  for (bool win : {true, false}) {
    int endedAt = 0;
    bool looked = false;
    RunOptions run;
    run.afterFrame = [&](engine::Engine& e, int frame) {
      GameManager* gm = GameManager::Instance.get();
      if (!gm) return;
      if (!win && frame == 20) gm->LevelFail();
      if (!endedAt && gm->IsLevelEnded()) endedAt = frame;
      if (endedAt && frame == endedAt + kAfterMove) {
        ExpectEndStateSeen(e, win ? "CompletePanel" : "FailPanel",
                           name + (win ? ": won" : ": failed"));
        looked = true;
        e.RequestQuit();
      }
    };
    auto script = win ? SolutionScript(level) : ParseScript("10 end", "idle").value();
    auto report = RunLevel(Content(), index, script, run);
    ASSERT_TRUE(report) << report.error().text();
    EXPECT_EQ(win ? report->won : report->failed, true) << name;
    EXPECT_TRUE(looked) << name;
  }
}

// The hand a player must take is clear of the level's buttons and of the bottom banner's
// strip: a finger put on it would tap a button instead, or find the hand under an ad.
TEST_P(ShippedLevel, TheHandStartsClearOfTheButtonsAndTheBanner) {
  ASSERT_TRUE(Content());
  const int index = GetParam();
  const auto& level = *Content()->levels[static_cast<size_t>(index)];
  bool looked = false;
  RunOptions run;
  run.afterFrame = [&](engine::Engine& e, int frame) {
    if (frame != 30) return;
    looked = true;
    e.RequestQuit();
    SCOPED_TRACE(level.file + " \"" + level.title + "\"");
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    const engine::SpriteRenderer* hand = nullptr;
    for (auto* sr : e.FindObjectsOfType<engine::SpriteRenderer>())
      if (sr->gameObject().name() == "HandImage") hand = sr;
    ASSERT_TRUE(hand && hand->sprite);
    std::vector<engine::RectTransform2D*> buttons;
    for (auto* b : e.FindObjectsOfType<engine::Button>())
      if (auto* rect = b->gameObject().GetComponent<engine::RectTransform2D>())
        buttons.push_back(rect);
    ASSERT_FALSE(buttons.empty());
    const float k = buttons.front()->canvas()->scaleFactor();
    engine::UIRectArea r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    const engine::Vector2 lo = hand->sprite->boundsMin(), hi = hand->sprite->boundsMax();
    for (engine::Vector2 c : {lo, hi, engine::Vector2(lo.x, hi.y), engine::Vector2(hi.x, lo.y)}) {
      engine::Vector3 s = cam->WorldToScreenPoint(hand->transform().TransformPoint({c.x, c.y, 0}));
      r.min = {std::min(r.min.x, s.x / k), std::min(r.min.y, s.y / k)};
      r.max = {std::max(r.max.x, s.x / k), std::max(r.max.y, s.y / k)};
    }
    EXPECT_GE(r.min.y, 90) << "the hand starts under the bottom banner's strip";
    for (auto* rect : buttons) {
      const engine::UIRectArea b = rect->CanvasRect();
      const bool over =
          r.min.x < b.max.x && r.max.x > b.min.x && r.min.y < b.max.y && r.max.y > b.min.y;
      EXPECT_FALSE(over) << "the hand starts under " << rect->gameObject().name();
    }
  };
  auto report = RunLevel(Content(), index, ParseScript("1 end", "idle").value(), run);
  ASSERT_TRUE(report) << report.error().text();
  EXPECT_TRUE(looked);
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
