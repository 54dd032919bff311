/*
 * Checks and stores a circle's radius, and places the circle in the world by moving its offset
 * point through the matrix and scaling the radius separately.
 */
#include "engine/physics2d/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeResult CircleCollider2D::SetRadius(float radius) {
  if (!std::isfinite(radius))
    return Refuse("CircleCollider2D", "the radius is not a finite number");
  if (radius <= 0)
    return Refuse("CircleCollider2D",
                  "the radius must be greater than 0, got " + std::to_string(radius));
  radius_ = radius;
  ShapeChanged();
  return ShapeResult::Ok();
}

void CircleCollider2D::BuildWorldShape(const Matrix4x4& localToWorld, Vector3 lossyScale,
                                       physics::WorldShape& out) const {
  Vector2 c = ToWorld(localToWorld, offset);
  // A circle stays a circle under uneven or mirrored scale: radius 0.5 at scale (-3, 2) becomes
  // 1.5.
  double scale = std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y));
  out.SetCircle({c.x, c.y}, static_cast<double>(radius_) * scale);
}

}  // namespace engine
