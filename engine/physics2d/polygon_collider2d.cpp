/*
 * Holds a polygon's paths in local space and maps them to world points. SetPath, UseSpriteOutline
 * and Awake all end in SetPaths, the one place that checks, stores and announces new paths.
 * WorldPaths and BuildWorldShape apply the same offset and transform and must stay in step.
 */
#include "engine/physics2d/polygon_collider2d.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics2d/shape_validation.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {
// Lets GetPath return a reference even for an index out of range.
const std::vector<Vector2> kNoPath;
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int i) const {
  if (i < 0 || i >= pathCount()) return kNoPath;
  return paths_[static_cast<size_t>(i)];
}

ShapeResult PolygonCollider2D::SetPath(int i, std::vector<Vector2> points) {
  // With two paths, 0 and 1 replace, 2 appends and 3 is refused.
  if (i < 0 || i > pathCount())
    return Refuse("PolygonCollider2D", "path index " + std::to_string(i) + " is outside 0.." +
                                           std::to_string(pathCount()));
  // Edits a copy, so paths_ stays as it was if the new path is bad or crosses one of the others.
  auto next = paths_;
  if (i == pathCount()) {
    next.push_back(std::move(points));
  } else {
    next[static_cast<size_t>(i)] = std::move(points);
  }
  return SetPaths(std::move(next));
}

ShapeResult PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
  if (auto why = physics::CheckPaths(paths); !why.empty()) return Refuse("PolygonCollider2D", why);
  paths_ = std::move(paths);
  ShapeChanged();
  return ShapeResult::Ok();
}

ShapeResult PolygonCollider2D::UseSpriteOutline() {
  auto* renderer = gameObject().GetComponent<SpriteRenderer>();
  if (!renderer || !renderer->sprite)
    return Refuse("PolygonCollider2D", "the object shows no sprite to take an outline from");
  if (renderer->sprite->outline().empty())
    return Refuse("PolygonCollider2D", "sprite '" + renderer->sprite->name() + "' has no outline");
  return SetPaths(renderer->sprite->outline());
}

void PolygonCollider2D::Awake() {
  // Paths set before Awake take precedence over the sprite.
  if (!paths_.empty()) return;
  auto* renderer = gameObject().GetComponent<SpriteRenderer>();
  // Tested here so that an object without an outline does not run into the refusals of
  // UseSpriteOutline.
  if (renderer && renderer->sprite && !renderer->sprite->outline().empty()) UseSpriteOutline();
}

std::vector<std::vector<Vector2>> PolygonCollider2D::WorldPaths() const {
  Matrix4x4 m = transform().localToWorldMatrix();
  std::vector<std::vector<Vector2>> out;
  out.reserve(paths_.size());
  for (const auto& path : paths_) {
    auto& w = out.emplace_back();
    w.reserve(path.size());
    for (Vector2 v : path) w.push_back(ToWorld(m, v + offset));
  }
  return out;
}

void PolygonCollider2D::BuildWorldShape(const Matrix4x4& localToWorld, Vector3 /*lossyScale*/,
                                        physics::WorldShape& out) const {
  std::vector<physics::Vec2d> pts;
  std::vector<int> sizes;
  for (const auto& path : paths_) {
    for (Vector2 v : path) {
      Vector2 w = ToWorld(localToWorld, v + offset);
      pts.push_back({w.x, w.y});
    }
    // The sizes split the flat point list again: 4 and 3 mean points 0 to 3 and 4 to 6.
    sizes.push_back(static_cast<int>(path.size()));
  }
  out.SetPolygon(pts, sizes);
}

}  // namespace engine
