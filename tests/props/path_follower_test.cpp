// The path follower: the order it visits its points in, where it turns round, its facing out
// and back, and what it does with too few or absent points.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/props/hand_path_follower.h"

using namespace engine;
using game::HandPathFollower;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class PathFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.log().SetSink({}); }

  HandPathFollower& Follower(std::vector<Vector3> points, float speed = 3) {
    Engine::BuildScope build(engine);
    for (Vector3 p : points) {
      auto& marker = engine.CreateGameObject("PathPoint");
      marker.transform().SetPosition(p);
      markers.push_back(&marker);
    }
    auto& f = mover.AddComponent<HandPathFollower>();
    for (GameObject* m : markers) f.pathPoints.push_back(&m->transform());
    f.moveSpeed = speed;
    return f;
  }

  // The (index, direction) pairs the follower takes on, in order, over `frames` frames.
  std::vector<std::pair<int, int>> Legs(HandPathFollower& f, int frames) {
    std::vector<std::pair<int, int>> legs;
    for (int i = 0; i < frames; ++i) {
      engine.Step(kDt);
      std::pair<int, int> now{f.index, f.direction};
      if (legs.empty() || legs.back() != now) legs.push_back(now);
    }
    return legs;
  }

  Engine engine;
  GameObject& mover = engine.CreateGameObject("Mover");
  std::vector<GameObject*> markers;
};

TEST_F(PathFollowerTest, TurnsRoundAtBothEnds) {
  struct Case {
    std::vector<Vector3> path;
    std::vector<std::pair<int, int>> legs;  // from the first frame on
  } cases[] = {
      // Two points: 1 -> 2 - 2 = 0 on the way back, 0 -> -1 -> 1 on the way out.
      {{{0, 0, 0}, {1, 0, 0}}, {{1, 1}, {0, -1}, {1, 1}, {0, -1}, {1, 1}}},
      {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
       {{1, 1}, {2, 1}, {1, -1}, {0, -1}, {1, 1}, {2, 1}, {1, -1}}},
  };
  for (const auto& c : cases) {
    Engine fresh;
    fresh.log().SetSink({});
    markers.clear();
    // Each leg is one unit: about 20 frames at 3 units per second, plus one of standstill.
    HandPathFollower& f = [&]() -> HandPathFollower& {
      Engine::BuildScope build(fresh);
      auto& m = fresh.CreateGameObject("Mover");
      auto& follower = m.AddComponent<HandPathFollower>();
      for (Vector3 p : c.path) {
        auto& marker = fresh.CreateGameObject("PathPoint");
        marker.transform().SetPosition(p);
        follower.pathPoints.push_back(&marker.transform());
      }
      return follower;
    }();
    std::vector<std::pair<int, int>> legs;
    for (int i = 0; i < 21 * static_cast<int>(c.legs.size()) - 10; ++i) {
      fresh.Step(kDt);
      std::pair<int, int> now{f.index, f.direction};
      if (legs.empty() || legs.back() != now) legs.push_back(now);
    }
    EXPECT_EQ(legs, c.legs) << c.path.size() << " points";
  }
}

TEST_F(PathFollowerTest, StartsOnTheFirstPointAndStandsOneFrameAtEachArrival) {
  HandPathFollower& f = Follower({{2, 1, 0}, {2, 4, 0}});
  mover.transform().SetPosition({-3, -3, 0});
  engine.Step(kDt);  // placed on point 0; that leg is over at once
  EXPECT_EQ(mover.transform().position(), Vector3(2, 1, 0));
  EXPECT_EQ(f.index, 1);
  engine.Step(kDt);  // one frame of standstill, then the first step toward point 1
  EXPECT_NEAR(mover.transform().position().y, 1 + 3 * kDt, 1e-5f);

  // 3 units at 0.05 per frame: it reaches point 1 and stands there one more frame.
  int framesOnTop = 0;
  for (int i = 0; i < 70; ++i) {
    engine.Step(kDt);
    if (Vector3::Distance(mover.transform().position(), {2, 4, 0}) < 1e-4f) ++framesOnTop;
  }
  EXPECT_EQ(framesOnTop, 2);
  EXPECT_EQ(f.direction, -1);
  EXPECT_LT(mover.transform().position().y, 4);
}

TEST_F(PathFollowerTest, FacesTheWayOutAndBacksAlongThePathOnTheWayBack) {
  HandPathFollower& f = Follower({{0, 0, 0}, {4, 0, 0}});
  mover.transform().SetEulerZ(30);
  Legs(f, 40);  // half-way out, long enough to have turned
  // Up axis along +x: a turn of -90 degrees about z.
  EXPECT_NEAR(mover.transform().eulerZ(), 270, 0.5f);
  ASSERT_EQ(f.forwardRotations.size(), 2u);
  EXPECT_NEAR(f.forwardRotations[0].eulerZ(), 30, 1e-3f) << "entry 0: the facing at start";

  while (f.direction == 1) engine.Step(kDt);
  for (int i = 0; i < 20; ++i) engine.Step(kDt);
  // Backing toward point 0: it turns toward the facing at start, not round to face -x.
  float z = mover.transform().eulerZ();
  EXPECT_TRUE(z > 25 && z < 40) << z;
  EXPECT_LT(mover.transform().position().x, 4);
}

TEST_F(PathFollowerTest, LegsTooShortToRecordAFacingLeaveTheWayBackUnturned) {
  // Every leg ends within a squared distance of 0.001, so only the facing at start is
  // recorded; backing toward point 1, which has no entry, keeps the rotation as it is, and
  // backing toward point 0 turns toward the start facing again.
  HandPathFollower& f = Follower({{0, 0, 0}, {0.02f, 0, 0}, {0.04f, 0, 0}}, 0.3f);
  while (f.direction == 1) engine.Step(kDt);
  ASSERT_EQ(f.index, 1);
  EXPECT_EQ(f.forwardRotations.size(), 1u);
  mover.transform().SetEulerZ(70);
  int framesTowardOne = 0;
  while (f.index == 1) {
    engine.Step(kDt);
    ++framesTowardOne;
    EXPECT_NEAR(mover.transform().eulerZ(), 70, 1e-3f);
  }
  EXPECT_GE(framesTowardOne, 2);
  engine.Step(kDt);
  engine.Step(kDt);
  EXPECT_LT(mover.transform().eulerZ(), 69) << "turning back toward the start facing";
}

TEST_F(PathFollowerTest, FollowsAPathPointThatMoves) {
  HandPathFollower& f = Follower({{0, 0, 0}, {0, 1, 0}});
  engine.Step(kDt);
  markers[1]->transform().SetPosition({0, 2, 0});
  while (f.direction == 1) engine.Step(kDt);
  EXPECT_NEAR(mover.transform().position().y, 2, 1e-4f);
}

TEST_F(PathFollowerTest, HoldsWhileTheGameClockIsFrozen) {
  Follower({{0, 0, 0}, {0, 5, 0}});
  engine.Step(kDt);
  engine.Step(kDt);
  Vector3 at = mover.transform().position();
  Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) engine.Step(kDt);
  EXPECT_EQ(mover.transform().position(), at);
}

TEST_F(PathFollowerTest, DoesNothingWithoutTwoUsablePoints) {
  struct Case {
    int points;
    bool firstAbsent;
  } cases[] = {{0, false}, {1, false}, {2, true}};
  for (auto c : cases) {
    Engine fresh;
    fresh.log().SetSink({});
    GameObject* m;
    HandPathFollower* f;
    {
      Engine::BuildScope build(fresh);
      m = &fresh.CreateGameObject("Mover");
      m->transform().SetPosition({5, 5, 0});
      m->transform().SetEulerZ(45);
      f = &m->AddComponent<HandPathFollower>();
      for (int i = 0; i < c.points; ++i) {
        auto& marker = fresh.CreateGameObject("PathPoint");
        marker.transform().SetPosition({0, static_cast<float>(i), 0});
        f->pathPoints.push_back(&marker.transform());
      }
      if (c.firstAbsent) f->pathPoints[0] = nullptr;
    }
    for (int i = 0; i < 30; ++i) fresh.Step(kDt);
    EXPECT_EQ(m->transform().position(), Vector3(5, 5, 0)) << c.points;
    EXPECT_NEAR(m->transform().eulerZ(), 45, 1e-3f) << c.points;
    EXPECT_TRUE(f->forwardRotations.empty()) << c.points;
  }
}

TEST_F(PathFollowerTest, APointDestroyedOnTheWayIsPassedOver) {
  HandPathFollower& f = Follower({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}});
  for (int i = 0; i < 5; ++i) engine.Step(kDt);
  engine.Destroy(*markers[1]);
  engine.Step(kDt);
  // The leg toward point 1 ends at once; it goes on toward point 2.
  for (int i = 0; i < 5; ++i) engine.Step(kDt);
  EXPECT_EQ(f.index, 2);
  EXPECT_GT(mover.transform().position().x, 0);
}

}  // namespace
