/*
 * Checks a mesh's triangle indices and derives smooth vertex normals from its triangles.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

bool MeshRenderer::IsValid() const {
  if (triangles.size() % 3 != 0) return false;
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  return true;
}

void MeshRenderer::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  // The t + 2 bound leaves out an incomplete triangle at the end of the list.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    bool ok = true;
    for (int i : {a, b, c}) ok = ok && i >= 0 && static_cast<size_t>(i) < vertices.size();
    if (!ok) continue;
    auto at = [&](int i) { return vertices[static_cast<size_t>(i)]; };
    // The cross product is left unnormalised: its length is twice the triangle's area, so larger
    // triangles weigh more in the sum.
    Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));
    for (int i : {a, b, c}) normals[static_cast<size_t>(i)] = normals[static_cast<size_t>(i)] + n;
  }
  for (Vector3& n : normals)
    if (n.sqrMagnitude() > 0) n = n.normalized();
}

}  // namespace engine
