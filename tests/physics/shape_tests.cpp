// Bad shapes are refused with a message and the collider keeps the shape it had.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene_helpers.h"

namespace {

using namespace physics_test;
using engine::LayerMask;
using engine::Physics2D;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A regular polygon of `n` vertices: a valid path of any size.
std::vector<Vector2> Round(int n, Vector2 centre = {0, 0}) {
  std::vector<Vector2> out;
  for (int i = 0; i < n; ++i) {
    // The angle stops one step short of a full turn, so the first vertex is not repeated at the
    // end.
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({centre.x + std::cos(a), centre.y + std::sin(a)});
  }
  return out;
}

// Each message is a fragment to look for in the error, and the vertex and path numbers in it count
// from 0. Repeated vertices do not count as distinct: (0,0), (1,0), (0,0) has 2. In the last row
// each path of 600 is within the limit of 1024 and the two circles lie apart, so only the total of
// 1200 can be the reason for refusal.
TEST(ShapeErrors, BadPolygonPathsAreRefused) {
  const struct {
    const char* what;
    std::vector<std::vector<Vector2>> paths;
    const char* message;
  } cases[] = {
      {"two vertices", {{{0, 0}, {1, 0}}}, "needs at least 3 distinct vertices, has 2"},
      {"three with a repeat",
       {{{0, 0}, {1, 0}, {0, 0}}},
       "needs at least 3 distinct vertices, has 2"},
      {"repeats far apart", {{{0, 0}, {1, 0}, {0, 0}, {1, 0}}}, "at least 3 distinct"},
      {"empty path", {{}}, "has 0"},
      {"not a number", {{{0, 0}, {1, kNaN}, {0, 1}}}, "vertex 1 is not a finite number"},
      {"infinite", {{{0, 0}, {kInf, 0}, {0, 1}}}, "vertex 1 is not a finite number"},
      {"bow tie", {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}}, "crosses itself"},
      {"pinched figure eight",
       {{{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}},
       "crosses itself"},
      {"collinear", {{{0, 0}, {1, 0}, {2, 0}}}, "folds back"},
      {"spike back along an edge", {{{0, 0}, {2, 0}, {1, 0}, {1, 1}}}, "folds back"},
      {"second path bad", {Square(1), {{0, 0}, {1, 0}}}, "path 1: needs at least 3"},
      {"paths crossing", {Square(1), Square(1, {1, 1})}, "paths 0 and 1 cross each other"},
      {"too many vertices", {Round(1025)}, "path 0: has 1025 vertices; at most 1024"},
      {"too many in all",
       {Round(600), Round(600, {5, 0})},
       "the paths have 1200 vertices in all; at most 1024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine e;
    e.log().SetSink({});
    auto& go = Place(e, "peg", {0, 0});
    // Starts from a valid shape, so that there is something to keep when the bad one is refused.
    auto& poly = AddPolygon(go, {Square(1)});
    auto result = poly.SetPaths(c.paths);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    // The error must also name the object, so that the message can be traced to its collider.
    EXPECT_NE(result.error.find("'peg'"), std::string::npos) << result.error;
    EXPECT_TRUE(e.log().Contains(result.error));
    ASSERT_EQ(poly.pathCount(), 1);
    EXPECT_EQ(poly.GetPath(0), Square(1));
    // The stored path alone would not show that queries still work with the old shape, so one is
    // made.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::Everything()), &poly);
  }
}

TEST(ShapeErrors, SetPathChecksItsIndexAndTheOtherPaths) {
  engine::Engine e;
  e.log().SetSink({});
  auto& poly = AddPolygon(Place(e, "peg", {0, 0}), {Square(2)});
  // An index equal to the number of paths adds a new one.
  EXPECT_TRUE(poly.SetPath(1, Square(1)));  // appends a hole
  EXPECT_EQ(poly.pathCount(), 2);
  // The centre now lies in the hole, so no collider is found there.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::Everything()), nullptr);
  // With two paths, index 3 would leave a gap at 2 and is refused.
  EXPECT_FALSE(poly.SetPath(3, Square(1)));
  // This square spans x 1 to 3 and so crosses the outer side at x 2.
  EXPECT_FALSE(poly.SetPath(1, Square(1, {2, 0})));  // would cross the outer path
  EXPECT_EQ(poly.GetPath(1), Square(1));
  // Reading past the last path gives an empty path, not an error.
  EXPECT_TRUE(poly.GetPath(7).empty());
  // Paths that only touch at a point are fine; so are repeated neighbours.
  EXPECT_TRUE(poly.SetPaths({Square(1), Square(1, {2, 2})}));
  // Without the repeated (1, 0) and the closing (0, 0), three distinct vertices remain, which is
  // just enough.
  EXPECT_TRUE(poly.SetPaths({{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 0}}}));
}

TEST(ShapeErrors, BadRadiusAndSizeAreRefused) {
  engine::Engine e;
  e.log().SetSink({});
  auto& circle = Place(e, "ball", {0, 0}).AddComponent<engine::CircleCollider2D>();
  ASSERT_TRUE(circle.SetRadius(2));
  // Zero is refused like negative and non-finite values: a radius must be above 0.
  for (float r : {0.0f, -1.0f, kNaN, kInf}) {
    auto result = circle.SetRadius(r);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("CircleCollider2D on 'ball'"), std::string::npos) << result.error;
    EXPECT_EQ(circle.radius(), 2);
  }
  auto& box = Place(e, "crate", {10, 0}).AddComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(box.SetSize({2, 3}));
  // One bad component is enough to refuse the whole size, whichever of the two it is.
  for (Vector2 s : {Vector2{0, 1}, Vector2{1, -1}, Vector2{kNaN, 1}, Vector2{1, kInf}}) {
    auto result = box.SetSize(s);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("BoxCollider2D on 'crate'"), std::string::npos) << result.error;
    EXPECT_EQ(box.size(), Vector2(2, 3));
  }
  // Both points lie inside the kept shapes but near their edges: the circle reaches x 2, and the
  // box spans x 9 to 11 and y -1.5 to 1.5.
  EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}, LayerMask::Everything()), &circle);
  EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 1.4f}, LayerMask::Everything()), &box);
}

TEST(ShapeErrors, DegenerateTransformsAndQueriesAnswerNothing) {
  engine::Engine e;
  // A scale of zero collapses the square to a single point, which has no inside.
  auto& go = Place(e, "flat", {0, 0}, 0, {0, 0});
  AddPolygon(go, {Square(1)});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::Everything()), nullptr);
  go.transform().SetPosition({kNaN, 0, 0});
  EXPECT_FALSE(Physics2D::Linecast({-1, 0}, {1, 0}, LayerMask::Everything()));
  // Here the query itself is not a number; it must report a miss, as must the sweep length and the
  // centre below.
  EXPECT_FALSE(Physics2D::Linecast({kNaN, 0}, {1, 0}, LayerMask::Everything()));
  EXPECT_TRUE(Physics2D::CircleCastAll({0, 0}, 1, {1, 0}, kNaN, LayerMask::Everything()).empty());
  EXPECT_EQ(Physics2D::OverlapCircle({0, kInf}, 1, LayerMask::Everything()), nullptr);
  // Far-off but finite input walks the grid without leaving it.
  auto& far = Place(e, "far", {1e7f, 0});
  // Floats near 1e7 are 1 apart, so the corners at 9999999 and 10000001 stay distinct.
  AddPolygon(far, {Square(1)});
  EXPECT_EQ(NameOf(Physics2D::Linecast({-1e30f, 0}, {1e30f, 0}, LayerMask::Everything()).collider),
            "far");
  EXPECT_EQ(Physics2D::OverlapPoint({1e30f, 1e30f}, LayerMask::Everything()), nullptr);
  // The circle's lowest point is at y 0, and sweeping right from x 0 takes it over the far square.
  // A size of 1 also shows that the flat object is not reported.
  EXPECT_TRUE(
      Physics2D::CircleCastAll({0, 1e30f}, 1e30f, {1, 0}, 1e30f, LayerMask::Everything()).size() ==
      1);
}

TEST(ShapeErrors, AnEmptyPolygonTouchesNothing) {
  engine::Engine e;
  // There is no sprite to take an outline from, so the collider starts without paths.
  auto& poly = Place(e, "blank", {2, 3}).AddComponent<engine::PolygonCollider2D>();
  EXPECT_EQ(poly.pathCount(), 0);
  EXPECT_FALSE(Physics2D::Linecast({0, 3}, {4, 3}, LayerMask::Everything()));
  // With no vertices the bounds shrink to the object's position.
  EXPECT_EQ(poly.bounds().center(), Vector2(2, 3));
  EXPECT_EQ(poly.bounds().size(), Vector2(0, 0));
}

}  // namespace

#include "engine/render/sprite_renderer.h"

namespace {

TEST(SpriteOutline, APolygonColliderAddedToASpriteTakesItsOutline) {
  engine::Engine e;
  e.log().SetSink({});
  auto& go = Place(e, "hand", {1, 0});
  auto& renderer = go.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::make_shared<engine::Sprite>(
      "hand_a", std::vector<engine::SpriteShape>{}, std::vector<std::vector<Vector2>>{Square(0.5f)},
      Vector2{-0.5f, -0.5f}, Vector2{0.5f, 0.5f});
  // The renderer and its sprite must be in place before this line, because the outline is taken
  // when the collider is added.
  auto& poly = go.AddComponent<engine::PolygonCollider2D>();
  ASSERT_EQ(poly.pathCount(), 1);
  EXPECT_EQ(poly.GetPath(0), Square(0.5f));
  // The object stands at x 1, so the outline spans 0.5 to 1.5.
  EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0}, LayerMask::Everything()), &poly);
  // Another skin: the collider follows when asked.
  renderer.sprite = std::make_shared<engine::Sprite>("hand_b", std::vector<engine::SpriteShape>{},
                                                     std::vector<std::vector<Vector2>>{Square(2)},
                                                     Vector2{-2, -2}, Vector2{2, 2});
  ASSERT_TRUE(poly.UseSpriteOutline());
  // The new outline spans x -1 to 3; the old one ended at 1.5, so a hit at 2.5 can come only from
  // the new one.
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}, LayerMask::Everything()), &poly);

  renderer.sprite = nullptr;
  auto result = poly.UseSpriteOutline();
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("shows no sprite"), std::string::npos);
  // A refused update leaves the last outline in place, so the collider does not vanish along with
  // the sprite.
  EXPECT_EQ(poly.GetPath(0), Square(2));
}

}  // namespace
