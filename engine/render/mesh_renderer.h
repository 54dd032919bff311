// A triangle mesh in the object's local space, with optional per-vertex colours (missing
// colours are white), tinted by the material's "_Color".
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  std::vector<Color> colors;

  // True when every triangle index names a vertex and the index count is a multiple of 3;
  // the backend skips triangles that fail this.
  bool IsValid() const;
};

}  // namespace engine
