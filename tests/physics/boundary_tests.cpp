// The outline rules the arm's wrapping stands on, checked with points made the way the game
// makes them: float crossings of a segment with the world-space edges of a polygon.
#include <gtest/gtest.h>

#include <random>

#include "scene_helpers.h"

namespace {

using namespace physics_test;
using engine::LayerMask;
using engine::Physics2D;

// Float crossing of p1-p2 with q1-q2, as a game computes it from WorldPaths().
bool Crossing(Vector2 p1, Vector2 p2, Vector2 q1, Vector2 q2, Vector2& out) {
  Vector2 r = p2 - p1, s = q2 - q1;
  float den = r.x * s.y - r.y * s.x;
  if (std::fabs(den) < 1e-4f) return false;
  float u = (r.x * (p1.y - q1.y) - r.y * (p1.x - q1.x)) / den;
  float t = ((p1.y - q1.y) * s.x - (p1.x - q1.x) * s.y) / den;
  if (u < 0 || u > 1 || t < 0 || t > 1) return false;
  out = {p1.x + r.x * t, p1.y + r.y * t};
  return true;
}

float DistanceToEdges(const std::vector<std::vector<Vector2>>& paths, Vector2 p) {
  float best = 1e9f;
  for (const auto& path : paths)
    for (size_t i = 0; i < path.size(); ++i) {
      Vector2 a = path[i], b = path[(i + 1) % path.size()];
      Vector2 d = b - a;
      float t = std::clamp(Vector2::Dot(p - a, d) / Vector2::Dot(d, d), 0.0f, 1.0f);
      best = std::min(best, (p - (a + d * t)).magnitude());
    }
  return best;
}

class OutlineRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // A concave peg, turned by an awkward angle, scaled unevenly and off the origin, so that
    // its world vertices carry rounding.
    auto& go = Place(e, "peg", {3.37f, -1.91f}, 37.3f, {1.31f, 0.77f});
    peg = &AddPolygon(go, {{{-1, -1}, {1.2f, -0.9f}, {0.9f, 1.1f}, {0.1f, 0.2f}, {-0.8f, 1}}});
  }
  engine::Engine e;
  engine::PolygonCollider2D* peg = nullptr;
};

TEST_F(OutlineRules, CrossingPointsAreNeverInsideAndCastsFromThemHitAtTheStart) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-2, 8);
  const auto world = peg->WorldPaths();
  int crossings = 0;
  for (int n = 0; n < 400; ++n) {
    Vector2 a{coord(rng), coord(rng) - 5}, b{coord(rng), coord(rng) - 5};
    for (const auto& path : world)
      for (size_t i = 0; i < path.size(); ++i) {
        Vector2 p;
        if (!Crossing(a, b, path[i], path[(i + 1) % path.size()], p)) continue;
        ++crossings;
        ASSERT_EQ(Physics2D::OverlapPoint(p, LayerMask::Everything()), nullptr)
            << "crossing (" << p.x << ", " << p.y << ") counted as inside";
        EXPECT_TRUE(Physics2D::OverlapPointAll(p, LayerMask::Everything()).empty());
        EXPECT_FALSE(peg->OverlapPoint(p));
        // Whichever way the next segment leaves the anchor, it is hit right there.
        for (Vector2 to : {a, b, Vector2{p.x + 3, p.y}, Vector2{p.x, p.y - 3}}) {
          auto hit = Physics2D::Linecast(p, to, LayerMask::Everything());
          ASSERT_EQ(hit.collider, peg);
          EXPECT_EQ(hit.fraction, 0);
          EXPECT_EQ(hit.point, p);
        }
      }
  }
  EXPECT_GT(crossings, 100);
}

TEST_F(OutlineRules, LinecastHitPointsLieOnTheOutline) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> coord(-2, 8);
  const auto world = peg->WorldPaths();
  int hits = 0;
  for (int n = 0; n < 2000; ++n) {
    Vector2 a{coord(rng), coord(rng) - 5}, b{coord(rng), coord(rng) - 5};
    auto hit = Physics2D::Linecast(a, b, LayerMask::Everything());
    if (!hit || hit.fraction == 0) continue;
    ++hits;
    EXPECT_LT(DistanceToEdges(world, hit.point), 1e-5f);
    // A point just before the hit along the segment is outside.
    Vector2 before = a + (b - a) * (hit.fraction * 0.999f);
    EXPECT_FALSE(peg->OverlapPoint(before));
  }
  EXPECT_GT(hits, 200);
}

TEST_F(OutlineRules, PointsNearTheOutlineFollowTheTolerance) {
  const auto world = peg->WorldPaths();
  Vector2 a = world[0][0], b = world[0][1];
  Vector2 mid = (a + b) * 0.5f;
  Vector2 edge = (b - a).normalized();
  Vector2 inward{-edge.y, edge.x};  // the path runs counter-clockwise
  ASSERT_TRUE(peg->OverlapPoint(mid + inward * 0.01f));
  EXPECT_FALSE(peg->OverlapPoint(mid));
  EXPECT_FALSE(peg->OverlapPoint(mid + inward * 0.5e-4f));
  EXPECT_TRUE(peg->OverlapPoint(mid + inward * 2e-4f));
  EXPECT_FALSE(peg->OverlapPoint(mid - inward * 0.5e-4f));
  EXPECT_FALSE(peg->OverlapPoint(a));  // a vertex
  // Casting from just outside (within the tolerance) still counts as starting on it.
  EXPECT_EQ(Physics2D::Linecast(mid - inward * 0.5e-4f, mid - inward * 3, LayerMask::Everything())
                .fraction,
            0);
  EXPECT_FALSE(
      Physics2D::Linecast(mid - inward * 3e-4f, mid - inward * 3, LayerMask::Everything()));
}

}  // namespace
