// A collider's shape in world space and the exact tests the queries are built on.
// Coordinates are doubles made from the same float world vertices that
// PolygonCollider2D::WorldPaths() returns, so points the game computes from those vertices
// are judged against exactly the outline it sees.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::physics {

// Distance from an outline within which a point counts as lying on it.
inline constexpr double kOutlineTolerance = 1e-4;

struct Vec2d {
  double x = 0, y = 0;
  Vec2d operator+(Vec2d o) const { return {x + o.x, y + o.y}; }
  Vec2d operator-(Vec2d o) const { return {x - o.x, y - o.y}; }
  Vec2d operator*(double s) const { return {x * s, y * s}; }
};
inline double Dot(Vec2d a, Vec2d b) {
  return a.x * b.x + a.y * b.y;
}
inline double Cross(Vec2d a, Vec2d b) {
  return a.x * b.y - a.y * b.x;
}
double Length(Vec2d v);
Vec2d Normalized(Vec2d v);  // zero for a zero vector

struct Box {
  Vec2d min{1, 1}, max{-1, -1};  // empty until grown
  bool empty() const { return min.x > max.x; }
  void Grow(Vec2d p);
  Box Padded(double pad) const;
  bool Contains(Vec2d p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool Intersects(const Box& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

// An edge from a to b; d = b - a.
struct Edge {
  Vec2d a, b, d;
};

struct WorldShape {
  enum class Kind { None, Circle, Polygon };
  Kind kind = Kind::None;
  Vec2d center;                 // circle
  double radius = 0;            // circle
  std::vector<Edge> edges;      // polygon: every path's edges, closing edges included
  std::vector<int> pathStarts;  // index of each path's first edge
  Box bounds;

  void SetCircle(Vec2d c, double r);
  // `points` holds every path back to back; `pathSizes` their vertex counts.
  void SetPolygon(const std::vector<Vec2d>& points, const std::vector<int>& pathSizes);
  void Clear();
};

// Result of a cast: where along it (0..1), the contact point and the surface normal.
struct CastHit {
  double t = 0;
  Vec2d point;
  Vec2d normal;
};

// Strictly inside: a point within kOutlineTolerance of the outline is not inside.
bool ContainsPoint(const WorldShape& s, Vec2d p);
// Inside or within kOutlineTolerance of the outline (where a cast counts as starting in it).
bool PointOnOrInside(const WorldShape& s, Vec2d p);
// 0 inside, else the distance to the shape.
double DistanceToShape(const WorldShape& s, Vec2d p);
// First contact of the segment p0 -> p1; a segment that starts on or inside hits at t = 0.
bool SegmentCast(const WorldShape& s, Vec2d p0, Vec2d p1, CastHit& hit);
// First contact of a circle of `radius` whose centre moves from `o` to `o + v`; touching at
// the start gives t = 0.
bool CircleCast(const WorldShape& s, Vec2d o, Vec2d v, double radius, CastHit& hit);
// Whether two shapes share a point (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// 0: the segments are apart; 1: they touch at a single point; 2: they cross or overlap along
// a stretch.
int SegmentRelation(Vec2d a1, Vec2d b1, Vec2d a2, Vec2d b2);

}  // namespace engine::physics
