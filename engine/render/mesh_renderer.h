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
  std::vector<Vector3> normals;  // per vertex; filled by RecalculateNormals

  // Each vertex's normal: the normalised sum of the normals of the triangles that use it
  // (right-handed: counter-clockwise in x-y points to +z); zero for a vertex no valid
  // triangle uses. The 2D backend draws meshes unlit, so this is for the data model only.
  void RecalculateNormals();

  // True when every triangle index names a vertex and the index count is a multiple of 3;
  // the backend skips triangles that fail this.
  bool IsValid() const;
};

}  // namespace engine
