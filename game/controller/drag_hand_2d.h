// The player's hand and the arm it trails: touch drag within a reach circle, the arm line
// that wraps around turn-point polygons and unwraps when swung back, the path check that
// refuses moves into turn-point objects, obstacles, the grab and the retract that wins.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/controller/drag_hand_config_so.h"

namespace engine {
class AudioSource;
class Camera;
class Collider2D;
class LineRenderer;
}  // namespace engine

namespace game {

class DragHand2D : public engine::Component {
 public:
  // --- "Config"
  DragHandConfigRef config;

  // --- "Arm & Hand Setup"
  engine::Ref<engine::Transform> armStart;    // first line point, centre of the reach
  engine::Ref<engine::Transform> handPivot;   // the logical hand: the drag moves it
  engine::Ref<engine::Transform> handVisual;  // the hand image, placed on the pivot
  engine::Ref<engine::Transform> stuckPointEnd;
  engine::Ref<engine::GameObject> ProtectionShieldParticle;
  bool CompleteImediatelyOnStick = false;

  // --- "Detection Settings"
  engine::LayerMask turnPointLayers;
  float detectionRadius = 0.05f;

  // --- "Line Visuals"
  float lineWidth = 0.15f;
  engine::Color lineColor{0, 0, 0, 1};
  engine::Color lineFinishColor{0, 1, 0, 1};
  int32_t lineSortingOrder = 120;

  // Hand trigger contacts, forwarded by HandPivotCollider (enter and every stay).
  void OnHandPivotHit(engine::Collider2D& other);
  // The rewarded shield: obstacles stop failing the level.
  void EnableShield();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  friend struct DragHand2DTestAccess;

  void SetupLineRenderer();
  void HandleTouch();
  void MoveHand(engine::Vector2 world);
  void HandleStretchSound();
  void PlayStretchSound();
  void StopStretchSound();
  void UpdateLine();
  void ChangeLineColor(engine::Color newColor);
  void RotateHand();

  bool IsPathValid(engine::Vector3 start, engine::Vector3 end);
  void DetectTurnPoint();
  void TryUnwrap();
  bool IsPointInsideAnyTurnPointObject(engine::Vector2 point) const;
  static float PointToLineSegmentDistance(engine::Vector2 point, engine::Vector2 lineStart,
                                          engine::Vector2 lineEnd);
  static bool LineSegmentsIntersect(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 q1,
                                    engine::Vector2 q2, engine::Vector3& intersection);
  void SetOutlineNear(engine::Vector3 anchor, bool active) const;

  void CheckObstacleFailure();
  bool CheckSegmentObstacle(engine::Vector3 start, engine::Vector3 end);
  void SpawnHitParticle(engine::Vector3 pos);
  void PlayHitSound();
  void PlayReturnSound();
  engine::Routine FailDelay();
  void CheckStickDetection();
  engine::Routine ReturnHandWithLineRetract(engine::Ref<engine::Transform> target);
  void ResetHand();
  void CallLevelWin() const;

  // The level templates must set these; without them the hand stays inert (one error line).
  bool HasRequiredReferences();

  // --- run-time state
  engine::Ref<engine::LineRenderer> line;
  engine::Ref<engine::Camera> cam;
  std::vector<engine::Vector3> turnPoints;
  bool dragging = false;
  bool stuck = false;
  bool isReturning = false;
  engine::Ref<engine::Transform> stuckObject;
  engine::Vector3 lastValidHandPosition;
  bool isWrongTurn = false;
  engine::Ref<engine::AudioSource> audioSource;
  bool isPlayingStretchSound = false;
  engine::Vector3 lastHandPosition;
  float minMoveDistanceForSound = 0.05f;
  float soundCheckInterval = 0.1f;
  float lastSoundCheckTime = 0;
  bool obstacleHitOnce = false;

  bool missingReferencesLogged_ = false;
};

}  // namespace game
