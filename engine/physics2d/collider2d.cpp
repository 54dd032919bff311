/*
 * Holds what the collider shapes share: a world shape rebuilt lazily, and registration with the
 * physics world. Changes to shape or offset raise a revision, while moves are noticed through the
 * transform's world version; a query asking for the world shape compares both and rebuilds only on
 * a difference. Subclasses supply just the geometry.
 */
#include "engine/physics2d/collider2d.h"

#include <atomic>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics2d/physics_world2d.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextCreationOrder{0};
}

ColliderOffset& ColliderOffset::operator=(Vector2 value) {
  // Assigning an equal offset costs no rebuild.
  if (!(value == value_)) {
    value_ = value;
    owner_.ShapeChanged();
  }
  return *this;
}

Collider2D::Collider2D() : creationOrder_(++g_nextCreationOrder) {}

Bounds2D Collider2D::bounds() const {
  const physics::Box& b = worldShape().bounds;
  // Without a shape, the result is a zero-size box at the object's position.
  if (b.empty()) {
    Vector2 p = transform().position().xy();
    return {p, p};
  }
  return {{static_cast<float>(b.min.x), static_cast<float>(b.min.y)},
          {static_cast<float>(b.max.x), static_cast<float>(b.max.y)}};
}

bool Collider2D::OverlapPoint(Vector2 world) const {
  return physics::ContainsPoint(worldShape(), {world.x, world.y});
}

double Collider2D::Distance(Vector2 world) const {
  return physics::DistanceToShape(worldShape(), {world.x, world.y});
}

bool Collider2D::worldShapeStale() const {
  // The revision starts at 1 and its cached copy at 0, so the first request builds the shape.
  return cachedShapeRevision_ != shapeRevision_ ||
         cachedTransformVersion_ != transform().worldVersion();
}

const physics::WorldShape& Collider2D::worldShape() const {
  if (worldShapeStale()) {
    const Transform& t = transform();
    BuildWorldShape(t.localToWorldMatrix(), t.lossyScale(), worldShape_);
    const physics::Box& b = worldShape_.bounds;
    // A transform or offset that is not finite leaves nothing to hit.
    if (!b.empty() && !(std::isfinite(b.min.x) && std::isfinite(b.min.y) &&
                        std::isfinite(b.max.x) && std::isfinite(b.max.y)))
      worldShape_.Clear();
    // Recorded even when the shape was just cleared, so a non-finite transform is not rebuilt on
    // every query until something changes.
    cachedShapeRevision_ = shapeRevision_;
    cachedTransformVersion_ = t.worldVersion();
    ++generation_;
  }
  return worldShape_;
}

void Collider2D::OnEnable() {
  engine().Subsystem<PhysicsWorld2D>().Register(*this);
  registered_ = true;
}

void Collider2D::OnDisable() {
  // OnDestroy also comes through here, so the flag keeps a collider that is already disabled from
  // being unregistered twice.
  if (!registered_) return;
  registered_ = false;
  if (auto* world = engine().FindSubsystem<PhysicsWorld2D>()) world->Unregister(*this);
}

void Collider2D::OnDestroy() {
  OnDisable();
}

void Collider2D::ShapeChanged() {
  ++shapeRevision_;
  // An unregistered collider only raises its revision; the physics world need not hear of it.
  if (registered_)
    if (auto* world = engine().FindSubsystem<PhysicsWorld2D>()) world->ShapeChanged();
}

ShapeResult Collider2D::Refuse(const char* kind, const std::string& why) const {
  std::string message = std::string(kind) + " on '" + gameObject().name() + "': " + why +
                        "; the previous shape is kept";
  engine().log().Error(message);
  return ShapeResult::Fail(std::move(message));
}

Vector2 Collider2D::ToWorld(const Matrix4x4& localToWorld, Vector2 local) {
  return localToWorld.MultiplyPoint(Vector3(local.x, local.y, 0)).xy();
}

}  // namespace engine
