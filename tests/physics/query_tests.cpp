// Queries on a small fixed scene: a square, a notched (concave) polygon, a circle, a turned
// box, a scaled triangle and a ring made of two paths.
#include <gtest/gtest.h>

#include <cmath>

#include "scene_helpers.h"

namespace {

using namespace physics_test;
using engine::Collider2D;
using engine::LayerMask;
using engine::Physics2D;

// The shapes lie apart from one another, so a point is inside one collider at most and each
// expected name is unambiguous.
class QueryScene : public ::testing::Test {
 protected:
  void SetUp() override {
    e.log().SetSink({});
    AddPolygon(Place(e, "square", {0, 0}), {Square(1)});
    // The slot is 0.6 wide: in world space it runs from x 4.7 to 5.3 and is open from the floor at
    // y -0.2 up to the top at y 1.
    AddPolygon(Place(e, "notch", {5, 0}), {{{-1, -1},
                                            {1, -1},
                                            {1, 1},
                                            {0.3f, 1},
                                            {0.3f, -0.2f},
                                            {-0.3f, -0.2f},
                                            {-0.3f, 1},
                                            {-1, 1}}});
    auto& circle = Place(e, "circle", {0, 4}).AddComponent<engine::CircleCollider2D>();
    ASSERT_TRUE(circle.SetRadius(0.5f));
    // 2 wide and 1 high, turned a quarter: spans x -0.5..0.5 and y -5..-3.
    auto& box = Place(e, "box", {0, -4}, 90).AddComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(box.SetSize({2, 1}));
    // Doubled: corners (-6,-1), (-4,-1), (-5,1).
    AddPolygon(Place(e, "triangle", {-5, 0}, 0, {2, 2}),
               {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}});
    // The inner path cuts a hole: material between 1 and 2 from the centre.
    AddPolygon(Place(e, "ring", {10, 0}), {Square(2), Square(1)});
  }
  engine::Engine e;
};

// The collider "none" stands for a miss, and the fraction of such a row is not looked at.
struct LineCase {
  const char* what;
  Vector2 start, end;
  const char* collider;
  float fraction;
};

// Fractions are the distance to the first contact over the segment's length. Leaving the notch
// sideways from x 5 meets the arm at 5.3, so 0.3 / 2 = 0.15. At y -0.5 the triangle's left slope
// is at x -5.75, so a cast from -8 to -2 gives 2.25 / 6 = 0.375. Contact at a corner or at the
// very end of the segment counts as a hit.
TEST_F(QueryScene, LinecastTable) {
  const LineCase cases[] = {
      {"hits the square's left side", {-3, 0}, {3, 0}, "square", 2.0f / 6},
      {"passes above everything", {-3, 2}, {3, 2}, "none", 0},
      {"grazes along the top edge from its corner", {-3, 1}, {3, 1}, "square", 2.0f / 6},
      {"touches only the top-left corner", {-3, -1}, {1, 3}, "square", 0.5f},
      {"passes just above the top edge", {-3, 1.001f}, {3, 1.001f}, "none", 0},
      {"ends short of the square", {-3, 0}, {-1.01f, 0}, "none", 0},
      {"ends exactly on the square", {-3, 0}, {-1, 0}, "square", 1},
      {"starts inside", {0, 0}, {3, 0}, "square", 0},
      {"starts on the outline, leaving", {1, 0}, {3, 0}, "square", 0},
      {"starts 5e-5 off the outline", {1.00005f, 0}, {3, 0}, "square", 0},
      {"starts 2e-4 off the outline", {1.0002f, 0}, {3, 0}, "none", 0},
      {"drops into the notch without touching", {5, 3}, {5, 0.5f}, "none", 0},
      {"drops through the notch to its floor", {5, 3}, {5, -0.5f}, "notch", 3.2f / 3.5f},
      {"crosses the notch's arms", {3, 0.5f}, {7, 0.5f}, "notch", 0.25f},
      {"leaves the notch sideways", {5, 0.5f}, {7, 0.5f}, "notch", 0.15f},
      {"hits the turned box", {-3, -4.8f}, {3, -4.8f}, "box", 2.5f / 6},
      {"hits the scaled triangle's slope", {-8, -0.5f}, {-2, -0.5f}, "triangle", 0.375f},
      {"hits the circle", {-3, 4}, {3, 4}, "circle", 2.5f / 6},
      {"misses the circle by a hair", {-3, 4.501f}, {3, 4.501f}, "none", 0},
      {"starts in the ring's hole", {10, 0}, {14, 0}, "ring", 0.25f},
      {"enters the ring from outside", {14, 0}, {10, 0}, "ring", 0.5f},
      {"zero length inside", {0.5f, 0.5f}, {0.5f, 0.5f}, "square", 0},
      {"zero length outside", {3, 3}, {3, 3}, "none", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = Physics2D::Linecast(c.start, c.end, LayerMask::Everything());
    EXPECT_EQ(NameOf(hit.collider), c.collider);
    if (hit) {
      EXPECT_NEAR(hit.fraction, c.fraction, 1e-5);
      // The distance is in world units: the fraction times the segment's length.
      EXPECT_NEAR(hit.distance, c.fraction * (c.end - c.start).magnitude(), 1e-4);
    }
  }
}

TEST_F(QueryScene, LinecastPointAndNormal) {
  auto side = Physics2D::Linecast({-3, 0.25f}, {3, 0.25f}, LayerMask::Everything());
  EXPECT_FLOAT_EQ(side.point.x, -1);
  EXPECT_FLOAT_EQ(side.point.y, 0.25f);
  // The normal points out of the surface, towards where the cast came from.
  EXPECT_FLOAT_EQ(side.normal.x, -1);
  EXPECT_NEAR(side.normal.y, 0, 1e-6);
  ASSERT_NE(side.transform(), nullptr);
  EXPECT_EQ(side.transform()->gameObject().name(), "square");

  // A cast that starts inside has no surface crossing to report, so the point is the start itself
  // and the normal is the cast's direction reversed: upwards gives (0, -1).
  auto inside = Physics2D::Linecast({0.5f, 0}, {0.5f, 3}, LayerMask::Everything());
  EXPECT_EQ(inside.point, Vector2(0.5f, 0));
  EXPECT_NEAR(inside.normal.y, -1, 1e-6);  // against the cast
}

TEST_F(QueryScene, LinecastRespectsMaskAndFindsWhatLiesBehind) {
  e.CreateGameObject("unused");
  auto* square = Physics2D::OverlapPoint({0, 0}, LayerMask::Everything());
  ASSERT_NE(square, nullptr);
  square->gameObject().SetLayer(4);
  // Every layer bit is set except 4, the one the square was just moved to.
  LayerMask notWater(~(1u << 4));
  // Coming from below, the box's bottom at y -5 is met before the square's at -1.
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, -8}, {0, 8}, LayerMask::Everything()).collider), "box");
  // The start lies inside the square, yet the mask leaves the square out, so the cast runs on to
  // the circle at y 3.5.
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {0, 8}, notWater).collider), "circle");
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {0, 8}, LayerMask(1u << 4)).collider), "square");
  EXPECT_EQ(NameOf(Physics2D::Linecast({-3, 0}, {3, 0}, LayerMask(0)).collider), "none");
}

// Points on the outline, or 5e-5 inside it, count as outside, while 2e-4 inside is enough to be
// found. The point (0.8, -4) shows that the box's turn is applied: unturned it would span x -1 to
// 1 and contain the point. In the ring, (10, 0) is in the hole and (11, 0.5) lies on the hole's
// edge.
TEST_F(QueryScene, OverlapPointTable) {
  const struct {
    Vector2 p;
    const char* collider;
  } cases[] = {
      {{0, 0}, "square"},       {{1, 0}, "none"},        {{1 - 5e-5f, 0}, "none"},
      {{0.9998f, 0}, "square"}, {{-1, -1}, "none"},      {{5, 0.5f}, "none"},
      {{5, -0.5f}, "notch"},    {{4.5f, 0.9f}, "notch"}, {{10, 0}, "none"},
      {{11.5f, 0}, "ring"},     {{11, 0.5f}, "none"},    {{0, 4}, "circle"},
      {{0, 4.49995f}, "none"},  {{0.4f, -3.2f}, "box"},  {{0.8f, -4}, "none"},
      {{-5, 0.9f}, "triangle"}, {{-4.2f, 0.5f}, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.p.x << ", " << c.p.y << ")");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(c.p, LayerMask::Everything())), c.collider);
    auto all = Physics2D::OverlapPointAll(c.p, LayerMask::Everything());
    // As no two shapes overlap, the list holds one collider or none.
    EXPECT_EQ(all.size(), std::string(c.collider) == "none" ? 0u : 1u);
    auto* found = Physics2D::OverlapPoint(c.p, LayerMask::Everything());
    if (found) {
      // The collider's own test must agree with the query that found it.
      EXPECT_TRUE(found->OverlapPoint(c.p));
    }
  }
}

// The lambda joins the names in the order the hits came back, so comparing the strings checks the
// order of the hits as well as which colliders were found.
TEST_F(QueryScene, CircleCastAllTable) {
  auto names = [](const std::vector<engine::RaycastHit2D>& hits) {
    std::string s;
    for (auto& h : hits) {
      if (!s.empty()) s += ',';
      s += NameOf(h.collider);
    }
    return s;
  };
  // Head-on: the circle's edge meets x = -1 when its centre is at -1.5.
  auto head = Physics2D::CircleCastAll({-3, 0}, 0.5f, {1, 0}, 6, LayerMask::Everything());
  ASSERT_EQ(names(head), "square");
  // The centre travels from -3 to -1.5, which is 1.5 of 6.
  EXPECT_NEAR(head[0].fraction, 0.25f, 1e-5);
  EXPECT_NEAR(head[0].point.x, -1, 1e-5);
  // The centroid is the circle's centre at the moment of contact, one radius back from the contact
  // point.
  EXPECT_NEAR(head[0].centroid.x, -1.5f, 1e-5);

  // Touching at the start counts, with fraction 0, and comes before later hits.
  auto start = Physics2D::CircleCastAll({-1.4f, 0}, 0.5f, {1, 0}, 20, LayerMask::Everything());
  // The circle reaches x -0.9 at the start and so already overlaps the square. The notch is
  // touched with the centre at 3.5, a fraction of 4.9 / 20, and the ring with it at 7.5, a
  // fraction of 8.9 / 20.
  ASSERT_EQ(names(start), "square,notch,ring");
  EXPECT_EQ(start[0].fraction, 0);
  EXPECT_GT(start[1].fraction, 0);
  EXPECT_LT(start[1].fraction, start[2].fraction);

  // Nearest first along a longer sweep.
  EXPECT_EQ(names(Physics2D::CircleCastAll({-8, 0}, 0.1f, {1, 0}, 12, LayerMask::Everything())),
            "triangle,square,notch");
  // Grazing the top edge at exactly the radius counts; a hair more does not.
  EXPECT_EQ(names(Physics2D::CircleCastAll({-3, 1.5f}, 0.5f, {1, 0}, 6, LayerMask::Everything())),
            "square");
  // The gap to the edge is 1e-4 here, which is already a miss.
  EXPECT_EQ(
      names(Physics2D::CircleCastAll({-3, 1.5001f}, 0.5f, {1, 0}, 6, LayerMask::Everything())), "");
  // A zero sweep reports only what the circle touches where it stands.
  EXPECT_EQ(names(Physics2D::CircleCastAll({0.3f, 3.3f}, 0.4f, {0, 0}, 0, LayerMask::Everything())),
            "circle");
  // The square's top is 1 away from the start, beyond the radius of 0.4, and the sweep leads away
  // from it.
  EXPECT_EQ(names(Physics2D::CircleCastAll({0, 2}, 0.4f, {0, 1}, 5, LayerMask::Everything())),
            "circle");
  // Sweeping down into the notch: the floor is touched once the circle's bottom reaches it.
  auto notch = Physics2D::CircleCastAll({5, 3}, 0.2f, {0, -1}, 3, LayerMask::Everything());
  ASSERT_EQ(names(notch), "notch");
  // The radius of 0.2 fits the slot's half width of 0.3, so the arms are not touched. The centre
  // stops at y 0, one radius above the floor, after the full 3 units: contact at the end of the
  // sweep counts.
  EXPECT_NEAR(notch[0].distance, 3 - (-0.2f + 0.2f), 1e-4);
}

TEST_F(QueryScene, OverlapCircleTakesTheNearestThenTheEarliest) {
  // Centre on the square's right side, close enough to reach the notch too.
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({3.9f, 0}, 0.2f, LayerMask::Everything())), "notch");
  // From here the square is 0.1 away and the notch 2.9, both within the radius, so the nearer one
  // must win.
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({1.1f, 0}, 3, LayerMask::Everything())), "square");
  auto all = Physics2D::OverlapCircleAll({1.1f, 0}, 3, LayerMask::Everything());
  ASSERT_EQ(all.size(), 2u);  // the circle and the box lie just beyond
  EXPECT_EQ(NameOf(all[0]), "square");
  EXPECT_EQ(NameOf(all[1]), "notch");
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({0, 2.9f}, 0.2f, LayerMask::Everything())), "none");
  // The circles meet at exactly y 3.5. Touching is enough for a circle overlap, unlike for a point
  // on the outline.
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({0, 3.4f}, 0.1f, LayerMask::Everything())), "circle");
}

TEST(QueryTies, EqualResultsGoToTheEarliestCreatedCollider) {
  engine::Engine e;
  auto& first = Place(e, "first", {0, 0});
  auto& second = Place(e, "second", {0, 0});
  // Created in this order, made known to the world in the other.
  second.SetActive(false);
  // Both objects are inactive while their colliders are added, which keeps the order of creation
  // apart from the order of activation.
  first.SetActive(false);
  AddPolygon(first, {Square(1)});
  AddPolygon(second, {Square(1)});
  first.SetActive(true);
  second.SetActive(true);
  // Works out the winner from the creation numbers, where the lower one is the earlier; the next
  // check makes sure that this is "first", the name used below.
  std::string expected = NameOf(first.GetComponent<engine::Collider2D>()->creationOrder() <
                                        second.GetComponent<engine::Collider2D>()->creationOrder()
                                    ? first.GetComponent<engine::Collider2D>()
                                    : second.GetComponent<engine::Collider2D>());
  EXPECT_EQ(expected, "first");
  // Nothing changes between the rounds, so the repeats check that a tie is settled the same way
  // each time.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(NameOf(Physics2D::Linecast({-3, 0}, {3, 0}, LayerMask::Everything()).collider),
              "first");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0}, LayerMask::Everything())), "first");
    EXPECT_EQ(NameOf(Physics2D::OverlapCircle({0, 0}, 0.1f, LayerMask::Everything())), "first");
    auto all = Physics2D::CircleCastAll({-3, 0}, 0.1f, {1, 0}, 6, LayerMask::Everything());
    // Equal fractions do not merge the hits: both colliders are listed, the earlier created one
    // first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(NameOf(all[0].collider), "first");
  }
}

TEST(QueryUpdates, MovesOffsetsAndDisablingAreSeenAtOnce) {
  engine::Engine e;
  auto& go = Place(e, "mover", {0, 0});
  auto& circle = go.AddComponent<engine::CircleCollider2D>();
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0}, LayerMask::Everything())), "mover");
  // No step runs between a change and the query after it, so queries must pick up the new position
  // themselves.
  go.transform().SetPosition({3, 0, 0});
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0}, LayerMask::Everything())), "none");
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, 0}, LayerMask::Everything())), "mover");
  // The centre is now (3, 2), the object's position plus the offset.
  circle.offset = {0, 2};
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, 0}, LayerMask::Everything())), "none");
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, 2}, LayerMask::Everything())), "mover");
  // A parent's move carries the child's collider.
  auto& parent = Place(e, "parent", {0, 0});
  // The parent still stands at the origin without turn or scale, so attaching the child leaves it
  // where it was.
  go.transform().SetParent(&parent.transform());
  parent.transform().SetPosition({0, -2, 0});
  // The parent's move by -2 cancels the offset of 2, which brings the centre to (3, 0).
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, 0}, LayerMask::Everything())), "mover");
  EXPECT_EQ(circle.bounds().center(), Vector2(3, 0));
  circle.set_enabled(false);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, 0}, LayerMask::Everything())), "none");
  // Enabled again first, so that the next miss can come from the inactive parent alone.
  circle.set_enabled(true);
  parent.SetActive(false);
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {6, 0}, LayerMask::Everything()).collider), "none");
  parent.SetActive(true);
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {6, 0}, LayerMask::Everything()).collider), "mover");
  e.Destroy(go);
  // The step runs before the check, so this test asks for the collider to be gone after a step,
  // not directly after Destroy.
  e.Step(0.01f);
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {6, 0}, LayerMask::Everything()).collider), "none");
}

}  // namespace
