// Creation, the frame update, the touch drag, the arm line, the hand's turn and the stretch
// sound of the hand controller.
#include "game/controller/drag_hand_2d.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/level/game_manager.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
// In world units, measured from the hand image to the touch.
constexpr float kGrabHandRadius = 2.0f;
constexpr float kNoArmLengthSqr = 1e-10f;
// Compared with the squared xy part of a unit direction, so this is not a distance.
constexpr float kStandingOnAnchorSqr = 0.001f;
}  // namespace

// Gathers all missing names before logging, and logs only once. The check itself runs on each
// update, so a reference filled in later brings the hand to life.
bool DragHand2D::HasRequiredReferences() {
  std::string missing;
  auto need = [&missing](bool present, const char* name) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += name;
  };
  need(config != nullptr, "config");
  need(static_cast<bool>(armStart), "armStart");
  need(static_cast<bool>(handPivot), "handPivot");
  need(static_cast<bool>(handVisual), "handVisual");
  need(static_cast<bool>(line), "line renderer");
  need(static_cast<bool>(cam), "main camera");
  need(static_cast<bool>(audioSource), "audio source");
  if (missing.empty()) return true;
  if (!missingReferencesLogged_) {
    missingReferencesLogged_ = true;
    engine::Debug::LogError("DragHand2D on '" + gameObject().name() + "' is missing " + missing +
                            "; the hand stays inert");
  }
  return false;
}

void DragHand2D::Awake() {
  cam = engine::Camera::main();
  line = GetComponent<engine::LineRenderer>();

  {
    // Set the source up before it wakes, as the editor's data would be.
    engine::Engine::BuildScope build(engine());
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    audioSource = source;
  }

  // Line and pivot may be absent here; the first update then names them in its error.
  if (line) SetupLineRenderer();
  if (handPivot) lastValidHandPosition = lastHandPosition = handPivot->position();
}

void DragHand2D::SetupLineRenderer() {
  // UpdateLine passes world positions taken from the transforms, so the line must not apply its
  // own object's transform.
  line->useWorldSpace = true;
  line->startWidth = lineWidth;
  line->endWidth = lineWidth;
  line->numCornerVertices = 5;
  line->numCapVertices = 5;
  line->sortingLayerName = "Foreground";
  line->sortingOrder = lineSortingOrder;
  ChangeLineColor(lineColor);
}

void DragHand2D::Start() {
  if (config) config->failOnObstacle = true;
}

void DragHand2D::Update() {
  if (!HasRequiredReferences()) return;
  // During the retract the hand ignores touches and this update neither redraws the line nor moves
  // the image.
  if (isReturning) return;
  if (GameManager::Instance && GameManager::Instance->IsLevelEnded()) return;

  HandleTouch();
  HandleStretchSound();
  // Tested after the touch because HandleTouch can both set this flag, on a refused move, and
  // clear it, on a new grab. While it is set, line and image stay as last drawn.
  if (isWrongTurn) return;

  UpdateLine();
  handVisual->SetPosition(handPivot->position());
  // A caught object follows the hand image only while the finger is dragging.
  if (stuck && stuckObject && dragging) stuckObject->SetPosition(handVisual->position());

  // With no turn points and the pivot on the arm start there is no segment to test against
  // obstacles. One turn point is enough to count as length.
  bool armHasLength =
      !turnPoints.empty() ||
      (handPivot->position() - armStart->position()).sqrMagnitude() >= kNoArmLengthSqr;
  if (armHasLength) CheckObstacleFailure();
}

// Follows the first touch only. A drag begins when that touch lands near the hand image, and
// lifting the finger with something caught starts the retract; otherwise the hand stays where it
// was left.
void DragHand2D::HandleTouch() {
  if (engine::Input::touchCount() == 0) return;
  engine::Touch touch = engine::Input::GetTouch(0);
  Vector3 world = cam->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, 0));
  Vector2 w(world.x, world.y);

  if (touch.phase == engine::TouchPhase::Began) {
    if (Vector2::Distance(w, handVisual->position().xy()) < kGrabHandRadius) {
      isWrongTurn = false;
      dragging = true;
      // Restarts the sound's movement measure at the grab, so earlier travel does not count.
      lastHandPosition = handPivot->position();
    }
  }
  if (touch.phase == engine::TouchPhase::Moved && dragging && !isWrongTurn) MoveHand(w);
  if (touch.phase == engine::TouchPhase::Ended) {
    dragging = false;
    StopStretchSound();
    if (stuck && stuckObject && !isWrongTurn)
      StartCoroutine(ReturnHandWithLineRetract(stuckObject));
  }
}

void DragHand2D::MoveHand(Vector2 w) {
  // The reach is a radius around the arm start, not a length of arm.
  Vector3 origin = armStart->position();
  Vector3 offset(w.x - origin.x, w.y - origin.y, 0 - origin.z);
  float maxDistance = config->maxDistance;
  // Shortens the offset but keeps its direction: with a reach of 5, an offset of (6, 8) becomes
  // (3, 4), so the hand slides along the circle when the finger goes beyond it.
  if (offset.sqrMagnitude() > maxDistance * maxDistance) offset = offset.normalized() * maxDistance;
  Vector3 target = origin + offset;
  // Only the free end of the arm moves, so the path is checked from the last turn point, or from
  // the arm start when nothing is wrapped.
  Vector3 start = turnPoints.empty() ? origin : turnPoints.back();

  if (IsPathValid(start, target)) {
    // The pivot moves first because the steps below work from its new position. Turn points are
    // added or removed before the rotation, which aims the hand away from the last of them.
    handPivot->SetPosition(target);
    lastValidHandPosition = target;
    DetectTurnPoint();
    TryUnwrap();
    RotateHand();
    CheckStickDetection();
    return;
  }

  engine::Debug::Log("wrong turn debg - INSIDE TRY");
  // The pivot has not been moved, so it keeps its last accepted position. Clearing the drag makes
  // further movement of this touch do nothing until a new grab.
  dragging = false;
  isWrongTurn = true;
  StopStretchSound();
  StartCoroutine(FailDelay());
}

void DragHand2D::UpdateLine() {
  if (isWrongTurn) return;
  // Arm start, turn points and hand: two turn points give four positions, with the hand at index
  // 3.
  const int count = static_cast<int>(turnPoints.size()) + 2;
  line->SetPositionCount(count);
  line->SetPosition(0, armStart->position());
  for (int i = 0; i < static_cast<int>(turnPoints.size()); ++i)
    line->SetPosition(i + 1, turnPoints[static_cast<size_t>(i)]);
  line->SetPosition(count - 1, handPivot->position());
}

void DragHand2D::ChangeLineColor(engine::Color newColor) {
  line->material().SetColor("_Color", newColor);
}

void DragHand2D::RotateHand() {
  Vector3 from = turnPoints.empty() ? armStart->position() : turnPoints.back();
  Vector3 d = (handPivot->position() - from).normalized();
  if (d.x * d.x + d.y * d.y < kStandingOnAnchorSqr) return;  // standing on the last anchor
  // The angle runs counter-clockwise from the positive x axis, so an arm pointing straight up
  // gives 90 plus the configured offset.
  float degrees = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg + config->baseRotationOffset;
  handVisual->SetRotation(engine::Quaternion::EulerZ(degrees));
}

// Samples movement at intervals and not per frame, since one frame of a slow drag would look like
// standing still. With the default values, 0.06 units since the last sample starts the loop and
// 0.04 stops it.
void DragHand2D::HandleStretchSound() {
  if (dragging && !isWrongTurn && !isReturning) {
    float now = engine::Time::time();
    if (now - lastSoundCheckTime > soundCheckInterval) {
      lastSoundCheckTime = now;
      float moved = Vector3::Distance(handPivot->position(), lastHandPosition);
      if (moved > minMoveDistanceForSound) {
        // The flag keeps a running loop from being restarted at each sample.
        if (!isPlayingStretchSound && config->stretchSound) PlayStretchSound();
      } else if (isPlayingStretchSound) {
        StopStretchSound();
      }
      // Updated only when a sample is taken, so movement adds up over the whole interval.
      lastHandPosition = handPivot->position();
    }
  } else if (isPlayingStretchSound) {
    StopStretchSound();
  }
}

void DragHand2D::PlayStretchSound() {
  if (!config->stretchSound) return;
  audioSource->clip = config->stretchSound;
  audioSource->volume = config->stretchVolume;
  audioSource->loop = true;
  audioSource->Play();
  isPlayingStretchSound = true;
}

void DragHand2D::StopStretchSound() {
  // Stops everything on the one source, the one-shot hit and return sounds included.
  if (audioSource) audioSource->Stop();
  isPlayingStretchSound = false;
}

}  // namespace game
