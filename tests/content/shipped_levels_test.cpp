// Every shipped level: the template has the structure the level controller relies on, and
// its stored solution wins when replayed through the real controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/world_shape.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/banner_slots.h"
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

// What a level draws that matters to play, as world shapes: the pegs, obstacles and prize
// by their colliders, the arm start, the end point's ring and the hand by their sprites'
// drawings. Decor and props are left out: they may pass behind the interface.
struct PlayShape {
  std::string what;
  engine::physics::WorldShape shape;
  bool hazard = false;  // a peg or an obstacle
};

// The convex hull of what a sprite draws (its shapes with their strokes), in world units.
engine::physics::WorldShape DrawnHull(const engine::SpriteRenderer& sr) {
  using engine::Vector2;
  std::vector<Vector2> points;
  for (const auto& shape : sr.sprite->shapes()) {
    const float pad = shape.stroke ? shape.stroke->width / 2 : 0;
    auto around = [&](Vector2 c, float r) {
      for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 2 * (180.0f / 24 * engine::Mathf::Deg2Rad);
        // The circumscribed 24-gon, so the hull holds the whole circle.
        const float k = (r + pad) / std::cos((180.0f / 24 * engine::Mathf::Deg2Rad));
        points.push_back(c + Vector2(std::cos(a), std::sin(a)) * k);
      }
    };
    switch (shape.kind) {
      case engine::SpriteShapeKind::Polygon:
        for (Vector2 q : shape.points) around(q, 0);
        break;
      case engine::SpriteShapeKind::Circle:
        around(shape.center, shape.radius);
        break;
      case engine::SpriteShapeKind::RoundedRect: {
        const Vector2 h = shape.size / 2;
        for (Vector2 q : {Vector2(-h.x, -h.y), Vector2(h.x, -h.y), h, Vector2(-h.x, h.y)})
          around(shape.center + q, 0);
        break;
      }
    }
  }
  std::vector<engine::physics::Vec2d> world;
  for (Vector2 q : points) {
    const engine::Vector3 w = sr.transform().TransformPoint({q.x, q.y, 0});
    world.push_back({w.x, w.y});
  }
  // Andrew's monotone chain.
  std::sort(world.begin(), world.end(),
            [](auto u, auto v) { return u.x < v.x || (u.x == v.x && u.y < v.y); });
  std::vector<engine::physics::Vec2d> hull(2 * world.size());
  auto turnsRight = [&](size_t k, engine::physics::Vec2d p) {
    return engine::physics::Cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0;
  };
  size_t k = 0;
  for (size_t i = 0; i < world.size(); ++i) {
    while (k >= 2 && turnsRight(k, world[i])) --k;
    hull[k++] = world[i];
  }
  for (size_t i = world.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turnsRight(k, world[i])) --k;
    hull[k++] = world[i];
  }
  --k;  // the last point is the first
  hull.resize(k);
  engine::physics::WorldShape shape;
  shape.SetPolygon(hull, {static_cast<int>(hull.size())});
  return shape;
}

std::vector<PlayShape> PlayShapes(engine::Engine& e) {
  std::vector<PlayShape> out;
  for (auto* sr : e.FindObjectsOfType<engine::SpriteRenderer>()) {
    const std::string& name = sr->gameObject().name();
    if (sr->sprite && (name == "ArmStart" || name == "EndPoint" || name == "HandImage"))
      out.push_back({name, DrawnHull(*sr)});
  }
  const int obstacle = engine::LayerMask::NameToLayer("Obstacle");
  const int stick = engine::LayerMask::NameToLayer("Stick");
  for (auto* c : e.FindObjectsOfType<engine::Collider2D>()) {
    const auto& go = c->gameObject();
    if (go.name() == "HandImage") continue;
    const int layer = go.layer();
    const std::string kind = layer == stick ? "prize" : layer == obstacle ? "obstacle" : "peg";
    out.push_back({kind + " \"" + go.name() + "\"", c->worldShape(), layer != stick});
  }
  return out;
}

// The places a level must keep clear, in world units: the in-level buttons as laid out by
// the scene, and the bottom banner's strip (the height the end panel keeps free for it).
struct Keepout {
  std::string what;
  engine::physics::WorldShape shape;
  bool banner = false;
};

// Canvas units kept free around each of them, so that nothing merely touches one.
constexpr float kKeepoutGap = 6;

engine::physics::WorldShape WorldRect(const engine::Camera& cam, float k, engine::UIRectArea r) {
  r.min -= engine::Vector2(kKeepoutGap, kKeepoutGap);
  r.max += engine::Vector2(kKeepoutGap, kKeepoutGap);
  const engine::Vector3 lo = cam.ScreenToWorldPoint({r.min.x * k, r.min.y * k, 0});
  const engine::Vector3 hi = cam.ScreenToWorldPoint({r.max.x * k, r.max.y * k, 0});
  engine::physics::WorldShape s;
  s.SetPolygon({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}, {4});
  return s;
}

struct LevelFrame {
  engine::physics::Box view;  // the camera's view, world units
  std::vector<Keepout> keepouts;
};

LevelFrame FrameOf(engine::Engine& e) {
  LevelFrame f;
  engine::Camera* cam = engine::Camera::main();
  EXPECT_TRUE(cam);
  if (!cam) return f;
  engine::Canvas* canvas = nullptr;
  for (auto* b : e.FindObjectsOfType<engine::Button>()) {
    auto* rect = b->gameObject().GetComponent<engine::RectTransform2D>();
    if (!rect || !rect->canvas()) continue;
    canvas = rect->canvas();
    f.keepouts.push_back(
        {b->gameObject().name(), WorldRect(*cam, canvas->scaleFactor(), rect->CanvasRect())});
  }
  EXPECT_FALSE(f.keepouts.empty()) << "no buttons in the level";
  float bannerStrip = 0;
  for (auto* root : e.RootObjects())  // the end panels are closed while the level plays
    if (auto* p = root->GetComponentInChildren<EndPanelPlacer>(true))
      bannerStrip = std::max(bannerStrip, p->bottomInset);
  EXPECT_GT(bannerStrip, 0) << "no end panel keeps the banner's strip";
  if (canvas) {
    // The strip holds the banner the main menu puts up (screen pixels are its units).
    const int banner = ToAdSize(BannerSize::FullWidthAdaptive).HeightOn(cam->pixelHeight());
    EXPECT_LE(static_cast<float>(banner) / canvas->scaleFactor(), bannerStrip);
  }
  if (canvas) {
    const engine::UIRectArea all = canvas->rect();
    f.keepouts.push_back(
        {"the bottom banner's strip",
         WorldRect(*cam, canvas->scaleFactor(), {all.min, {all.max.x, all.min.y + bannerStrip}})});
  }
  const engine::Vector3 lo = cam->ScreenToWorldPoint({0, 0, 0});
  const engine::Vector3 hi =
      cam->ScreenToWorldPoint({float(cam->pixelWidth()), float(cam->pixelHeight()), 0});
  f.view.Grow({lo.x, lo.y});
  f.view.Grow({hi.x, hi.y});
  return f;
}

// A peg or obstacle may run on past the screen's edge, as a wall that closes that side, when
// it reaches this far into the view from the edge; a shape the edge clips is cut.
constexpr double kWallReachesIn = 1.0;

// Collects each fault once, however many frames show it.
class Faults {
 public:
  // `pullHome`: only the hand, which may pass by a button's corner as it slides home but
  // must stay in the view and out of the banner's strip.
  void Look(engine::Engine& e, bool pullHome) {
    if (GameManager* gm = GameManager::Instance.get(); !gm || gm->IsLevelEnded()) return;
    const LevelFrame f = FrameOf(e);
    const std::vector<PlayShape> shapes = PlayShapes(e);
    for (const auto& s : shapes) {
      if (pullHome && s.what != "HandImage") continue;
      const auto& b = s.shape.bounds;
      // Past an edge, and how far the shape reaches into the view from that edge.
      const std::pair<double, double> edges[] = {
          {f.view.min.x - b.min.x, b.max.x - f.view.min.x},
          {b.max.x - f.view.max.x, f.view.max.x - b.min.x},
          {f.view.min.y - b.min.y, b.max.y - f.view.min.y},
          {b.max.y - f.view.max.y, f.view.max.y - b.min.y},
      };
      for (auto [past, reach] : edges)
        if (past > 0 && !(s.hazard && reach >= kWallReachesIn))
          faults_.insert(s.what + " is cut by the screen's edge");
      for (const auto& k : f.keepouts)
        if ((k.banner || !pullHome) && engine::physics::ShapesOverlap(s.shape, k.shape))
          faults_.insert(s.what + " lies under " + k.what);
      if (s.what != "EndPoint") continue;
      for (const auto& h : shapes)
        if (h.hazard && engine::physics::ShapesOverlap(s.shape, h.shape))
          faults_.insert("the end point's ring lies on " + h.what);
    }
  }
  const std::set<std::string>& all() const { return faults_; }

 private:
  std::set<std::string> faults_;
};

// Seconds for every moving and spinning obstacle to show all the places it goes.
double CycleSeconds(const LevelSpec& level) {
  double t = 0.5;
  for (const auto& o : level.obstacles) {
    if (o.spin != 0) t = std::max(t, 360.0 / std::abs(o.spin));
    double length = 0;
    for (size_t i = 1; i < o.path.size(); ++i)
      length += engine::Vector2::Distance(o.path[i - 1], o.path[i]);
    if (length > 0 && o.moveSpeed > 0) t = std::max(t, 2 * length / o.moveSpeed + 0.5);
  }
  return std::min(t, 30.0);
}

// Everything a level draws that matters to play lies in the view and clear of the level's
// buttons and of the bottom banner's strip, which stays up from the main menu on: a finger
// put on the hand would tap a button instead, a prize or a bar under a button cannot be
// read, and the hand must not slide under the banner as it pulls the prize home. Moving
// and spinning obstacles are looked at through a whole cycle, the hand also through the
// solution's pull home.
TEST_P(ShippedLevel, WhatMattersLiesInViewClearOfTheButtonsAndTheBanner) {
  ASSERT_TRUE(Content());
  const int index = GetParam();
  const auto& level = *Content()->levels[static_cast<size_t>(index)];
  SCOPED_TRACE(level.file + " \"" + level.title + "\"");
  Faults faults;
  {
    constexpr int kFirstLook = 30;
    const int frames = kFirstLook + static_cast<int>(std::ceil(CycleSeconds(level) * 60));
    RunOptions run;
    run.afterFrame = [&](engine::Engine& e, int frame) {
      if (frame < kFirstLook) return;
      faults.Look(e, false);
      if (frame >= frames) e.RequestQuit();
    };
    auto report = RunLevel(Content(), index, ParseScript("60 end", "idle").value(), run);
    ASSERT_TRUE(report) << report.error().text();
  }
  {
    // From the lift on, the hand pulls the prize home along the arm, out of the finger's hold.
    const int lift = static_cast<int>(std::ceil(level.solution.back().time * 60));
    RunOptions run;
    run.stopWhenEnded = true;
    run.afterFrame = [&](engine::Engine& e, int frame) {
      if (frame >= lift) faults.Look(e, true);
    };
    auto report = RunLevel(Content(), index, SolutionScript(level), run);
    ASSERT_TRUE(report) << report.error().text();
  }
  for (const auto& f : faults.all()) ADD_FAILURE() << f;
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
