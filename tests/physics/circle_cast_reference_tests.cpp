// Circle casts and circle overlaps on a random scene of convex shapes against a slow
// reference: the distance from the cast's centre line to each shape, found by searching the
// (convex) distance function along it. Catches colliders the grid fails to offer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "scene_helpers.h"

namespace {

using namespace physics_test;
using engine::Collider2D;
using engine::LayerMask;
using engine::Physics2D;

struct Reference {
  std::vector<Vector2> polygon;  // world corners, or empty for a circle
  Vector2 centre;
  float radius = 0;

  double Distance(Vector2 p) const {
    if (polygon.empty()) return std::max(0.0, double((p - centre).magnitude()) - radius);
    bool inside = false;
    double best = 1e300;
    for (size_t i = 0; i < polygon.size(); ++i) {
      Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
        inside = !inside;
      Vector2 d = b - a;
      float t = std::clamp(Vector2::Dot(p - a, d) / Vector2::Dot(d, d), 0.0f, 1.0f);
      best = std::min(best, double((p - (a + d * t)).magnitude()));
    }
    return inside ? 0 : best;
  }
};

class CircleCastReference : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-10, 10), unit(0, 1);
    for (int n = 0; n < 60; ++n) {
      auto& go = Place(e, std::to_string(n), {pos(rng), pos(rng)}, 360 * unit(rng),
                       {0.5f + unit(rng), 0.5f + unit(rng)});
      Reference ref;
      Collider2D* c = nullptr;
      if (n % 3 == 0) {
        auto& circle = go.AddComponent<engine::CircleCollider2D>();
        EXPECT_TRUE(circle.SetRadius(0.2f + unit(rng)));
        ref.centre = go.transform().position().xy();
        float s = std::max(go.transform().lossyScale().x, go.transform().lossyScale().y);
        ref.radius = circle.radius() * s;
        c = &circle;
      } else if (n % 3 == 1) {
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        EXPECT_TRUE(box.SetSize({0.3f + 2 * unit(rng), 0.3f + 2 * unit(rng)}));
        ref.polygon = box.WorldCorners();
        c = &box;
      } else {
        std::vector<Vector2> local;
        int k = 3 + n % 5;
        for (int i = 0; i < k; ++i) {
          float a = (i + 0.2f + 0.6f * unit(rng)) / k * 6.2831853f;
          local.push_back({std::cos(a), std::sin(a)});
        }
        auto& poly = AddPolygon(go, {local});
        ref.polygon = poly.WorldPaths()[0];
        c = &poly;
      }
      refs[c] = ref;
    }
  }
  engine::Engine e;
  std::map<const Collider2D*, Reference> refs;
};

TEST_F(CircleCastReference, CastsAndOverlapsFindWhatTheReferenceFinds) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> pos(-12, 12), unit(0, 1);
  int reported = 0;
  for (int q = 0; q < 600; ++q) {
    Vector2 o{pos(rng), pos(rng)};
    float angle = 6.2831853f * unit(rng);
    Vector2 dir{std::cos(angle), std::sin(angle)};
    float length = q % 10 == 0 ? 0 : 10 * unit(rng);
    float r = 0.05f + 0.5f * unit(rng);
    auto hits = Physics2D::CircleCastAll(o, r, dir, length, LayerMask::Everything());
    std::map<const Collider2D*, float> got;
    for (size_t i = 0; i < hits.size(); ++i) {
      got[hits[i].collider] = hits[i].fraction;
      if (i > 0) {
        EXPECT_LE(hits[i - 1].fraction, hits[i].fraction);
      }
    }
    reported += static_cast<int>(hits.size());
    for (const auto& entry : refs) {
      const auto& collider = entry.first;
      const auto& ref = entry.second;
      auto at = [&](double t) { return ref.Distance(o + dir * float(length * t)); };
      // Nearest approach along the sweep (the distance to a convex shape is convex in t).
      double lo = 0, hi = 1;
      for (int i = 0; i < 80; ++i) {
        double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        (at(m1) <= at(m2) ? hi : lo) = (at(m1) <= at(m2) ? m2 : m1);
      }
      double nearest = std::min({at(0), at(lo), at(1)});
      SCOPED_TRACE(testing::Message()
                   << "cast " << q << " collider " << collider->gameObject().name());
      if (std::fabs(nearest - r) < 1e-4) continue;  // a graze too close to call in floats
      ASSERT_EQ(got.count(collider) == 1, nearest < r) << "nearest " << nearest << " radius " << r;
      if (nearest >= r) continue;
      // First touch: where the distance falls to the radius.
      double first = 0;
      if (at(0) > r) {
        double a = 0, b = lo;
        if (at(b) > r) b = 1;
        for (int i = 0; i < 60; ++i) ((at((a + b) / 2) > r) ? a : b) = (a + b) / 2;
        first = b;
      }
      EXPECT_NEAR(got[collider], first, 1e-4 + 2e-5 / std::max(length, 1e-3f));
    }
    // The overlap at the start agrees with the casts' zero-fraction hits.
    auto all = Physics2D::OverlapCircleAll(o, r, LayerMask::Everything());
    size_t atStart = 0;
    for (auto& h : hits) atStart += h.fraction == 0 ? 1 : 0;
    EXPECT_EQ(all.size(), atStart);
    Collider2D* one = Physics2D::OverlapCircle(o, r, LayerMask::Everything());
    EXPECT_EQ(one != nullptr, !all.empty());
  }
  EXPECT_GT(reported, 300);
}

}  // namespace
