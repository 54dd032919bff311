// A polygon collider: one or more closed paths in the object's local space. Paths may be
// concave; each must be simple (no edge crossing or touching another edge of its path) and
// paths must not cross each other. Inside is decided by the even-odd rule over all paths,
// so a path lying within another one cuts a hole.
#pragma once

#include <vector>

#include "engine/physics2d/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  ColliderShape shapeType() const override { return ColliderShape::Polygon; }

  int pathCount() const { return static_cast<int>(paths_.size()); }
  // The path in local space; an empty list for an index outside [0, pathCount).
  const std::vector<Vector2>& GetPath(int i) const;
  // Replaces path i, or adds a path when i == pathCount(). A bad path is refused and the
  // collider keeps its shape.
  ShapeResult SetPath(int i, std::vector<Vector2> points);
  // Replaces every path at once (for example with a sprite's outline).
  ShapeResult SetPaths(std::vector<std::vector<Vector2>> paths);
  // Takes the outline paths of the sprite this object's SpriteRenderer shows.
  ShapeResult UseSpriteOutline();
  // Every path's vertices through the object's transform (offset applied, z 0), in the
  // order of GetPath; the queries use exactly these points.
  std::vector<std::vector<Vector2>> WorldPaths() const;

  // Added without paths to an object that shows a sprite, the collider takes the sprite's
  // outline, so a collider made for a skin follows that skin.
  void Awake() override;

 protected:
  void BuildWorldShape(const Matrix4x4& localToWorld, Vector3 lossyScale,
                       physics::WorldShape& out) const override;

 private:
  std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
