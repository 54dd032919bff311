#include "engine/render/mesh_renderer.h"

namespace engine {

bool MeshRenderer::IsValid() const {
  if (triangles.size() % 3 != 0) return false;
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  return true;
}

}  // namespace engine
