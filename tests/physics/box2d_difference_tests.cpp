// Our line casts against Box2D's on random convex polygons and circles: for segments that
// start outside every shape, both must find a first hit at the same fraction.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "scene_helpers.h"

namespace {

using namespace physics_test;
using engine::LayerMask;
using engine::Physics2D;

// Box2D reports fixtures along a ray in no set order, so one report is not yet the nearest hit. A
// null fixture after the cast means that nothing was hit.
struct ClosestHit : b2RayCastCallback {
  b2Fixture* fixture = nullptr;
  float fraction = 1;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
    fixture = f;
    fraction = frac;
    // Returning the fraction clips the ray there, so a later report can only be as near or nearer
    // and the last one stored is the closest.
    return frac;
  }
};

class AgainstBox2D : public ::testing::TestWithParam<unsigned> {
 protected:
  void Build(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-15, 15), unit(0, 1), angle(0, 360);
    for (int n = 0; n < 40; ++n) {
      Vector2 at{pos(rng), pos(rng)};
      float degrees = angle(rng);
      b2BodyDef def;
      def.position.Set(at.x, at.y);
      def.angle = degrees * engine::Mathf::Deg2Rad;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fixture;
      engine::Collider2D* ours = nullptr;
      b2PolygonShape polygon;
      b2CircleShape circle;
      if (n % 3 == 2) {
        float r = 0.3f + 1.2f * unit(rng);
        auto& go = Place(e, std::string("circle").append(std::to_string(n)), at, degrees);
        auto& c = go.AddComponent<engine::CircleCollider2D>();
        EXPECT_TRUE(c.SetRadius(r));
        ours = &c;
        circle.m_radius = r;
        // CreateFixture clones the shape, so pointing at a local of this loop pass is enough.
        fixture.shape = &circle;
      } else {
        // Points on an ellipse in angular order are convex; scaling stays convex.
        int count = 3 + static_cast<int>(unit(rng) * 6) % 6;
        std::vector<float> turns;
        // Vertex k lies between (k + 0.2) / count and (k + 0.8) / count of a turn, so the angles
        // rise and neighbours stay at least 0.4 / count apart.
        for (int k = 0; k < count; ++k) turns.push_back((k + 0.2f + 0.6f * unit(rng)) / count);
        float radius = 0.5f + 1.5f * unit(rng);
        Vector2 scale{0.5f + unit(rng), 0.5f + unit(rng)};
        std::vector<Vector2> local;
        // The count runs from 3 to 8, and 8 is Box2D's default limit for a polygon.
        b2Vec2 scaled[b2_maxPolygonVertices];
        for (int k = 0; k < count; ++k) {
          float a = turns[static_cast<size_t>(k)] * 6.2831853f;
          local.push_back({radius * std::cos(a), radius * std::sin(a)});
          // Box2D bodies have no scale, so it is baked into these vertices, while our collider
          // gets the unscaled points and the scale through its transform.
          scaled[k].Set(local.back().x * scale.x, local.back().y * scale.y);
        }
        auto& go = Place(e, std::string("polygon").append(std::to_string(n)), at, degrees, scale);
        ours = &AddPolygon(go, {local});
        polygon.Set(scaled, count);
        // Set may weld close vertices or drop some from the hull; an equal count shows that both
        // sides hold the same polygon.
        ASSERT_EQ(polygon.m_count, count);
        fixture.shape = &polygon;
      }
      // Carries our collider through Box2D, so that a hit fixture can be matched to it.
      fixture.userData.pointer = reinterpret_cast<uintptr_t>(ours);
      body->CreateFixture(&fixture);
    }
  }

  // A Box2D ray does not report a shape it starts in, whereas ours reports it at fraction 0, so
  // such starts cannot be compared.
  bool InsideAnyBox2DShape(b2Vec2 p) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (f->TestPoint(p)) return true;
    return false;
  }

  engine::Engine e;
  b2World world{b2Vec2(0, 0)};
};

TEST_P(AgainstBox2D, FirstHitFractionsAgree) {
  std::mt19937 rng(GetParam());
  Build(rng);
  std::uniform_real_distribution<float> pos(-18, 18);
  int compared = 0, hits = 0;
  while (compared < 3000) {
    Vector2 a{pos(rng), pos(rng)}, b{pos(rng), pos(rng)};
    if ((b - a).magnitude() < 0.1f) continue;
    // The zero-length cast also drops starts that lie within our outline tolerance but outside
    // Box2D's shape.
    if (InsideAnyBox2DShape({a.x, a.y}) || Physics2D::Linecast(a, a, LayerMask::Everything()))
      continue;
    ++compared;
    ClosestHit theirs;
    world.RayCast(&theirs, {a.x, a.y}, {b.x, b.y});
    auto ours = Physics2D::Linecast(a, b, LayerMask::Everything());
    SCOPED_TRACE(testing::Message()
                 << "segment (" << a.x << ", " << a.y << ") -> (" << b.x << ", " << b.y << ")");
    ASSERT_EQ(static_cast<bool>(ours), theirs.fixture != nullptr);
    if (!ours) continue;
    ++hits;
    EXPECT_NEAR(ours.fraction, theirs.fraction, 1e-4);
    auto* theirCollider =
        reinterpret_cast<engine::Collider2D*>(theirs.fixture->GetUserData().pointer);
    // Only a near tie may pick a different collider.
    if (ours.collider != theirCollider) {
      EXPECT_NEAR(ours.fraction, theirs.fraction, 1e-5) << "different colliders";
    }
  }
  // Keeps the test from passing on segments that mostly miss.
  EXPECT_GT(hits, 600);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AgainstBox2D, ::testing::Values(1u, 2u, 3u));

}  // namespace
