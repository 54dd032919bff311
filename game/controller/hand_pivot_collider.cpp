/*
 * Dresses the hand in the stored skin, builds a polygon collider from that sprite's outline and
 * passes trigger contacts to the hand controller. The sprite must be chosen before the collider is
 * built, because the outline is read from the renderer. Which contacts end the level is decided in
 * DragHand2D, not here.
 */
#include "game/controller/hand_pivot_collider.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void HandPivotCollider::Awake() {
  handIndex = engine::PlayerPrefs::GetInt("SelectedHand", 0);

  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer) {
    engine::Debug::LogError("HandPivotCollider on '" + gameObject().name() +
                            "' has no sprite renderer to show the hand skin");
  } else if (!handSetter || handSetter->HandsSprites.empty()) {
    engine::Debug::LogError("HandPivotCollider on '" + gameObject().name() +
                            "' has no hand skins; the hand keeps its sprite");
  } else {
    const auto& skins = handSetter->HandsSprites;
    // A negative index wraps to a huge value here, but the test below catches it before it is
    // used.
    size_t shown = static_cast<size_t>(handIndex);
    if (handIndex < 0 || shown >= skins.size()) {
      // A stored choice the list does not have: show the default skin.
      engine::Debug::LogError("SelectedHand " + std::to_string(handIndex) + " is not one of the " +
                              std::to_string(skins.size()) + " hand skins; showing hand 0");
      // Only the skin shown falls back; handIndex and the stored choice keep their value.
      shown = 0;
    }
    renderer->sprite = skins[shown];
  }

  // The collider takes its outline from the sprite now shown, so it fits the chosen skin.
  auto& polygon = gameObject().AddComponent<engine::PolygonCollider2D>();
  if (renderer && renderer->sprite && !renderer->sprite->outline().empty()) {
    if (auto result = polygon.SetPaths(renderer->sprite->outline()); !result)
      engine::Debug::LogError("HandPivotCollider on '" + gameObject().name() +
                              "': the hand sprite's outline makes no collider: " + result.error);
  }
  if (auto* first = GetComponent<engine::PolygonCollider2D>()) first->isTrigger = true;
}

void HandPivotCollider::OnTriggerEnter2D(engine::Collider2D& other) {
  if (controller) controller->OnHandPivotHit(other);
}

// Repeats the report while contact lasts, so an obstacle ignored on entry because failOnObstacle
// was off can still count later. After a counted hit, obstacleHitOnce makes OnHandPivotHit return
// early.
void HandPivotCollider::OnTriggerStay2D(engine::Collider2D& other) {
  if (controller) controller->OnHandPivotHit(other);
}

}  // namespace game
