// A box collider: a rectangle of `size` centred on the offset, turned and scaled with the
// object.
#pragma once

#include <vector>

#include "engine/physics2d/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  ColliderShape shapeType() const override { return ColliderShape::Box; }
  Vector2 size() const { return size_; }
  // Refuses a zero, negative or non-finite width or height.
  ShapeResult SetSize(Vector2 size);
  // The four corners in world space, counter-clockwise from the bottom left.
  std::vector<Vector2> WorldCorners() const;

 protected:
  void BuildWorldShape(const Matrix4x4& localToWorld, Vector3 lossyScale,
                       physics::WorldShape& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
