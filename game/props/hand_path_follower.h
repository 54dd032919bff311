// Moves its object back and forth along a list of path points for ever: 0, 1, ..., n-1,
// n-2, ..., 0, 1, ... On the way out its up axis swings toward the travel direction and the
// facing is recorded per target point; on the way back it turns toward the facing recorded
// for the same point, so it backs along the path without turning round.
//
// Absent path points: with entry 0 absent on the first frame the follower does nothing, as
// with fewer than two points; a target that is absent when its leg is chosen, or that goes
// while it is travelled to, ends that leg at once (as if reached), so the follower keeps
// going among the points that are left.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace game {

class HandPathFollower : public engine::Component {
 public:
  // --- editor
  std::vector<engine::Ref<engine::Transform>> pathPoints;  // used for their world positions
  float moveSpeed = 3;                                     // world units per second of game time
  float rotateSpeed = 10;  // fraction of the remaining turn per second, at most all of it

  // --- run time
  int32_t index = 0;                                 // the point being travelled to
  int32_t direction = 1;                             // +1 outbound, -1 on the way back
  std::vector<engine::Quaternion> forwardRotations;  // entry i: facing toward point i

  void Start() override;

  // The facing whose forward axis is world +z and whose up axis points along `travel` in the
  // x-y plane.
  static engine::Quaternion FacingAlong(engine::Vector3 travel);

 private:
  engine::Routine FollowPath();
};

}  // namespace game
