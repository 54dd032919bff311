/*
 * Reaches a hit's transform through its collider, null for a miss.
 */
#include "engine/physics2d/raycast_hit2d.h"

#include "engine/physics2d/collider2d.h"

namespace engine {

Transform* RaycastHit2D::transform() const {
  return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
