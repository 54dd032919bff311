/*
 * Decides whether a list of points forms a simple closed polygon with area, and words the first
 * problem found. The checks go from cheap and general to the pairwise edge test, which relies on
 * Cross for the side a point lies on. The last point joins back to the first, so callers leave out
 * a closing duplicate.
 */
#include "game/content/shape_checks.h"

#include <cmath>

namespace game {

namespace {

constexpr float kSamePoint = 1e-4f;
// The checks below compare every edge with every other; a bound keeps a level file from
// making its loading slow (a level's pegs have tens of points).
constexpr size_t kMaxPolygonPoints = 256;

// Twice the signed area of triangle o, a, b: positive when b lies to the left of the line from o
// to a, near zero when the three are in line.
float Cross(engine::Vector2 o, engine::Vector2 a, engine::Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool SegmentsCross(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d) {
  float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // Each segment's ends must lie strictly on opposite sides of the other; a zero falls through to
  // the touch test.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  // Touching counts too: a vertex lying on a non-neighbouring edge makes the path non-simple.
  auto onSegment = [](engine::Vector2 p, engine::Vector2 q, engine::Vector2 r, float cr) {
    // Being in line is not enough, so r must also fall within the box around p and q.
    return std::fabs(cr) < 1e-6f && std::min(p.x, q.x) - 1e-6f <= r.x &&
           r.x <= std::max(p.x, q.x) + 1e-6f && std::min(p.y, q.y) - 1e-6f <= r.y &&
           r.y <= std::max(p.y, q.y) + 1e-6f;
  };
  return onSegment(c, d, a, d1) || onSegment(c, d, b, d2) || onSegment(a, b, c, d3) ||
         onSegment(a, b, d, d4);
}

}  // namespace

std::optional<std::string> PolygonProblem(const std::vector<engine::Vector2>& points) {
  if (points.size() > kMaxPolygonPoints)
    return "has " + std::to_string(points.size()) + " points; at most " +
           std::to_string(kMaxPolygonPoints);
  std::vector<engine::Vector2> distinct;
  for (auto p : points) {
    bool seen = false;
    // Counts places and not entries: A, B, A, B has four points but only two distinct ones.
    for (auto q : distinct) seen = seen || engine::Vector2::Distance(p, q) < kSamePoint;
    if (!seen) distinct.push_back(p);
  }
  if (distinct.size() < 3) return "needs at least 3 distinct points";
  const size_t n = points.size();
  // The index wraps, so a square whose first corner is repeated as a fifth point fails here with
  // points 4 and 0.
  for (size_t i = 0; i < n; ++i)
    if (engine::Vector2::Distance(points[i], points[(i + 1) % n]) < kSamePoint)
      return "points " + std::to_string(i) + " and " + std::to_string((i + 1) % n) +
             " are the same point";
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto a = points[i], b = points[(i + 1) % n];
    // Shoelace sum, twice the signed area: a unit square gives 2 or -2, and the absolute value
    // below accepts either winding.
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (std::fabs(area) / 2 < 1e-4) return "the points enclose no area";
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a vertex
      if (SegmentsCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
        return "edges " + std::to_string(i) + " and " + std::to_string(j) +
               " cross: the outline must not cross itself";
    }
  return std::nullopt;
}

}  // namespace game
