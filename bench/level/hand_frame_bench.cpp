// One frame of play for the hand controller: a touch move, the path check, the wrap and
// unwrap tests, the grab test and the obstacle test of every arm segment, through a full
// engine frame (physics step with the hand's trigger included).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/controller/drag_hand_2d.h"
#include "game/controller/hand_pivot_collider.h"
#include "game/controller/sprite_outline_toggle.h"

namespace game {
// Lets the benchmark lay out a long arm directly.
struct DragHand2DTestAccess {
  // Returns a reference to the hand's own list, so a benchmark can push anchors into it and later
  // read its live size.
  static std::vector<engine::Vector3>& turnPoints(DragHand2D& h) { return h.turnPoints; }
};
}  // namespace game

namespace {

using engine::Vector2;
using engine::Vector3;

// Layer indexes, not masks: the squares carry them as they are, while BuildHand shifts them into
// bits, so layer 9 becomes the mask 512.
constexpr int kTurnPointLayer = 8;
constexpr int kObstacleLayer = 9;
constexpr int kStickLayer = 10;
constexpr float kDt = 1.0f / 60;

// The drawn shape and the outline path share the same four corners, listed counter-clockwise from
// the bottom left. `half` is half the side: 0.25 gives a square 0.5 wide.
std::shared_ptr<const engine::Sprite> Square(float half) {
  std::vector<Vector2> square{{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  engine::SpriteShape shape;
  shape.points = square;
  return std::make_shared<engine::Sprite>("square", std::vector<engine::SpriteShape>{shape},
                                          std::vector<std::vector<Vector2>>{square},
                                          Vector2(-half, -half), Vector2(half, half));
}

// A small level driven by one finger. Squares are added first, then the hand, then a Began touch
// where the hand stands, and after that PlayFrame moves the finger. fingerPath must have points
// before PlayFrame runs, as its size is the divisor that wraps the step. The raw pointers refer to
// objects made by `engine` and are not owned here.
struct PlayLevel {
  engine::Engine engine;
  engine::Camera* camera = nullptr;
  game::DragHand2D* hand = nullptr;
  std::vector<Vector2> fingerPath;
  size_t step = 0;

  PlayLevel() {
    engine.log().SetSink({});
    engine::LayerMask::DefineLayer(kTurnPointLayer, "TurnPoint");
    engine::LayerMask::DefineLayer(kObstacleLayer, "Obstacle");
    engine::LayerMask::DefineLayer(kStickLayer, "Stick");
    engine::Screen::SetResolution(512, 1024);
    auto& cam = engine.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographicSize = 16;
  }

  void AddSquare(int layer, Vector2 center, float half) {
    auto& o = engine.CreateGameObject("collider");
    o.SetLayer(layer);
    o.transform().SetPosition(center);
    // Obstacles are plain boxes that take a full side length, so a half of 0.4 becomes 0.8.
    // Squares of the other layers get a polygon with the same corners, plus the sprite and outline
    // components.
    if (layer == kObstacleLayer) {
      (void)o.AddComponent<engine::BoxCollider2D>().SetSize({2 * half, 2 * half});
      return;
    }
    auto& polygon = o.AddComponent<engine::PolygonCollider2D>();
    (void)polygon.SetPath(0, Square(half)->outline()[0]);
    o.AddComponent<engine::SpriteRenderer>();
    o.AddComponent<game::SpriteOutlineToggle>();
  }

  void BuildHand(Vector3 armStartAt, Vector3 handAt, float reach) {
    // The scope stays open until the method returns, so it closes after the last field of the hand
    // and its trigger has been set.
    engine::Engine::BuildScope build(engine);
    auto config = std::make_shared<game::DragHandConfigSO>();
    config->maxDistance = reach;
    config->obstacleLayer = engine::LayerMask(1u << kObstacleLayer);
    config->stickLayer = engine::LayerMask(1u << kStickLayer);
    auto& root = engine.CreateGameObject("Level");
    auto* armStart = &engine.CreateGameObject("ArmStart", &root.transform()).transform();
    armStart->SetPosition(armStartAt);
    auto* pivot = &engine.CreateGameObject("HandPivot", &root.transform()).transform();
    pivot->SetPosition(handAt);
    // The image starts at the same point as the pivot. It also carries the trigger, which points
    // back to the hand made below.
    auto& image = engine.CreateGameObject("HandImage", &root.transform());
    image.transform().SetPosition(handAt);
    image.AddComponent<engine::SpriteRenderer>();
    auto& handObject = engine.CreateGameObject("DragHand", &root.transform());
    handObject.AddComponent<engine::LineRenderer>();
    hand = &handObject.AddComponent<game::DragHand2D>();
    hand->config = config;
    hand->armStart = armStart;
    hand->handPivot = pivot;
    hand->handVisual = &image.transform();
    hand->turnPointLayers = engine::LayerMask(1u << kTurnPointLayer);
    auto skins = std::make_shared<game::HandSetterSo>();
    skins->HandsSprites.push_back(Square(0.25f));
    auto& trigger = image.AddComponent<game::HandPivotCollider>();
    trigger.controller = hand;
    trigger.handSetter = skins;
  }

  // Sends one touch of finger 0 and steps a whole frame, so each call costs a full engine step.
  // Touch positions are in screen coordinates, hence the projection of the world point through the
  // camera.
  void Touch(engine::TouchPhase phase, Vector2 world) {
    Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    engine::Touch t;
    t.fingerId = 0;
    t.position = {screen.x, screen.y};
    t.phase = phase;
    engine::InputState::Of(engine).SetTouches({t});
    engine.Step(kDt);
  }

  // The hand moves to the next point of its path every frame.
  void PlayFrame() { Touch(engine::TouchPhase::Moved, fingerPath[step++ % fingerPath.size()]); }
};

// 40 anchors in a zig-zag and 100 colliders (60 turn-point polygons, 40 obstacles) around
// the arm; the hand swings at the end of the arm without adding or releasing anchors.
void BM_FrameLongArmManyColliders(benchmark::State& state) {
  PlayLevel level;
  for (int i = 0; i < 100; ++i) {
    // Ten columns from x = -9 to 9, with odd rows above the arm and even rows below it. For i =
    // 37, column 7 gives x = 5, and row 3 is odd with i / 20 = 1, so y = 2.5 + 1.5 = 4. The
    // nearest rows sit at 2.5 and -2; with a half side of 0.4, the strip from y = -1.6 to 2.1
    // stays free for the arm and the finger.
    float x = -9 + static_cast<float>(i % 10) * 2;
    float y = (i / 10) % 2 ? 2.5f + static_cast<float>(i / 20) * 1.5f
                           : -2.0f - static_cast<float>(i / 20) * 1.5f;
    // The remainders 0, 1 and 2 make turn points, 3 and 4 obstacles. Ten columns are two rounds of
    // five, so the obstacles fill whole columns, at x = -3, -1, 7 and 9.
    level.AddSquare(i % 5 < 3 ? kTurnPointLayer : kObstacleLayer, {x, y}, 0.4f);
  }
  level.BuildHand({-5, 0, 0}, {5, 1, 0}, 20);
  level.Touch(engine::TouchPhase::Began, {5, 1});
  auto& anchors = game::DragHand2DTestAccess::turnPoints(*level.hand);
  // The anchors go in after the Began frame, running from (-4, 0) to (3.8, 0.5) in steps of 0.2,
  // with y switching between 0 and 0.5.
  for (int i = 0; i < 40; ++i)
    anchors.push_back({-4 + 0.2f * static_cast<float>(i), (i % 2) * 0.5f, 0});
  // The path swings down and back up, and its last point lies next to its first, so repeating it
  // makes no jump.
  level.fingerPath = {{5, 1}, {5.2f, 0.6f}, {5.1f, -0.2f}, {5, -1}, {5.1f, -0.2f}, {5.2f, 0.6f}};
  // Twelve frames are two full rounds of the six points, so an anchor gained or lost along the
  // path shows before timing starts, and the timed loop begins at the first point again.
  for (int i = 0; i < 12; ++i) level.PlayFrame();
  if (anchors.size() != 40) state.SkipWithError("the arm changed shape");
  for (auto _ : state) level.PlayFrame();
  // Checked again after timing: a changed count means the measured frames were not all for the
  // 40-anchor arm.
  if (anchors.size() != 40) state.SkipWithError("the arm changed shape");
}
BENCHMARK(BM_FrameLongArmManyColliders)->Unit(benchmark::kMicrosecond);

// An ordinary level: a handful of pegs, two obstacles, a target, an arm wrapped once.
void BM_FrameOrdinaryLevel(benchmark::State& state) {
  // The first square spans x from 2 to 3 and y from -0.5 to 0.5, between the arm's start and the
  // finger's path; it is the one the arm wraps around.
  PlayLevel level;
  level.AddSquare(kTurnPointLayer, {2.5f, 0}, 0.5f);
  level.AddSquare(kTurnPointLayer, {-3, 3}, 0.5f);
  level.AddSquare(kTurnPointLayer, {3, 4}, 0.5f);
  level.AddSquare(kTurnPointLayer, {-2, -4}, 0.5f);
  level.AddSquare(kTurnPointLayer, {0, 6}, 0.5f);
  level.AddSquare(kObstacleLayer, {-4, 0}, 0.3f);
  level.AddSquare(kObstacleLayer, {1, -3}, 0.3f);
  level.AddSquare(kStickLayer, {-1, 8}, 0.3f);
  level.BuildHand({0, 0, 0}, {1, 0, 0}, 5);
  level.Touch(engine::TouchPhase::Began, {1, 0});
  // The straight line from (0, 0) to (4, 0.4) enters that square at (2, 0.2), so this single move
  // has to bend the arm. The check below expects two anchors from it.
  level.Touch(engine::TouchPhase::Moved, {4, 0.4f});
  auto& anchors = game::DragHand2DTestAccess::turnPoints(*level.hand);
  if (anchors.size() != 2) state.SkipWithError("the arm did not wrap");
  // Four points, up and back down, stay beyond the peg and within 4.2 of the arm's start, under
  // the reach of 5.
  level.fingerPath = {{4, 0.4f}, {4.1f, 0.7f}, {4, 1}, {4.1f, 0.7f}};
  for (auto _ : state) level.PlayFrame();
  // Losing or gaining an anchor while the finger swings would mix two arm shapes in one figure, so
  // such a run is reported as an error.
  if (anchors.size() != 2) state.SkipWithError("the arm changed shape");
}
BENCHMARK(BM_FrameOrdinaryLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
