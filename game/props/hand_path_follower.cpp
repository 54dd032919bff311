/*
 * Start places the object on the first point and launches one endless coroutine, which does all
 * the moving. Each pass of its outer loop is one leg toward pathPoints[index], and the end of a
 * leg picks the next index and, at either end of the path, flips direction. Outbound legs write
 * forwardRotations and return legs read it.
 */
#include "game/props/hand_path_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace game {

namespace {

constexpr float kArrivedDistance = 0.01f;
constexpr float kMinFacingSqr = 0.001f;

}  // namespace

// For travel (1, 0) the angle is atan2(-1, 0), or -90 degrees, which swings the up axis onto +x.
engine::Quaternion HandPathFollower::FacingAlong(engine::Vector3 travel) {
  // Local y onto (x, y) is a turn about z by atan2(-x, y).
  return engine::Quaternion::EulerZ(std::atan2(-travel.x, travel.y) * engine::Mathf::Rad2Deg);
}

void HandPathFollower::Start() {
  if (pathPoints.size() < 2 || !pathPoints[0]) return;
  transform().SetPosition(pathPoints[0]->position());
  forwardRotations.clear();
  // Entry 0 is seeded here because the object already stands on point 0, so the first leg records
  // nothing; the next leg's push_back then lands at entry 1.
  forwardRotations.push_back(transform().rotation());
  StartCoroutine(FollowPath());
}

engine::Routine HandPathFollower::FollowPath() {
  for (;;) {
    engine::Ref<engine::Transform> target = pathPoints[static_cast<size_t>(index)];
    while (target && engine::Vector3::Distance(transform().position(), target->position()) >
                         kArrivedDistance) {
      const float dt = engine::Time::deltaTime();
      // At rotateSpeed 10, a 0.02 s frame turns 0.2 of the way; a 0.2 s frame would give 2 and is
      // held to 1.
      const float turn = std::min(rotateSpeed * dt, 1.0f);
      engine::Vector3 goal = target->position();
      transform().SetPosition(
          engine::Vector3::MoveTowards(transform().position(), goal, moveSpeed * dt));
      const size_t i = static_cast<size_t>(index);
      if (direction == -1) {
        if (forwardRotations.size() > i)
          transform().SetRotation(
              engine::Quaternion::Slerp(transform().rotation(), forwardRotations[i], turn));
      } else {
        engine::Vector3 remaining = goal - transform().position();
        // Within about 0.03 units of the goal the remaining vector is too short to give a steady
        // direction, so the last facing is kept.
        if (remaining.sqrMagnitude() > kMinFacingSqr) {
          transform().SetRotation(
              engine::Quaternion::Slerp(transform().rotation(), FacingAlong(remaining), turn));
          if (forwardRotations.size() > i)
            forwardRotations[i] = transform().rotation();
          else
            forwardRotations.push_back(transform().rotation());
        }
      }
      co_await engine::WaitForNextFrame();
    }
    index += direction;
    const int32_t count = static_cast<int32_t>(pathPoints.size());
    if (index >= count) {
      // With 4 points, index 4 becomes 2, since point 3 was just reached.
      index = count - 2;
      direction = -1;
    } else if (index < 0) {
      index = 1;
      direction = 1;
    }
    // This wait lets a frame pass even when a leg ends at once; without it, a path whose targets
    // are all absent would loop here for ever.
    co_await engine::WaitForNextFrame();
  }
}

}  // namespace game
