/*
 * Builds circles and polygons in world space and computes containment, distance, casts and overlap
 * for them in double precision. Polygon queries lean on Analyse, which finds the even-odd parity
 * and the nearest outline point in one pass over the edges. Both casts look for contact at the
 * start before searching for the earliest t in 0 to 1. A shape of kind None contains nothing, is
 * hit by nothing and lies at infinite distance.
 */
#include "engine/physics2d/world_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
// Squared, to compare with squared distances without a root.
constexpr double kTol2 = kOutlineTolerance * kOutlineTolerance;
// Slack on the edge parameter so that a segment through a vertex is caught by at least one
// of the two edges meeting there despite rounding.
constexpr double kEdgeSlack = 1e-9;

Vec2d Perp(Vec2d v) {
  return {-v.y, v.x};
}

// Parity of crossings (even-odd over all paths) and the nearest outline point.
struct PointInfo {
  bool parity = false;
  double minSq = kInf;
  Vec2d nearest;
};

PointInfo Analyse(const WorldShape& s, Vec2d p) {
  PointInfo info;
  for (const Edge& e : s.edges) {
    const Vec2d a = e.a, b = e.b;
    // A vertex level with p counts as not above it, so a ray through a vertex is counted once: for
    // p.y = 1, the edge from y 0 to 1 is skipped and the one from 1 to 2 counts. Level edges never
    // pass, which keeps the division below from being by zero.
    if ((a.y > p.y) != (b.y > p.y)) {
      double x = a.x + (p.y - a.y) * e.d.x / e.d.y;
      if (p.x < x) info.parity = !info.parity;
    }
    double dd = Dot(e.d, e.d);
    // Projects p onto the edge and clamps to its ends; an edge of zero length falls back to its
    // start.
    double t = dd > 0 ? std::clamp(Dot(p - a, e.d) / dd, 0.0, 1.0) : 0.0;
    Vec2d q = a + e.d * t;
    Vec2d w = p - q;
    double sq = Dot(w, w);
    if (sq < info.minSq) {
      info.minSq = sq;
      info.nearest = q;
    }
  }
  return info;
}

double CircleDistance(const WorldShape& s, Vec2d p) {
  return Length(p - s.center);
}

// Whether the segment p0 -> p0 + r can touch the box (slab test).
bool SegmentTouchesBox(Vec2d p0, Vec2d r, const Box& box) {
  // t0 to t1 is the part of the segment inside the slabs so far. If x allows 0.2 to 0.5 and y
  // allows 0.6 to 0.9, t0 becomes 0.6 and exceeds t1 at 0.5, a miss.
  double t0 = 0, t1 = 1;
  const double o[2] = {p0.x, p0.y}, d[2] = {r.x, r.y};
  const double lo[2] = {box.min.x, box.min.y}, hi[2] = {box.max.x, box.max.y};
  for (int k = 0; k < 2; ++k) {
    // No motion along this axis: the start must already lie between the sides, and dividing is
    // impossible.
    if (d[k] == 0) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    double inv = 1.0 / d[k];
    double ta = (lo[k] - o[k]) * inv, tb = (hi[k] - o[k]) * inv;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// Earliest t in [0, 1] at which o + t v reaches distance r from c; the start is outside.
bool RayCircle(Vec2d o, Vec2d v, Vec2d c, double r, double& t) {
  Vec2d f = o - c;
  double a = Dot(v, v);
  if (a == 0) return false;
  double b = Dot(f, v);
  double cc = Dot(f, f) - r * r;
  double disc = b * b - a * cc;
  if (disc < 0) return false;
  // The smaller root is where the circle is entered. For o (0,0), v (10,0), c (5,0) and r 1: a is
  // 100, b is -50, cc is 24, disc is 100, and the root is (50 - 10) / 100 = 0.4.
  double root = (-b - std::sqrt(disc)) / a;
  if (root < 0 || root > 1) return false;
  t = root;
  return true;
}

Vec2d AwayFrom(Vec2d v) {
  Vec2d n = Normalized(v);
  return {-n.x, -n.y};
}

bool StartHit(Vec2d p0, Vec2d contact, Vec2d dir, CastHit& hit) {
  hit.t = 0;
  hit.point = contact;
  Vec2d n = Normalized(p0 - contact);
  // When start and contact coincide there is no direction between them, so the normal faces
  // against the cast; it stays zero if the cast has no direction either.
  hit.normal = (n.x == 0 && n.y == 0) ? AwayFrom(dir) : n;
  return true;
}

// Segment-segment relation: 0 apart, 1 touching at a point (an end on the other or a shared
// vertex), 2 properly crossing or overlapping along a stretch.
int Relation(Vec2d a1, Vec2d b1, Vec2d a2, Vec2d b2) {
  auto orient = [](Vec2d p, Vec2d q, Vec2d r) {
    double v = Cross(q - p, r - p);
    return (v > 0) - (v < 0);
  };
  auto within = [](Vec2d p, Vec2d q, Vec2d r) {  // r on segment pq, given collinear
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  int o1 = orient(a1, b1, a2), o2 = orient(a1, b1, b2);
  int o3 = orient(a2, b2, a1), o4 = orient(a2, b2, b1);
  // Each segment has its ends strictly on both sides of the other.
  if (o1 * o2 < 0 && o3 * o4 < 0) return 2;
  if (o1 == 0 && o2 == 0) {  // collinear: overlapping stretch or a single shared point
    Vec2d d = b1 - a1;
    double dd = Dot(d, d);
    if (dd == 0) return within(a2, b2, a1) ? 1 : 0;
    // Places the second segment along the first, which runs from 0 to 1. For 0..4 and 2..6 this
    // gives 0.5 and 1.5, a shared stretch from 0.5 to 1 and relation 2. For 0..4 and 4..6 the
    // stretch shrinks to the point 1 and gives relation 1.
    double s0 = Dot(a2 - a1, d) / dd, s1 = Dot(b2 - a1, d) / dd;
    if (s0 > s1) std::swap(s0, s1);
    double lo = std::max(0.0, s0), hi = std::min(1.0, s1);
    if (lo > hi) return 0;
    return lo < hi ? 2 : 1;
  }
  if (o1 == 0 && within(a1, b1, a2)) return 1;
  if (o2 == 0 && within(a1, b1, b2)) return 1;
  if (o3 == 0 && within(a2, b2, a1)) return 1;
  if (o4 == 0 && within(a2, b2, b1)) return 1;
  return 0;
}

bool PolygonsOverlap(const WorldShape& a, const WorldShape& b) {
  for (const Edge& ea : a.edges) {
    Box ba;
    ba.Grow(ea.a);
    ba.Grow(ea.b);
    // Edges that cannot reach the other polygon are dropped before the inner loop.
    if (!ba.Intersects(b.bounds)) continue;
    for (const Edge& eb : b.edges) {
      if (std::max(eb.a.x, eb.b.x) < ba.min.x || std::min(eb.a.x, eb.b.x) > ba.max.x ||
          std::max(eb.a.y, eb.b.y) < ba.min.y || std::min(eb.a.y, eb.b.y) > ba.max.y)
        continue;
      // Touching outlines count as overlap.
      if (Relation(ea.a, ea.b, eb.a, eb.b) != 0) return true;
    }
  }
  // No outlines meet: one lies wholly inside the other, or they are apart.
  for (int start : a.pathStarts)
    if (Analyse(b, a.edges[static_cast<size_t>(start)].a).parity) return true;
  // The loop above finds a inside b, this one b inside a. One vertex per path is enough, because
  // outlines that do not meet leave a path wholly on one side. A polygon lying in the other's hole
  // gets even parity and counts as apart.
  for (int start : b.pathStarts)
    if (Analyse(a, b.edges[static_cast<size_t>(start)].a).parity) return true;
  return false;
}
}  // namespace

int SegmentRelation(Vec2d a1, Vec2d b1, Vec2d a2, Vec2d b2) {
  return Relation(a1, b1, a2, b2);
}

double Length(Vec2d v) {
  return std::sqrt(Dot(v, v));
}
Vec2d Normalized(Vec2d v) {
  double l = Length(v);
  // A zero vector stays zero instead of dividing by zero; callers test for that.
  return l > 0 ? v * (1.0 / l) : Vec2d{};
}

void Box::Grow(Vec2d p) {
  if (empty()) {
    min = max = p;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

Box Box::Padded(double pad) const {
  // Padding an empty box would turn it into one that contains points.
  if (empty()) return *this;
  return {{min.x - pad, min.y - pad}, {max.x + pad, max.y + pad}};
}

// Leaves center and radius as they were; they mean something only while kind is Circle.
void WorldShape::Clear() {
  kind = Kind::None;
  edges.clear();
  pathStarts.clear();
  bounds = Box{};
}

void WorldShape::SetCircle(Vec2d c, double r) {
  Clear();
  kind = Kind::Circle;
  center = c;
  radius = r;
  bounds.Grow({c.x - r, c.y - r});
  bounds.Grow({c.x + r, c.y + r});
}

void WorldShape::SetPolygon(const std::vector<Vec2d>& points, const std::vector<int>& pathSizes) {
  Clear();
  size_t base = 0;
  for (int n : pathSizes) {
    // An empty path uses no points and gets no start, so every value in pathStarts refers to a
    // real edge.
    if (n <= 0) continue;
    pathStarts.push_back(static_cast<int>(edges.size()));
    for (int i = 0; i < n; ++i) {
      Vec2d a = points[base + static_cast<size_t>(i)];
      // The remainder closes the path: with base 3 and n 4, the last edge runs from point 6 to
      // point 3.
      Vec2d b = points[base + static_cast<size_t>((i + 1) % n)];
      edges.push_back({a, b, b - a});
      bounds.Grow(a);
    }
    base += static_cast<size_t>(n);
  }
  kind = edges.empty() ? Kind::None : Kind::Polygon;
}

bool ContainsPoint(const WorldShape& s, Vec2d p) {
  switch (s.kind) {
    case WorldShape::Kind::Circle:
      // Strictly inside by more than the tolerance. PointOnOrInside is the counterpart that
      // accepts the band around the outline.
      return CircleDistance(s, p) < s.radius - kOutlineTolerance;
    case WorldShape::Kind::Polygon: {
      if (!s.bounds.Contains(p)) return false;
      PointInfo info = Analyse(s, p);
      return info.parity && info.minSq > kTol2;
    }
    case WorldShape::Kind::None:
      break;
  }
  return false;
}

bool PointOnOrInside(const WorldShape& s, Vec2d p) {
  switch (s.kind) {
    case WorldShape::Kind::Circle:
      return CircleDistance(s, p) <= s.radius + kOutlineTolerance;
    case WorldShape::Kind::Polygon: {
      // Without the padding, a point just outside the bounds but within tolerance of an edge would
      // be lost.
      if (!s.bounds.Padded(kOutlineTolerance).Contains(p)) return false;
      PointInfo info = Analyse(s, p);
      return info.parity || info.minSq <= kTol2;
    }
    case WorldShape::Kind::None:
      break;
  }
  return false;
}

double DistanceToShape(const WorldShape& s, Vec2d p) {
  switch (s.kind) {
    case WorldShape::Kind::Circle:
      return std::max(0.0, CircleDistance(s, p) - s.radius);
    case WorldShape::Kind::Polygon: {
      PointInfo info = Analyse(s, p);
      // Inside counts as distance 0, so a positive result means that p is outside.
      return info.parity ? 0.0 : std::sqrt(info.minSq);
    }
    case WorldShape::Kind::None:
      break;
  }
  return kInf;
}

bool SegmentCast(const WorldShape& s, Vec2d p0, Vec2d p1, CastHit& hit) {
  const Vec2d r = p1 - p0;
  switch (s.kind) {
    case WorldShape::Kind::None:
      return false;
    case WorldShape::Kind::Circle: {
      double dist = CircleDistance(s, p0);
      if (dist <= s.radius + kOutlineTolerance) {
        // A start slightly outside is moved onto the outline, while one inside is itself the
        // contact point.
        Vec2d contact = dist > s.radius ? s.center + Normalized(p0 - s.center) * s.radius : p0;
        hit.t = 0;
        hit.point = contact;
        hit.normal = AwayFrom(r);
        return true;
      }
      double t;
      if (!RayCircle(p0, r, s.center, s.radius, t)) return false;
      hit.t = t;
      hit.normal = Normalized(p0 + r * t - s.center);
      // Rebuilt from the normal so that it lies on the circle, free of the rounding in t.
      hit.point = s.center + hit.normal * s.radius;
      return true;
    }
    case WorldShape::Kind::Polygon:
      break;
  }
  // Wider than the tolerance, so that a start close to the outline gets past the quick rejection.
  const Box padded = s.bounds.Padded(2 * kOutlineTolerance);
  if (!SegmentTouchesBox(p0, r, padded)) return false;
  if (padded.Contains(p0)) {
    PointInfo info = Analyse(s, p0);
    if (info.parity || info.minSq <= kTol2) {
      hit.t = 0;
      hit.point = p0;
      hit.normal = AwayFrom(r);
      return true;
    }
  }
  double bestT = kInf, bestU = 0;
  const Edge* best = nullptr;
  for (const Edge& e : s.edges) {
    // Solves p0 + t r = a + u d with cross products. For p0 (0,0), r (4,0), a (2,-1) and d (0,4),
    // den is 16, t is 8/16 = 0.5 and u is 4/16 = 0.25, which meet at (2,0).
    double den = Cross(r, e.d);
    if (den == 0) continue;  // parallel: a collinear run is entered through a vertex of a neighbour
    Vec2d w = e.a - p0;
    double t = Cross(w, e.d) / den;
    if (t < 0 || t > 1 || t >= bestT) continue;
    double u = Cross(w, r) / den;
    if (u < -kEdgeSlack || u > 1 + kEdgeSlack) continue;
    bestT = t;
    // Takes the slack off again, so the reported point cannot lie past the edge's end.
    bestU = std::clamp(u, 0.0, 1.0);
    best = &e;
  }
  if (!best) return false;
  hit.t = bestT;
  hit.point = best->a + best->d * bestU;  // on the edge itself, not merely near it
  Vec2d n = Normalized(Perp(best->d));
  // Paths may wind either way, so the normal is turned to face the cast.
  if (Dot(n, r) > 0) n = {-n.x, -n.y};
  hit.normal = n;
  return true;
}

bool CircleCast(const WorldShape& s, Vec2d o, Vec2d v, double radius, CastHit& hit) {
  switch (s.kind) {
    case WorldShape::Kind::None:
      return false;
    case WorldShape::Kind::Circle: {
      // A moving circle against a still one is a ray against a circle of both radii: 1 and 2 make
      // 3.
      double reach = s.radius + radius;
      double dist = CircleDistance(s, o);
      if (dist <= reach) {
        Vec2d n = Normalized(o - s.center);
        // With the start centre inside the shape, min picks dist and the contact is that centre;
        // otherwise the contact lies on the outline.
        return StartHit(o, dist > 0 ? s.center + n * std::min(dist, s.radius) : o, v, hit);
      }
      double t;
      if (!RayCircle(o, v, s.center, reach, t)) return false;
      hit.t = t;
      hit.normal = Normalized(o + v * t - s.center);
      hit.point = s.center + hit.normal * s.radius;
      return true;
    }
    case WorldShape::Kind::Polygon:
      break;
  }
  if (!SegmentTouchesBox(o, v, s.bounds.Padded(radius))) return false;
  if (s.bounds.Padded(radius).Contains(o)) {
    PointInfo info = Analyse(s, o);
    // Parity comes first: a centre inside is its own contact, even when an edge is also within
    // reach.
    if (info.parity) return StartHit(o, o, v, hit);
    if (info.minSq <= radius * radius) return StartHit(o, info.nearest, v, hit);
  }
  double bestT = kInf;
  Vec2d bestContact;
  for (const Edge& e : s.edges) {
    double dd = Dot(e.d, e.d);
    if (dd > 0) {
      Vec2d n = Perp(e.d) * (1.0 / std::sqrt(dd));
      // s0 is the signed distance from the centre to the edge's line, and sv is how much it
      // changes over the whole cast.
      double s0 = Dot(o - e.a, n), sv = Dot(v, n);
      for (double side : {1.0, -1.0}) {
        // Keeps the side the centre starts beyond and moves towards.
        if (side * s0 <= radius || side * sv >= 0) continue;
        // With s0 5, sv -10 and radius 1 on side 1, t is (1 - 5) / -10 = 0.4.
        double t = (side * radius - s0) / sv;
        if (t < 0 || t > 1 || t >= bestT) continue;
        Vec2d c = o + v * t;
        double u = Dot(c - e.a, e.d) / dd;
        // Beyond the edge's ends the circle would meet a corner, which the vertex test below
        // handles.
        if (u < 0 || u > 1) continue;
        bestT = t;
        bestContact = e.a + e.d * u;
      }
    }
    double t;
    // Each vertex starts one edge, so testing e.a covers every corner.
    if (RayCircle(o, v, e.a, radius, t) && t < bestT) {
      bestT = t;
      bestContact = e.a;
    }
  }
  if (bestT == kInf) return false;
  hit.t = bestT;
  hit.point = bestContact;
  hit.normal = Normalized(o + v * bestT - bestContact);
  return true;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::None || b.kind == K::None || !a.bounds.Intersects(b.bounds)) return false;
  if (a.kind == K::Circle && b.kind == K::Circle)
    return Length(a.center - b.center) <= a.radius + b.radius;
  // A circle meets a polygon when its centre is inside or no farther than its radius from the
  // outline; exact touch counts.
  if (a.kind == K::Circle) return DistanceToShape(b, a.center) <= a.radius;
  if (b.kind == K::Circle) return DistanceToShape(a, b.center) <= b.radius;
  return PolygonsOverlap(a, b);
}

}  // namespace engine::physics
