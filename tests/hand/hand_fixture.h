// A small level for the hand controller, built in code and driven frame by frame with
// touches through a headless engine.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/platform/input.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/controller/drag_hand_2d.h"
#include "game/controller/sprite_outline_toggle.h"
#include "game/level/game_manager.h"

namespace game {

// Reads and drives the controller's private state where a touch cannot reach an exact value.
struct DragHand2DTestAccess {
  // This and the accessors for flags, positions and times return references, so a test can write
  // the controller's state as well as read it.
  static std::vector<engine::Vector3>& turnPoints(DragHand2D& h) { return h.turnPoints; }
  static bool& dragging(DragHand2D& h) { return h.dragging; }
  static bool& stuck(DragHand2D& h) { return h.stuck; }
  static bool& isReturning(DragHand2D& h) { return h.isReturning; }
  static bool& isWrongTurn(DragHand2D& h) { return h.isWrongTurn; }
  static bool& obstacleHitOnce(DragHand2D& h) { return h.obstacleHitOnce; }
  static bool& isPlayingStretchSound(DragHand2D& h) { return h.isPlayingStretchSound; }
  static engine::Vector3& lastHandPosition(DragHand2D& h) { return h.lastHandPosition; }
  static engine::Vector3& lastValidHandPosition(DragHand2D& h) { return h.lastValidHandPosition; }
  static float& lastSoundCheckTime(DragHand2D& h) { return h.lastSoundCheckTime; }
  // Here and in the next two accessors the caller gets a plain pointer: it reaches the object but
  // cannot make the controller refer to another one.
  static engine::Transform* stuckObject(DragHand2D& h) { return h.stuckObject.get(); }
  static engine::AudioSource* audioSource(DragHand2D& h) { return h.audioSource.get(); }
  static engine::LineRenderer* line(DragHand2D& h) { return h.line.get(); }

  static bool IsPathValid(DragHand2D& h, engine::Vector3 s, engine::Vector3 e) {
    return h.IsPathValid(s, e);
  }
  // Called this way, a single step runs on the state as the test set it, without a frame or touch
  // handling around it.
  static void DetectTurnPoint(DragHand2D& h) { h.DetectTurnPoint(); }
  static void TryUnwrap(DragHand2D& h) { h.TryUnwrap(); }
  static void HandleStretchSound(DragHand2D& h) { h.HandleStretchSound(); }
  static float PointToLineSegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    return DragHand2D::PointToLineSegmentDistance(p, a, b);
  }
  // Static like the distance helper above, so it needs no hand. The crossing point comes back
  // through out.
  static bool LineSegmentsIntersect(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 q1,
                                    engine::Vector2 q2, engine::Vector3& out) {
    return DragHand2D::LineSegmentsIntersect(p1, p2, q1, q2, out);
  }
};

}  // namespace game

namespace handtest {

using engine::Vector2;
using engine::Vector3;
using Access = game::DragHand2DTestAccess;

// A dyadic frame time keeps sums of steps exact.
inline constexpr float kDt = 1.0f / 64;
// The three numbers must differ, because each one becomes a single bit in the masks below: layer 8
// gives 1 << 8 = 256.
inline constexpr int kTurnPointLayer = 8;
inline constexpr int kObstacleLayer = 9;
inline constexpr int kStickLayer = 10;

// Tests name just the fields they change, as in {.handStart = {0, 0, 0}}. Designated initializers
// must follow the order of declaration, so moving a field can break callers. By default the arm is
// one unit long and lies along the x axis.
struct LevelOptions {
  bool withLevelController = true;
  bool withHandCollider = false;  // the hand image's trigger (HandPivotCollider)
  bool withLineRenderer = true;
  Vector3 armStart{0, 0, 0};
  Vector3 handStart{1, 0, 0};
  Vector3 stuckPointEnd{-3, -3, 0};
};

std::shared_ptr<const engine::Sprite> SquareSprite(const std::string& name, float half);
engine::AudioClipRef Clip(const std::string& name, float length = 1);

// The order of use is: construct, change config or configureHand and add colliders, call Build,
// then run frames. Until Build has run, the hand, pivot and visual pointers are null, so Drag and
// the reading methods that use them must wait.
class HandLevel {
 public:
  HandLevel();
  ~HandLevel();
  // Copying is ruled out because the pointers below lead to objects that belong to this level's
  // own engine.
  HandLevel(const HandLevel&) = delete;
  HandLevel& operator=(const HandLevel&) = delete;

  // Builds the level; colliders added before it are in place when the hand wakes.
  void Build(LevelOptions options = {});

  // --- level objects
  engine::GameObject& AddPolygon(const std::string& name, int layer, std::vector<Vector2> worldPath,
                                 bool outline = true);
  // The outline flag adds a sprite renderer and a SpriteOutlineToggle, giving the peg something to
  // highlight. Circles and boxes are made without them.
  engine::GameObject& AddRect(const std::string& name, int layer, Vector2 min, Vector2 max,
                              bool outline = true);
  engine::GameObject& AddCircle(const std::string& name, int layer, Vector2 center, float radius);
  engine::GameObject& AddBox(const std::string& name, int layer, Vector2 center, Vector2 size);

  // --- frames
  // One frame with these touches (index 0 first); no touches when empty.
  void Frame(std::vector<engine::Touch> touches = {});
  // Runs frames with no touch at all, which is not the same as lifting the finger: no Ended phase
  // is delivered.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Each call steps one whole frame. Touches that belong to the same frame have to be made with
  // MakeTouch and passed to Frame together.
  void Touch(engine::TouchPhase phase, Vector2 world, int fingerId = 0);
  // Puts the finger on the hand image and moves it to each point, one frame per point.
  void Drag(std::vector<Vector2> points);
  engine::Touch MakeTouch(engine::TouchPhase phase, Vector2 world, int fingerId = 0) const;

  // --- reading
  Vector3 Pivot() const { return pivot->position(); }
  // The pivot and the hand image are separate objects that start at the same place, so a test can
  // check that both follow the finger.
  Vector3 Visual() const { return visual->position(); }
  // Returns a copy, so changing it does not affect the arm; to set anchors, write through
  // Access::turnPoints.
  std::vector<Vector3> Anchors() { return Access::turnPoints(*hand); }
  std::vector<Vector3> LinePoints() const;
  // False when there is no level controller, so a false result alone does not show that the arm
  // met no trouble.
  bool LevelEnded() const { return gm && gm->IsLevelEnded(); }
  bool LevelWon() const;
  bool LevelFailed() const;
  size_t LogCount(const std::string& text) const { return engine_->log().Count(text); }

  // Declared first and therefore destroyed last, after gm and the other members that refer to its
  // objects.
  std::unique_ptr<engine::Engine> engine_;
  // Exists from construction so that tests can fill it before Build. The hand shares this same
  // object, so a later change reaches it too.
  game::DragHandConfigRef config = std::make_shared<game::DragHandConfigSO>();
  engine::Camera* camera = nullptr;
  engine::Ref<game::GameManager> gm;
  engine::GameObject* levelRoot = nullptr;
  engine::Transform* armStart = nullptr;
  engine::Transform* pivot = nullptr;
  engine::Transform* visual = nullptr;
  engine::Transform* endPoint = nullptr;
  engine::GameObject* shield = nullptr;
  game::DragHand2D* hand = nullptr;
  // A mask holds one bit per layer, not the layer number itself, hence the shift.
  engine::LayerMask turnPointMask{1u << kTurnPointLayer};
  engine::LayerMask obstacleMask{1u << kObstacleLayer};
  engine::LayerMask stickMask{1u << kStickLayer};
  // Set on the hand before it wakes.
  std::function<void(game::DragHand2D&)> configureHand;
};

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f);

}  // namespace handtest
