/*
 * Builds the frame's plan without drawing it and reduces that plan to a single number.
 */
#include "engine/backend/draw/frame_digest.h"

#include "engine/backend/draw/frame_plan.h"

namespace engine::backend {

uint64_t FrameDigest(Engine& engine, int surfaceWidth, int surfaceHeight) {
  return detail::PlanDigest(detail::BuildFramePlan(engine, surfaceWidth, surfaceHeight));
}

}  // namespace engine::backend
