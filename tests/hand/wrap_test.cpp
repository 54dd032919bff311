// Wrapping and unwrapping the arm around turn-point polygons, the highlights, the path check
// and the geometry under them.
#include <cmath>
#include <optional>

#include "engine/render/material.h"
#include "tests/hand/hand_fixture.h"

namespace handtest {
namespace {

using engine::TouchPhase;

// The toggle is dereferenced unchecked, so the object passed in must carry one, as the turn-point
// rectangles used here do.
game::SpriteOutlineToggle& OutlineOf(engine::GameObject& o) {
  return *o.GetComponent<game::SpriteOutlineToggle>();
}

TEST(Wrap, CrossingAPolygonAddsAnchorsAtEntryAndExitNearestFirst) {
  HandLevel L;
  L.AddRect("peg", kTurnPointLayer, {2, -0.5f}, {3, 0.5f});
  L.Build();
  // The arm follows y = 0.1x and so crosses the peg's sides at heights 0.2 and 0.3. Listing the
  // nearer crossing first keeps the anchors in order from the arm start to the hand.
  L.Drag({{4, 0.4f}});
  auto anchors = L.Anchors();
  ASSERT_EQ(anchors.size(), 2u);
  EXPECT_TRUE(Near(anchors[0], {2, 0.2f, 0}));
  EXPECT_TRUE(Near(anchors[1], {3, 0.3f, 0}));
  EXPECT_EQ(anchors[0].z, 0);
  // The next segment starts on the exit anchor's edge; that crossing is the anchor itself.
  L.Touch(TouchPhase::Moved, {4, 1});
  EXPECT_EQ(L.Anchors().size(), 2u);
  // The line is redrawn by a frame. Its four points are the arm start, the two anchors and the
  // hand.
  L.Frame();
  EXPECT_EQ(L.LinePoints().size(), 4u);
}

TEST(Wrap, CrossingsWithinFiveHundredthsOfTheLastAnchorAreDropped) {
  // The last anchor sits at the origin; the polygon's near edge at x = e, its far edge at 0.5.
  const float above = std::nextafter(0.05f, 1.0f);
  struct Case {
    const char* name;
    float nearEdge;
    float farEdge;
    size_t anchorsAfter;
  };
  // The last case shows what the distance is measured from: the anchor that was last before the
  // move, not the crossing found just before. Otherwise 1.01 would be dropped for lying 0.01 from
  // 1.0.
  const Case cases[] = {
      {"0.04 is dropped", 0.04f, 0.5f, 2},
      {"exactly 0.05 is dropped", 0.05f, 0.5f, 2},
      {"just above 0.05 is kept", above, 0.5f, 3},
      {"two crossings 0.01 apart are both kept", 1.0f, 1.01f, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandLevel L;
    L.AddRect("peg", kTurnPointLayer, {c.nearEdge, -1}, {c.farEdge, 1});
    L.Build({.armStart = {-2, 0, 0}, .handStart = {0, 0, 0}});
    L.Touch(TouchPhase::Began, {0, 0});
    // The anchor is written in directly, at the hand's starting point, so the distance under test
    // is simply the polygon's near edge.
    Access::turnPoints(*L.hand) = {{0, 0, 0}};
    L.Touch(TouchPhase::Moved, {2, 0});
    auto anchors = L.Anchors();
    ASSERT_EQ(anchors.size(), c.anchorsAfter);
    EXPECT_EQ(anchors.back(), Vector3(c.farEdge, 0, 0));
    if (c.anchorsAfter == 3) {
      EXPECT_EQ(anchors[1], Vector3(c.nearEdge, 0, 0));
    }
  }
}

TEST(Wrap, ASegmentThroughAVertexAddsItTwiceAndTheCopiesHoldEachOther) {
  HandLevel L;
  // The arm along y = 0 meets the diamond at the vertices (2, 0) and (4, 0). Each vertex belongs
  // to two edges and both report it, which gives four anchors. The copies survive because new
  // crossings are not compared with one another.
  L.AddPolygon("diamond", kTurnPointLayer, {{2, 0}, {3, -1}, {4, 0}, {3, 1}});
  L.Build();
  L.Drag({{5, 0}});
  auto anchors = L.Anchors();
  ASSERT_EQ(anchors.size(), 4u);
  EXPECT_TRUE(Near(anchors[0], {2, 0, 0}));
  EXPECT_TRUE(Near(anchors[1], {2, 0, 0}));
  EXPECT_TRUE(Near(anchors[2], {4, 0, 0}));
  EXPECT_TRUE(Near(anchors[3], {4, 0, 0}));
  // Back toward the vertex's twin: the direction to it is zero, so nothing is released.
  L.Touch(TouchPhase::Moved, {4.5f, -0.5f});
  L.Touch(TouchPhase::Moved, {4.2f, 0.05f});
  EXPECT_EQ(L.Anchors().size(), 4u);
}

// Direction and distance from the last anchor (2, 0), whose previous point is the arm start
// at the origin: the way back points along -x.
Vector3 FromAnchor(float degrees, float distance) {
  // Zero degrees points from the anchor straight at the arm start. For 30 degrees and 1.9 units
  // the result is about (0.355, 0.95).
  float r = degrees * engine::Mathf::Deg2Rad;
  return {2 - distance * std::cos(r), distance * std::sin(r), 0};
}

TEST(Wrap, AnAnchorIsReleasedWhenTheHandSwingsBackWithinTheConeAndTwoUnits) {
  struct Case {
    const char* name;
    Vector3 hand;
    bool released;
  };
  // The cone's limit is a cosine of 0.7, a little over 45 degrees: the cosine of 45 is 0.707 and
  // releases, that of 46 is 0.695 and does not. The distance must be below 2, so exactly 2.0 keeps
  // the anchor.
  const Case cases[] = {
      {"30 degrees, 1.9 away", FromAnchor(30, 1.9f), true},
      {"45 degrees, 1.9 away", FromAnchor(45, 1.9f), true},
      {"46 degrees, 1.9 away", FromAnchor(46, 1.9f), false},
      {"straight back, 1.99 away", FromAnchor(0, 1.99f), true},
      {"straight back, exactly 2.0 away", {0, 0, 0}, false},
      {"straight back, 2.5 away", {-0.5f, 0, 0}, false},
      {"away from the previous point", {3, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandLevel L;
    L.Build();
    Access::turnPoints(*L.hand) = {{2, 0, 0}};
    L.pivot->SetPosition(c.hand);
    // Setting the anchor and pivot by hand and calling TryUnwrap directly leaves out the wrapping
    // and the path check that a touch would also run.
    Access::TryUnwrap(*L.hand);
    EXPECT_EQ(L.Anchors().empty(), c.released);
  }
}

// A hand point at exactly unit distance from the origin with the given x, so that the
// normalised direction's x is exactly that value.
std::optional<Vector3> UnitPointWithX(float x) {
  // Rounding can leave the vector's length slightly off 1, and normalising would then shift x. The
  // loop therefore tries neighbouring floats for y on both sides of the root, and returns nothing
  // if none of 400 steps gives a length of exactly 1.
  float up = std::sqrt(1 - x * x);
  float down = up;
  for (int i = 0; i < 400; ++i) {
    if (Vector3(x, up, 0).magnitude() == 1.0f) return Vector3(x, up, 0);
    if (Vector3(x, down, 0).magnitude() == 1.0f) return Vector3(x, down, 0);
    up = std::nextafter(up, 2.0f);
    down = std::nextafter(down, 0.0f);
  }
  return std::nullopt;
}

TEST(Wrap, ACosineOfExactlySevenTenthsKeepsTheAnchor) {
  const auto exact = UnitPointWithX(0.7f);
  const auto above = UnitPointWithX(std::nextafter(0.7f, 1.0f));
  ASSERT_TRUE(exact && above);
  struct Case {
    const char* name;
    Vector3 hand;
    bool released;
  };
  // The comparison is strict, so two adjacent floats fall on different sides of it.
  const Case cases[] = {{"exactly 0.7", *exact, false}, {"just above 0.7", *above, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The anchor at the origin, the arm start along +x: the dot product is the hand's x.
    HandLevel L;
    L.Build({.armStart = {2, 0, 0}});
    Access::turnPoints(*L.hand) = {{0, 0, 0}};
    L.pivot->SetPosition(c.hand);
    Access::TryUnwrap(*L.hand);
    EXPECT_EQ(L.Anchors().empty(), c.released);
  }
}

TEST(Wrap, OneMoveCanReleaseSeveralAnchors) {
  HandLevel L;
  L.Build();
  L.Touch(TouchPhase::Began, {1, 0});
  Access::turnPoints(*L.hand) = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  // The hand lies behind both (3, 0) and (2, 0), at 1.52 and 0.56 units with cosines of 0.99 and
  // 0.89, so both go in turn. Seen from (1, 0) it lies ahead, away from the arm start, and that
  // anchor holds.
  L.Touch(TouchPhase::Moved, {1.5f, 0.25f});
  EXPECT_EQ(L.Anchors(), (std::vector<Vector3>{{1, 0, 0}}));
  L.Frame();
  EXPECT_EQ(L.LinePoints().size(), 3u);
}

// The arm along y = 0 passes 0.03 below one rectangle and 0.11 above the other, crossing neither.
// Nearness alone lights an object, so a highlight does not imply an anchor, and moving the arm
// away does not clear it.
TEST(Wrap, AnObjectTheArmOnlyGrazesLightsUpAndStaysLit) {
  HandLevel L;
  auto& grazed = L.AddRect("grazed", kTurnPointLayer, {2, 0.03f}, {3, 1});
  auto& clear = L.AddRect("clear of it", kTurnPointLayer, {2, -1}, {3, -0.11f});
  L.Build();
  L.Drag({{4, 0}});
  EXPECT_TRUE(L.Anchors().empty());
  EXPECT_TRUE(OutlineOf(grazed).outlineActive);
  EXPECT_FALSE(OutlineOf(clear).outlineActive);
  L.Touch(TouchPhase::Moved, {-2, 2});
  // The material's keyword follows outlineActive, and a frame is run before it is read.
  L.Frame();
  EXPECT_TRUE(OutlineOf(grazed).outlineActive);
  EXPECT_TRUE(
      grazed.GetComponent<engine::SpriteRenderer>()->material().IsKeywordEnabled("OUTLINE_ON"));
}

TEST(Wrap, ReleasingAnAnchorSwitchesItsObjectsHighlightOff) {
  struct Case {
    const char* name;
    std::vector<Vector3> anchors;
    Vector2 hand;
    size_t anchorsLeft;
  };
  // In the second case the hand is behind (2.8, 1), with a cosine of 0.93 toward (2.2, 1), so that
  // anchor goes. Seen from (2.2, 1) the cosine toward the arm start is about -0.04, so this one
  // stays. The highlight still goes off: a single release is enough, whatever else holds the
  // object.
  const Case cases[] = {
      {"its only anchor", {{2.5f, 1, 0}}, {1.5f, 0.7f}, 0},
      {"one of two anchors on it", {{2.2f, 1, 0}, {2.8f, 1, 0}}, {2.3f, 0.8f}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandLevel L;
    auto& peg = L.AddRect("peg", kTurnPointLayer, {2, 1}, {3, 2});
    L.Build();
    // The anchors are written in directly and no wrapping lights the peg, so the highlight is
    // switched on by hand.
    OutlineOf(peg).outlineActive = true;
    L.Touch(TouchPhase::Began, {1, 0});
    Access::turnPoints(*L.hand) = c.anchors;
    L.Touch(TouchPhase::Moved, c.hand);
    EXPECT_EQ(L.Anchors().size(), c.anchorsLeft);
    EXPECT_FALSE(OutlineOf(peg).outlineActive);
    L.Frame();
    EXPECT_FALSE(
        peg.GetComponent<engine::SpriteRenderer>()->material().IsKeywordEnabled("OUTLINE_ON"));
  }
}

TEST(PathCheck, AMoveIntoACircleOrBoxTurnPointIsAWrongTurn) {
  for (bool circle : {true, false}) {
    SCOPED_TRACE(circle ? "circle" : "box");
    HandLevel L;
    if (circle) {
      L.AddCircle("round", kTurnPointLayer, {3, 0}, 0.5f);
    } else {
      L.AddBox("box", kTurnPointLayer, {3, 0}, {1, 1});
    }
    // Without a level controller the wrong turn ends no level, and the hand's own state can be
    // read afterwards.
    L.Build({.withLevelController = false});
    L.Drag({{4, 0}});
    EXPECT_EQ(L.LogCount("Trying to go INSIDE - FAIL"), 1u);
    EXPECT_EQ(L.LogCount("Already INSIDE - FAIL"), 0u);
    EXPECT_TRUE(Access::isWrongTurn(*L.hand));
    // The refused move leaves the pivot at its starting point and does not take it up to the
    // obstacle.
    EXPECT_EQ(L.Pivot(), Vector3(1, 0, 0));
  }
}

// The arm start at the origin lies inside the object while the hand at (2, 0) lies outside, so it
// is the segment's start that is judged. A polygon counts here too, although it does not refuse a
// move that enters it from outside.
TEST(PathCheck, ASegmentStartingInsideATurnPointObjectIsAWrongTurn) {
  for (bool circle : {true, false}) {
    SCOPED_TRACE(circle ? "circle" : "polygon");
    HandLevel L;
    if (circle) {
      L.AddCircle("round", kTurnPointLayer, {0, 0}, 0.5f);
    } else {
      L.AddRect("block", kTurnPointLayer, {-1, -1}, {0.5f, 1});
    }
    L.Build({.withLevelController = false, .handStart = {2, 0, 0}});
    L.Drag({{3, 0}});
    EXPECT_EQ(L.LogCount("Already INSIDE - FAIL"), 1u);
    EXPECT_EQ(L.LogCount("Trying to go INSIDE - FAIL"), 0u);
    EXPECT_TRUE(Access::isWrongTurn(*L.hand));
  }
}

TEST(Wrap, ACrossingInsideAnotherTurnPointObjectIsNoAnchor) {
  HandLevel L;
  L.AddRect("first", kTurnPointLayer, {2, -1}, {3, 1});
  L.AddRect("overlapping it", kTurnPointLayer, {2.5f, -2}, {4, 2});
  L.Build({.withLevelController = false});
  L.Drag({{4.5f, 0}});
  // The exit of the first (3, 0) lies in the second, the entry of the second (2.5, 0) in the
  // first.
  EXPECT_EQ(L.Anchors(), (std::vector<Vector3>{{2, 0, 0}, {4, 0, 0}}));
}

TEST(PathCheck, AThinBoxIsJudgedByTheProbesFiveHundredthsPastTheHit) {
  struct Case {
    float width;
    bool wrongTurn;
  };
  // Thinner than 0.05: the probe past the hit lands beyond it, so the move is taken.
  for (const Case c : {Case{0.04f, false}, Case{0.06f, true}}) {
    SCOPED_TRACE(c.width);
    HandLevel L;
    L.AddBox("thin", kTurnPointLayer, {3, 0}, {c.width, 1});
    L.Build({.withLevelController = false});
    L.Drag({{4, 0}});
    EXPECT_EQ(Access::isWrongTurn(*L.hand), c.wrongTurn);
  }
}

TEST(PathCheck, PolygonsNeverRefuseAMoveAndOnlyTheFirstColliderIsJudged) {
  HandLevel L;
  L.AddRect("peg", kTurnPointLayer, {2, -0.5f}, {3, 0.5f});
  L.AddCircle("round behind it", kTurnPointLayer, {4, 0}, 0.25f);
  L.Build({.withLevelController = false});
  // The arm meets the peg at x = 2 before the circle at 3.75. The peg is the collider judged, so
  // the circle does not stop the move.
  L.Drag({{5, 0}});
  EXPECT_FALSE(Access::isWrongTurn(*L.hand));
  EXPECT_EQ(L.Pivot(), Vector3(5, 0, 0));
  EXPECT_EQ(L.Anchors().size(), 2u);  // the circle makes no anchors
  EXPECT_TRUE(Access::IsPathValid(*L.hand, {0, 0, 0}, {2.5f, 0, 0}));
}

TEST(Geometry, LineSegmentsIntersect) {
  struct Case {
    const char* name;
    Vector2 p1, p2, q1, q2;
    bool crosses;
    Vector3 point;
  };
  // The cross product is the two lengths times the sine of their angle, and a small one counts as
  // parallel. Short segments can therefore be refused even at a right angle: 0.01 times 0.005
  // gives 5e-5 and no hit, while 0.02 times 0.01 gives 2e-4 and a hit.
  const Case cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1, 0}},
      {"touching at the first's end", {0, 0}, {1, 0}, {1, -1}, {1, 1}, true, {1, 0, 0}},
      {"touching at the second's start", {0, 0}, {2, 0}, {1, 0}, {1, 1}, true, {1, 0, 0}},
      {"ends short", {0, 0}, {1, 0}, {1.5f, -1}, {1.5f, 1}, false, {}},
      {"second ends short", {0, 0}, {2, 0}, {1, 0.5f}, {1, 2}, false, {}},
      {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {}},
      {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
      {"short, cross product 5e-5",
       {0, 0},
       {0.01f, 0},
       {0.005f, -0.0025f},
       {0.005f, 0.0025f},
       false,
       {}},
      {"short, cross product 2e-4",
       {0, 0},
       {0.02f, 0},
       {0.01f, -0.005f},
       {0.01f, 0.005f},
       true,
       {0.01f, 0, 0}},
      {"nearly parallel, cross product 5e-5",
       {0, 0},
       {10, 0},
       {0, -2.5e-6f},
       {10, 2.5e-6f},
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output starts at a value no case expects, so the comparison below proves that a miss
    // writes zero and does not leave the old point.
    Vector3 out(9, 9, 9);
    EXPECT_EQ(Access::LineSegmentsIntersect(c.p1, c.p2, c.q1, c.q2, out), c.crosses);
    EXPECT_TRUE(Near(out, c.point, 1e-6f));
  }
}

TEST(Geometry, PointToLineSegmentDistance) {
  struct Case {
    const char* name;
    Vector2 point, a, b;
    float distance;
  };
  // Beyond either end the distance runs to the nearest end point: (5, 4) is 3 across and 4 up from
  // (2, 0), hence 5. A segment shorter than 1e-4 is measured as a point, which avoids dividing by
  // a length near zero.
  const Case cases[] = {
      {"beside the segment", {1, 1}, {0, 0}, {2, 0}, 1},
      {"on it", {1.5f, 0}, {0, 0}, {2, 0}, 0},
      {"before its start", {-3, 4}, {0, 0}, {2, 0}, 5},
      {"past its end", {5, 4}, {0, 0}, {2, 0}, 5},
      {"a segment shorter than 1e-4", {4, 5}, {1, 1}, {1.00005f, 1}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Access::PointToLineSegmentDistance(c.point, c.a, c.b), c.distance, 1e-5);
  }
}

}  // namespace
}  // namespace handtest
