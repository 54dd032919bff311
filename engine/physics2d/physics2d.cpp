/*
 * Screens the arguments of 2D queries before they reach the current engine's physics world.
 * Non-finite points, directions or radii and a missing world give an empty result instead of an
 * error, and cast distances are limited. A raycast is turned into a line cast, while the other
 * queries go to the world method of the same name.
 */
#include "engine/physics2d/physics2d.h"

#include <cmath>

#include "engine/physics2d/physics_world2d.h"

namespace engine {

namespace {
// Casts longer than this are cut to it (an endless cast asks for "as far as anything").
constexpr float kMaxCastDistance = 1e6f;

// May be null, so the queries test it before use; Raycast relies on the test in Linecast.
PhysicsWorld2D* World() {
  return PhysicsWorld2D::ForCurrentEngine();
}
bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, LayerMask mask) {
  PhysicsWorld2D* w = World();
  if (!w || !Finite(start) || !Finite(end)) return {};
  return w->Linecast(start, end, mask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  // NaN must be caught before the clamp, which would pass it through. The origin is checked later,
  // in Linecast.
  if (std::isnan(distance) || !Finite(direction)) return {};
  // Infinity is allowed and becomes the maximum; a negative distance becomes 0.
  distance = std::clamp(distance, 0.0f, kMaxCastDistance);
  // Origin (0, 0), direction (3, 4) and distance 10 end at (6, 8).
  return Linecast(origin, origin + direction.normalized() * distance, mask);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, LayerMask mask) {
  PhysicsWorld2D* w = World();
  // The distance is tested for NaN only, because an infinite one is cut below; an infinite radius
  // has no such limit and is turned away.
  if (!w || !Finite(origin) || !Finite(direction) || !std::isfinite(radius) || std::isnan(distance))
    return {};
  distance = std::clamp(distance, 0.0f, kMaxCastDistance);
  return w->CircleCastAll(origin, radius, direction, distance, mask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, LayerMask mask) {
  PhysicsWorld2D* w = World();
  if (!w || !Finite(point) || !std::isfinite(radius)) return nullptr;
  return w->OverlapCircle(point, radius, mask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, LayerMask mask) {
  PhysicsWorld2D* w = World();
  if (!w || !Finite(point) || !std::isfinite(radius)) return {};
  return w->OverlapCircleAll(point, radius, mask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
  PhysicsWorld2D* w = World();
  if (!w || !Finite(point)) return nullptr;
  return w->OverlapPoint(point, mask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask) {
  PhysicsWorld2D* w = World();
  if (!w || !Finite(point)) return {};
  return w->OverlapPointAll(point, mask);
}

}  // namespace engine
