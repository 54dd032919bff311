/*
 * Derives a box's four corners from its offset and size and moves them into world space, both for
 * callers and for the polygon that the base class caches. A new size is checked first, then
 * stored, then announced through ShapeChanged so that the cached shape is rebuilt.
 */
#include "engine/physics2d/box_collider2d.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {
// Size (2, 1) at offset (0, 0) gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
std::vector<Vector2> LocalCorners(Vector2 offset, Vector2 size) {
  Vector2 h = size * 0.5f;
  return {offset + Vector2(-h.x, -h.y), offset + Vector2(h.x, -h.y), offset + Vector2(h.x, h.y),
          offset + Vector2(-h.x, h.y)};
}
}  // namespace

ShapeResult BoxCollider2D::SetSize(Vector2 size) {
  // Tested before the sign, since NaN would pass the <= 0 check below.
  if (!std::isfinite(size.x) || !std::isfinite(size.y))
    return Refuse("BoxCollider2D", "the size is not a finite number");
  if (size.x <= 0 || size.y <= 0)
    return Refuse("BoxCollider2D", "the width and height must be greater than 0, got (" +
                                       std::to_string(size.x) + ", " + std::to_string(size.y) +
                                       ")");
  size_ = size;
  ShapeChanged();
  return ShapeResult::Ok();
}

std::vector<Vector2> BoxCollider2D::WorldCorners() const {
  Matrix4x4 m = transform().localToWorldMatrix();
  std::vector<Vector2> out;
  for (Vector2 c : LocalCorners(offset, size_)) out.push_back(ToWorld(m, c));
  return out;
}

void BoxCollider2D::BuildWorldShape(const Matrix4x4& localToWorld, Vector3 /*lossyScale*/,
                                    physics::WorldShape& out) const {
  std::vector<physics::Vec2d> pts;
  for (Vector2 c : LocalCorners(offset, size_)) {
    Vector2 w = ToWorld(localToWorld, c);
    pts.push_back({w.x, w.y});
  }
  out.SetPolygon(pts, {4});
}

}  // namespace engine
