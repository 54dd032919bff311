// A circle collider: a radius around the offset point, scaled by the larger of the
// object's x and y scale.
#pragma once

#include "engine/physics2d/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  ColliderShape shapeType() const override { return ColliderShape::Circle; }
  float radius() const { return radius_; }
  // Refuses a radius that is zero, negative or not finite.
  ShapeResult SetRadius(float radius);

 protected:
  void BuildWorldShape(const Matrix4x4& localToWorld, Vector3 lossyScale,
                       physics::WorldShape& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
