// A digest of what DrawFrame would draw: every input the renderer reads (camera, renderers,
// lights, particles, UI widgets, the stand-ins' screens, the screen and surface size), item
// by item in the renderer's own order (the frame plan's digests, frame_plan.h). Equal
// digests mean an equal picture. Whatever the renderer learns to draw must be added to its
// item's digest; tests/backend/frame_digest_test.cpp checks each input it reads.
#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace engine::backend {

uint64_t FrameDigest(Engine& engine, int surfaceWidth, int surfaceHeight);

}  // namespace engine::backend
