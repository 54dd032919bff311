/*
 * Stores a polyline's points behind index checks and hands them out in world space.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/core/engine.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // The clamp comes before the cast, because a negative count cast to size_t would become a huge
  // size.
  positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    engine().log().Error("LineRenderer.SetPosition: index " + std::to_string(index) +
                         " is outside 0.." + std::to_string(positionCount() - 1));
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions_[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  // These points are already in world space, so applying the transform would move them a second
  // time.
  if (useWorldSpace) return positions_;
  Matrix4x4 m = transform().localToWorldMatrix();
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (Vector3 p : positions_) out.push_back(m.MultiplyPoint(p));
  return out;
}

}  // namespace engine
