// What ends a level: obstacles under the arm or the hand, the shield, the grab of the target,
// the retract that carries it home and wins.
#include "engine/audio/audio_source.h"
#include "engine/audio/one_shot_audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/device_services.h"
#include "engine/render/line_renderer.h"
#include "game/controller/drag_hand_2d.h"
#include "game/level/game_manager.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kGrabRadius = 0.2f;
constexpr float kRetractArrival = 0.05f;
}  // namespace

void DragHand2D::CheckObstacleFailure() {
  if (!config->failOnObstacle || obstacleHitOnce) return;
  Vector3 segmentStart = armStart->position();
  for (const Vector3& anchor : turnPoints) {
    if (CheckSegmentObstacle(segmentStart, anchor)) return;
    segmentStart = anchor;
  }
  CheckSegmentObstacle(segmentStart, handPivot->position());
}

bool DragHand2D::CheckSegmentObstacle(Vector3 start, Vector3 end) {
  const engine::RaycastHit2D hit =
      engine::Physics2D::Linecast(start.xy(), end.xy(), config->obstacleLayer);
  if (!hit.collider) return false;
  obstacleHitOnce = true;
  dragging = false;
  StopStretchSound();
  SpawnHitParticle(Vector3(hit.point.x, hit.point.y, 0));
  StartCoroutine(FailDelay());
  return true;
}

void DragHand2D::OnHandPivotHit(engine::Collider2D& other) {
  if (!HasRequiredReferences()) return;
  if (obstacleHitOnce || !config->failOnObstacle) return;
  if (!config->obstacleLayer.Contains(other.gameObject().layer())) return;
  obstacleHitOnce = true;
  dragging = false;
  StopStretchSound();
  SpawnHitParticle(handPivot->position());
  StartCoroutine(FailDelay());
}

void DragHand2D::SpawnHitParticle(Vector3 pos) {
  if (!config->hitParticlePrefab) return;
  engine::GameObject& effect =
      engine::Instantiate(*config->hitParticlePrefab, pos, engine::Quaternion::identity());
  engine::Debug::Log("Hit Particle Spawn");
  PlayHitSound();
  engine::Destroy(effect, config->particleDestroyTime);
}

void DragHand2D::PlayHitSound() {
  if (!config->hitSound) return;
  // Not on the controller's own source: a finger lift in this frame stops that source, and
  // the fail that follows switches it off with the playing state. The hit keeps that source's
  // loudness.
  engine::OneShotAudio::Play(config->hitSound, audioSource->volume, config->hitSoundVolume);
  engine::Handheld::Vibrate();
}

void DragHand2D::PlayReturnSound() {
  if (!config->returnSound) return;
  audioSource->PlayOneShot(config->returnSound, config->returnVolume);
}

engine::Routine DragHand2D::FailDelay() {
  co_await engine::WaitForEndOfFrame();
  if (GameManager::Instance) GameManager::Instance->LevelFail();
}

void DragHand2D::EnableShield() {
  if (!HasRequiredReferences()) return;
  if (!ProtectionShieldParticle) return;
  ProtectionShieldParticle->SetActive(true);
  config->failOnObstacle = false;
}

void DragHand2D::CheckStickDetection() {
  if (stuck || !config->allowStick) return;
  const engine::Vector2 pivot = handPivot->position().xy();
  engine::Collider2D* grabbed =
      engine::Physics2D::OverlapCircle(pivot, kGrabRadius, config->stickLayer);
  // The overlap counts touching; a grab needs the target nearer than the radius. The nearest
  // candidate decides, so a touching one never hides a nearer one.
  if (!grabbed || static_cast<float>(grabbed->Distance(pivot)) >= kGrabRadius) return;
  stuck = true;
  stuckObject = grabbed->transform();
  ChangeLineColor(lineFinishColor);
  if (CompleteImediatelyOnStick) {
    dragging = false;
    StopStretchSound();
    config->failOnObstacle = false;
    CallLevelWin();
  }
}

engine::Routine DragHand2D::ReturnHandWithLineRetract(engine::Ref<engine::Transform> target) {
  isReturning = true;
  StopStretchSound();
  PlayReturnSound();
  const float speed = config->returnSpeed;
  config->failOnObstacle = false;

  int lastIdx = 0;
  Vector3 from;
  Vector3 to;
  // The line and the hand image live in the level like this component, but are checked on
  // every frame of the way since either may be removed while the routine runs.
  while (line && line->positionCount() > 1) {
    lastIdx = line->positionCount() - 1;
    from = line->GetPosition(lastIdx);
    to = line->GetPosition(lastIdx - 1);
    while (Vector3::Distance(from, to) > kRetractArrival) {
      from = Vector3::MoveTowards(from, to, speed * engine::Time::deltaTime());
      line->SetPosition(lastIdx, from);
      if (handVisual) handVisual->SetPosition(from);
      if (target) target->SetPosition(from);
      co_await engine::WaitForNextFrame();
      if (!line) break;
    }
    if (line) line->SetPositionCount(line->positionCount() - 1);
  }

  if (target) {
    if (stuckPointEnd) {
      target->SetPosition(stuckPointEnd->position());
    } else {
      engine::Debug::LogError("DragHand2D on '" + gameObject().name() +
                              "' has no stuckPointEnd; the grabbed object stays at the arm start");
    }
  }
  ResetHand();
  isReturning = false;
  CallLevelWin();
}

void DragHand2D::ResetHand() {
  for (const Vector3& anchor : turnPoints) SetOutlineNear(anchor, false);
  obstacleHitOnce = false;
  turnPoints.clear();
  stuckObject = nullptr;
  stuck = false;
  if (line) {
    // Growing the retracted line back to two points would add one at the world origin: the
    // arm shows its start and the hand where the retract left it.
    line->SetPositionCount(2);
    if (handVisual) line->SetPosition(1, handVisual->position());
  }
  if (handPivot) lastValidHandPosition = handPivot->position();
  isWrongTurn = false;
  StopStretchSound();
}

void DragHand2D::CallLevelWin() const {
  if (!GameManager::Instance) {
    engine::Debug::LogError("DragHand2D: no level controller to report the win to");
    return;
  }
  GameManager::Instance->LevelWin();
}

}  // namespace game
