// What a cast found: the collider, the contact point and normal, and how far along.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;       // the contact point on the collider
  Vector2 normal;      // the surface normal there (against the cast direction at a start hit)
  float fraction = 0;  // 0..1 along the cast
  float distance = 0;  // fraction times the cast's length
  Vector2 centroid;    // a circle cast's centre at the contact; the point for a line cast

  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
