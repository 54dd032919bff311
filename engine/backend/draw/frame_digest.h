// A digest of what DrawFrame would draw: every input the renderer reads (camera, renderers,
// lights, particles, UI widgets, the stand-ins' screens, the screen and surface size), walked
// in the renderer's own order. Equal digests mean an equal picture, so a window can leave a
// frame unchanged without rasterising it. Whatever DrawFrame learns to draw must be added
// here too; tests/backend/frame_digest_test.cpp checks each input it reads.
#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace engine::backend {

uint64_t FrameDigest(Engine& engine, int surfaceWidth, int surfaceHeight);

}  // namespace engine::backend
