// 2D physics queries on the current engine's colliders, over x and y, against a layer mask.
//
// Boundary rules (see README.md): a point within 1e-4 of a collider's outline is not inside
// it; a cast that starts on (within 1e-4) or inside a collider hits it at its start with
// fraction 0; a line cast's hit point on a polygon lies on the polygon's edge. Ties are
// ordered by the colliders' creation order, so results are the same for the same scene.
#pragma once

#include <vector>

#include "engine/core/layers.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/raycast_hit2d.h"

namespace engine {

class Physics2D {
 public:
  // The first collider along the segment; a start on or inside a collider is a hit there.
  static RaycastHit2D Linecast(Vector2 start, Vector2 end,
                               LayerMask mask = LayerMask::Everything());
  // Linecast from origin along direction (normalised here) over distance.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                              LayerMask mask = LayerMask::Everything());
  // Every collider the circle touches while its centre moves from origin along direction
  // (normalised here) over distance, nearest first; those touched at the start come first
  // with fraction 0.
  static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                 float distance,
                                                 LayerMask mask = LayerMask::Everything());
  // The collider nearest to the centre among those the circle touches (a centre inside a
  // collider counts as distance 0); equal distances go to the earliest created.
  static Collider2D* OverlapCircle(Vector2 point, float radius,
                                   LayerMask mask = LayerMask::Everything());
  // Every collider the circle touches, in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   LayerMask mask = LayerMask::Everything());
  // The earliest created collider containing the point.
  static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::Everything());
  // Every collider containing the point, in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                  LayerMask mask = LayerMask::Everything());
};

}  // namespace engine
