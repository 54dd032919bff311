/*
 * Checks rounding, rotation about z, transform placement and object lookup against values worked
 * out by hand. The rounding and quaternion tests call plain functions, while the others build a
 * small hierarchy in an Engine of their own. FindGameObjectsWithTag takes no engine argument, so
 * it relies on that local Engine being alive. Computed floats are compared within a tolerance;
 * rounded integers, counts and pointers must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/math.h"

using namespace engine;

// Exact halves go to the even neighbour: 0.5 gives 0, but 1.5 and 2.5 both give 2.
TEST(Math, RoundingIsHalfToEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {3.49f, 3}, {299.6f, 300}};
  for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

// Converting a float outside int's range is undefined in C++, so such input has to be caught
// first: it is clamped to the nearer end, and NaN gives 0.
TEST(Math, RoundingSaturatesOutsideIntRange) {
  EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::RoundToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::RoundToInt(2147483647.0f), std::numeric_limits<int>::max());  // 2^31 as float
  EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Math, EulerZRoundTripsAndRotatesPoints) {
  // Angles come back in the range from 0 to 360, so 270 does not return as -90.
  for (float deg : {0.0f, 30.0f, 90.0f, 179.0f, 270.0f, 359.0f}) {
    Quaternion q = Quaternion::EulerZ(deg);
    EXPECT_NEAR(q.eulerZ(), deg, 1e-3f) << deg;
  }
  Vector3 p = Quaternion::EulerZ(90) * Vector3(1, 0, 0);
  EXPECT_NEAR(p.x, 0, 1e-6f);
  EXPECT_NEAR(p.y, 1, 1e-6f);
}

TEST(Math, SlerpTakesTheShorterArcAndHitsItsEnds) {
  // 10 and 350 degrees are 20 apart through 0, so the midpoint is 0; the long way round would give
  // 180.
  Quaternion a = Quaternion::EulerZ(10), b = Quaternion::EulerZ(350);
  EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerZ(), 0, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 1), b), 0, 0.05f);
  EXPECT_NEAR(Quaternion::Slerp(a, b, 0).eulerZ(), 10, 1e-3f);
}

TEST(Transform, WorldPlacementFollowsParentsThroughRotationAndScale) {
  Engine engine;
  GameObject& parent = engine.CreateGameObject("parent");
  parent.transform().SetPosition({2, 1, 0});
  parent.transform().SetEulerZ(90);
  parent.transform().SetLocalScale({2, 2, 1});
  GameObject& child = engine.CreateGameObject("child", &parent.transform());
  child.transform().SetLocalPosition({1, 0, 0});
  // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns to (0, 2), and lands at (2, 3)
  // after adding (2, 1).
  Vector3 w = child.transform().position();
  EXPECT_NEAR(w.x, 2, 1e-5f);
  EXPECT_NEAR(w.y, 3, 1e-5f);
  Vector3 back = parent.transform().InverseTransformPoint(w);
  EXPECT_NEAR(back.x, 1, 1e-5f);
  EXPECT_NEAR(back.y, 0, 1e-5f);

  // The child's version must rise when its parent moves, although nothing was set on the child
  // itself.
  uint64_t before = child.transform().worldVersion();
  parent.transform().SetPosition({0, 0, 0});
  EXPECT_GT(child.transform().worldVersion(), before);

  // Reparenting to the root keeps the world placement.
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 0, 1e-5f);
  EXPECT_NEAR(child.transform().position().y, 2, 1e-5f);
  EXPECT_NEAR(child.transform().eulerZ(), 90, 1e-3f);
  EXPECT_EQ(parent.transform().childCount(), 0);
  // An index past the last child gives null.
  EXPECT_EQ(parent.transform().GetChild(0), nullptr);
}

TEST(Queries, TagsComponentsAndChildrenByIndex) {
  Engine engine;
  GameObject& a = engine.CreateGameObject("a");
  a.SetTag("Music");
  GameObject& b = engine.CreateGameObject("b");
  b.SetTag("Music");
  b.SetActive(false);
  GameObject& c = engine.CreateGameObject("c", &a.transform());
  // b carries the tag too but is inactive, so the search leaves it out.
  EXPECT_EQ(FindGameObjectsWithTag("Music"), std::vector<GameObject*>{&a});
  EXPECT_EQ(a.transform().GetChild(0), &c.transform());
  EXPECT_EQ(engine.FindObjectOfType<Transform>(), &a.transform());
}
