/*
 * Decides whether polygon paths can be used and returns the first reason against them, or an empty
 * string. CheckPaths limits the sizes, runs CheckPath on each path and then compares the edges of
 * different paths. The order matters: the limit must precede the quadratic loops, and the finite
 * check must precede the geometry.
 */
#include "engine/physics2d/shape_validation.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/world_shape.h"

namespace engine::physics {

namespace {
// The checks compare every edge with every other; the bound keeps a collider's setup quick.
constexpr size_t kMaxVertices = 1024;

Vec2d D(Vector2 v) {
  return {v.x, v.y};
}

std::string Where(int index) {
  return "path " + std::to_string(index) + ": ";
}

// The path without repeated neighbours (cyclically), with each kept vertex's original index.
void Compact(const std::vector<Vector2>& path, std::vector<Vec2d>& pts, std::vector<int>& idx) {
  pts.clear();
  idx.clear();
  for (size_t i = 0; i < path.size(); ++i) {
    Vec2d p = D(path[i]);
    // A repeated neighbour would form an edge of zero length, which has no direction for the fold
    // test.
    if (!pts.empty() && pts.back().x == p.x && pts.back().y == p.y) continue;
    pts.push_back(p);
    idx.push_back(static_cast<int>(i));
  }
  // A path closed by repeating its first vertex, A B C A, becomes A B C.
  while (pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y) {
    pts.pop_back();
    idx.pop_back();
  }
}
}  // namespace

std::string CheckPath(const std::vector<Vector2>& path, int index) {
  if (path.size() > kMaxVertices)
    return Where(index) + "has " + std::to_string(path.size()) + " vertices; at most " +
           std::to_string(kMaxVertices);
  // A NaN makes comparisons false and could slip through the tests below.
  for (size_t i = 0; i < path.size(); ++i)
    if (!std::isfinite(path[i].x) || !std::isfinite(path[i].y))
      return Where(index) + "vertex " + std::to_string(i) + " is not a finite number";
  std::vector<Vec2d> pts;
  std::vector<int> idx;
  Compact(path, pts, idx);
  // Distinct vertices anywhere in the path, not only between neighbours.
  std::vector<std::pair<double, double>> distinct;
  for (Vec2d p : pts) distinct.emplace_back(p.x, p.y);
  std::sort(distinct.begin(), distinct.end());
  // Sorting brings equal points together, as unique drops only neighbours. A B A B keeps four
  // vertices in pts but counts as two here.
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (distinct.size() < 3)
    return Where(index) + "needs at least 3 distinct vertices, has " +
           std::to_string(distinct.size());

  const size_t n = pts.size();
  auto a = [&](size_t e) { return pts[e]; };
  auto b = [&](size_t e) { return pts[(e + 1) % n]; };
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // The last edge ends at vertex 0, so edges 0 and n - 1 are neighbours too.
      bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      if (adjacent) {
        // Neighbours share one vertex; they must not run back along each other.
        size_t first = (j == i + 1) ? i : j, second = (j == i + 1) ? j : i;
        // The edge called first ends where second starts; for edges 0 and n - 1, first is n - 1
        // and the shared vertex is 0.
        Vec2d d1 = b(first) - a(first), d2 = b(second) - a(second);
        // From (0,0) to (2,0) and back to (1,0) gives cross 0 and dot -2, a fold. Going straight
        // on gives a positive dot and is allowed.
        if (Cross(d1, d2) == 0 && Dot(d1, d2) < 0)
          return Where(index) + "folds back on itself at vertex " +
                 std::to_string(idx[(first + 1) % n]);
        continue;
      }
      // Edges that are not neighbours may not even touch, so relation 1 is refused as well.
      if (SegmentRelation(a(i), b(i), a(j), b(j)) != 0)
        return Where(index) + "crosses itself (the edges from vertex " + std::to_string(idx[i]) +
               " and from vertex " + std::to_string(idx[j]) + ")";
    }
  }
  double area2 = 0;
  // Sums twice the signed area, 2 for a unit square. Either winding passes, as only zero is
  // refused.
  for (size_t i = 0; i < n; ++i) area2 += Cross(a(i), b(i));
  if (area2 == 0) return Where(index) + "encloses no area";
  return {};
}

std::string CheckPaths(const std::vector<std::vector<Vector2>>& paths) {
  // The sizes first: they bound the work of everything after.
  size_t total = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].size() > kMaxVertices) return CheckPath(paths[i], static_cast<int>(i));
    total += paths[i].size();
  }
  // Two paths of 600 vertices pass one by one but are refused together.
  if (total > kMaxVertices)
    return "the paths have " + std::to_string(total) + " vertices in all; at most " +
           std::to_string(kMaxVertices);
  for (size_t i = 0; i < paths.size(); ++i)
    if (auto why = CheckPath(paths[i], static_cast<int>(i)); !why.empty()) return why;
  for (size_t p = 0; p < paths.size(); ++p)
    for (size_t q = p + 1; q < paths.size(); ++q) {
      const auto& P = paths[p];
      const auto& Q = paths[q];
      // Runs on the raw paths, repeated vertices included: an edge of zero length yields relation
      // 0 or 1, and only 2 refuses. Sharing a stretch of an edge is also 2.
      for (size_t i = 0; i < P.size(); ++i)
        for (size_t j = 0; j < Q.size(); ++j)
          if (SegmentRelation(D(P[i]), D(P[(i + 1) % P.size()]), D(Q[j]),
                              D(Q[(j + 1) % Q.size()])) == 2)
            return "paths " + std::to_string(p) + " and " + std::to_string(q) + " cross each other";
    }
  return {};
}

}  // namespace engine::physics
