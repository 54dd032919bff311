// The base of 2D colliders: a shape on a scene object, placed in the world by the object's
// transform. An enabled collider on an active object takes part in the queries of
// Physics2D and in trigger contacts.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics2d/bounds2d.h"
#include "engine/physics2d/shape_result.h"
#include "engine/physics2d/world_shape.h"

namespace engine {

enum class ColliderShape { Polygon, Circle, Box };

class Collider2D;

// A collider's shift in its object's local space. It reads as a Vector2; assigning one
// marks the world shape for a rebuild, so the queries see the change at once without
// checking every collider's offset on every query.
class ColliderOffset {
 public:
  explicit ColliderOffset(Collider2D& owner) : owner_(owner) {}
  ColliderOffset(const ColliderOffset&) = delete;
  ColliderOffset& operator=(const ColliderOffset& other) { return *this = other.value(); }
  ColliderOffset& operator=(Vector2 value);
  operator Vector2() const { return value_; }  // NOLINT: reads like the plain field
  Vector2 value() const { return value_; }

 private:
  Collider2D& owner_;
  Vector2 value_;
};

class Collider2D : public Component {
 public:
  // A trigger reports the colliders it overlaps (OnTriggerEnter2D/Stay2D/Exit2D); queries
  // see triggers like any other collider.
  bool isTrigger = false;
  // Shifts the shape in the object's local space (`collider.offset = {x, y}`).
  ColliderOffset offset{*this};

  virtual ColliderShape shapeType() const = 0;
  // The world-space box around the shape (empty at the object's position without a shape).
  Bounds2D bounds() const;
  // Whether the world point is inside; a point within 1e-4 of the outline is not.
  bool OverlapPoint(Vector2 world) const;
  // Distance from the world point to the shape: 0 on or inside it.
  double Distance(Vector2 world) const;

  // Made in creation order; orders ties between colliders in query results.
  uint64_t creationOrder() const { return creationOrder_; }

  // The world shape, rebuilt when the transform, the offset or the shape changed.
  const physics::WorldShape& worldShape() const;
  bool worldShapeStale() const;
  // Grows each time the world shape is rebuilt.
  uint64_t worldShapeGeneration() const { return generation_; }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  friend class ColliderOffset;
  Collider2D();
  // Called by the shape setters after a change.
  void ShapeChanged();
  // Writes the shape for the given local-to-world matrix and lossy scale.
  virtual void BuildWorldShape(const Matrix4x4& localToWorld, Vector3 lossyScale,
                               physics::WorldShape& out) const = 0;
  // Logs a refused shape on the engine's log (the caller also gets it back).
  ShapeResult Refuse(const char* kind, const std::string& why) const;
  // The world point of a local point of the shape (offset applied, z 0).
  static Vector2 ToWorld(const Matrix4x4& localToWorld, Vector2 local);

 private:
  uint64_t creationOrder_;
  uint64_t shapeRevision_ = 1;
  mutable uint64_t cachedTransformVersion_ = 0;
  mutable uint64_t cachedShapeRevision_ = 0;
  mutable physics::WorldShape worldShape_;
  mutable uint64_t generation_ = 0;
  bool registered_ = false;
};

}  // namespace engine
