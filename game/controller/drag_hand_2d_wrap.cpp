// The arm's anchors: wrapping around turn-point polygons, releasing anchors when the hand
// swings back, and the check that refuses a move into a turn-point object.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "game/controller/drag_hand_2d.h"
#include "game/controller/sprite_outline_toggle.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
// Every new segment crosses the edge its own start anchor lies on; that crossing is the
// anchor itself and must not come back as a new one.
constexpr float kSameAnchorDistance = 0.05f;
// A line cast ends on the outline it hits; this much slack counts as on the outline.
constexpr float kOnOutlineDistance = 0.02f;
constexpr float kInsideProbeStep = 0.05f;
// A dot product above 0.7 means the two directions lie less than about 45.6 degrees apart.
constexpr float kUnwrapMinDot = 0.7f;
constexpr float kUnwrapMaxDistance = 2.0f;
constexpr float kParallelGuard = 1e-4f;

// May be null, since a turn-point object need not carry the outline component; callers test the
// result.
SpriteOutlineToggle* OutlineOf(const engine::Collider2D& collider) {
  return collider.gameObject().GetComponent<SpriteOutlineToggle>();
}

// The shape is tested before the cast because static_cast does no check of its own; null and other
// shapes both give nullptr.
const engine::PolygonCollider2D* AsPolygon(const engine::Collider2D* collider) {
  if (!collider || collider->shapeType() != engine::ColliderShape::Polygon) return nullptr;
  return static_cast<const engine::PolygonCollider2D*>(collider);
}
}  // namespace

// Adds an anchor wherever the last free segment, from the newest anchor or the arm start to the
// hand, crosses a polygon edge. The circle cast only gathers nearby polygons; the anchors come
// from exact crossings of the centre line.
void DragHand2D::DetectTurnPoint() {
  const Vector3 from = turnPoints.empty() ? armStart->position() : turnPoints.back();
  const Vector3 hand = handPivot->position();
  const Vector3 direction = (hand - from).normalized();
  const float distance = Vector3::Distance(from, hand);

  auto hits = engine::Physics2D::CircleCastAll(from.xy(), detectionRadius, direction.xy(), distance,
                                               turnPointLayers);

  // Taken before the loop that appends to turnPoints, so the filter below compares with the anchor
  // this segment starts from.
  const bool hadAnchors = !turnPoints.empty();
  const Vector3 lastAnchor = hadAnchors ? turnPoints.back() : Vector3{};
  std::vector<Vector3> candidates;
  for (const auto& hit : hits) {
    const engine::PolygonCollider2D* polygon = AsPolygon(hit.collider);
    if (!polygon) continue;
    // The outline goes on for each polygon the wide cast touches, even if the centre line crosses
    // none of its edges.
    if (SpriteOutlineToggle* outline = OutlineOf(*polygon)) outline->outlineActive = true;
    for (const auto& path : polygon->WorldPaths()) {
      const size_t n = path.size();
      for (size_t i = 0; i < n; ++i) {
        Vector2 a(path[i].x, path[i].y);
        // The modulo closes the path: with four vertices, the edge at i = 3 runs from vertex 3
        // back to vertex 0.
        Vector2 b(path[(i + 1) % n].x, path[(i + 1) % n].y);
        Vector3 crossing;
        if (!LineSegmentsIntersect(from.xy(), hand.xy(), a, b, crossing)) continue;
        if (!hadAnchors || Vector3::Distance(crossing, lastAnchor) > kSameAnchorDistance)
          candidates.push_back(crossing);
      }
    }
  }

  // Crossings arrive in polygon and edge order, but turnPoints must run from the arm start towards
  // the hand: its last entry is taken as the start of the free segment, and CheckObstacleFailure
  // walks it in order.
  std::stable_sort(candidates.begin(), candidates.end(), [&from](Vector3 a, Vector3 b) {
    return Vector3::Distance(a, from) < Vector3::Distance(b, from);
  });
  for (const Vector3& candidate : candidates) {
    if (IsPointInsideAnyTurnPointObject(candidate.xy())) continue;
    turnPoints.push_back(candidate);
  }
}

void DragHand2D::TryUnwrap() {
  while (!turnPoints.empty()) {
    const Vector3 anchor = turnPoints.back();
    const Vector3 previous =
        turnPoints.size() >= 2 ? turnPoints[turnPoints.size() - 2] : armStart->position();
    const Vector3 hand = handPivot->position();
    const Vector3 back = (previous - anchor).normalized();
    const Vector3 toHand = (hand - anchor).normalized();
    const float handDistance = Vector3::Distance(anchor, hand);
    // Both comparisons sit inside the negation, so a NaN also ends the loop and keeps the anchor.
    if (!(Vector3::Dot(back, toHand) > kUnwrapMinDot && handDistance < kUnwrapMaxDistance)) return;

    SetOutlineNear(anchor, false);
    turnPoints.pop_back();
  }
}

void DragHand2D::SetOutlineNear(Vector3 anchor, bool active) const {
  // Anchors keep no reference to their object; find it again where the anchor lies.
  engine::Collider2D* collider =
      engine::Physics2D::OverlapCircle(anchor.xy(), 2 * detectionRadius, turnPointLayers);
  if (!collider) return;
  if (SpriteOutlineToggle* outline = OutlineOf(*collider)) outline->outlineActive = active;
}

// Judges a move by the hit its line cast returns. The tests run from permissive to strict: no hit,
// a hit at an anchor and a hit on a polygon outline are accepted before the inside probes can
// refuse.
bool DragHand2D::IsPathValid(Vector3 start, Vector3 end) {
  const engine::RaycastHit2D hit =
      engine::Physics2D::Linecast(start.xy(), end.xy(), turnPointLayers);
  if (!hit.collider) return true;

  // A segment that starts at an anchor on an outline is hit right at its start.
  for (const Vector3& anchor : turnPoints)
    if (Vector2::Distance(hit.point, anchor.xy()) < kOnOutlineDistance) return true;

  // Colliders that are not polygons skip the edge test and go straight to the probes.
  if (const engine::PolygonCollider2D* polygon = AsPolygon(hit.collider)) {
    for (const auto& path : polygon->WorldPaths()) {
      const size_t n = path.size();
      for (size_t i = 0; i < n; ++i) {
        Vector2 a(path[i].x, path[i].y);
        Vector2 b(path[(i + 1) % n].x, path[(i + 1) % n].y);
        if (PointToLineSegmentDistance(hit.point, a, b) < kOnOutlineDistance) return true;
      }
    }
  }

  const Vector2 direction = (hit.point - start.xy()).normalized();
  const Vector2 before = hit.point - direction * kInsideProbeStep;
  const Vector2 after = hit.point + direction * kInsideProbeStep;
  const bool beforeInside = IsPointInsideAnyTurnPointObject(before);
  const bool afterInside = IsPointInsideAnyTurnPointObject(after);
  // Outside before the hit and inside after it means the move enters an object.
  if (afterInside && !beforeInside) {
    engine::Debug::Log("Trying to go INSIDE - FAIL");
    return false;
  }
  // A start side that is already inside is refused whatever the far probe found.
  if (beforeInside) {
    engine::Debug::Log("Already INSIDE - FAIL");
    return false;
  }
  return true;
}

// Counts colliders of every shape on turnPointLayers, not just polygons.
bool DragHand2D::IsPointInsideAnyTurnPointObject(Vector2 point) const {
  return !engine::Physics2D::OverlapPointAll(point, turnPointLayers).empty();
}

// Projects the point onto the segment and clamps to its ends. For the segment (0,0) to (4,0), the
// point (1,1) projects to t = 1 and gives 1; the point (6,0) has t = 6, past the end, and gives 2.
float DragHand2D::PointToLineSegmentDistance(Vector2 point, Vector2 lineStart, Vector2 lineEnd) {
  const float length = Vector2::Distance(lineEnd, lineStart);
  // Such a short segment is treated as a point, which also avoids dividing by a length near zero.
  if (length < 1e-4f) return Vector2::Distance(point, lineStart);
  const Vector2 unit = (lineEnd - lineStart) / length;
  const float t = Vector2::Dot(point - lineStart, unit);
  if (t < 0) return Vector2::Distance(point, lineStart);
  if (t > length) return Vector2::Distance(point, lineEnd);
  return Vector2::Distance(point, lineStart + unit * t);
}

// Solves p1 + r*t = q1 + s*u. For (0,0)-(4,0) and (1,-1)-(1,1), den is 8, u is 0.5 and t is 0.25,
// so the crossing is (1,0). On failure the intersection is left at zero.
bool DragHand2D::LineSegmentsIntersect(Vector2 p1, Vector2 p2, Vector2 q1, Vector2 q2,
                                       Vector3& intersection) {
  intersection = Vector3(0, 0, 0);
  const Vector2 r = p2 - p1;
  const Vector2 s = q2 - q1;
  // On the raw cross product: short or nearly parallel segments count as not crossing.
  const float den = r.x * s.y - r.y * s.x;
  // The product scales with both lengths: perpendicular segments of 0.01 and 0.005 give 0.00005
  // and are rejected.
  if (std::fabs(den) < kParallelGuard) return false;
  const float u = (r.x * (p1.y - q1.y) - r.y * (p1.x - q1.x)) / den;
  // Both ranges include their ends, so segments that merely touch at an endpoint count as
  // crossing.
  if (u < 0 || u > 1) return false;
  const float t = ((p1.y - q1.y) * s.x - (p1.x - q1.x) * s.y) / den;
  if (t < 0 || t > 1) return false;
  intersection = Vector3(p1.x + r.x * t, p1.y + r.y * t, 0);
  return true;
}

}  // namespace game
