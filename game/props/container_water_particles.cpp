/*
 * Start keeps a copy of the mesh's rest vertices, and Update computes the waved mesh afresh from
 * that copy, so offsets do not pile up from frame to frame. The rise is separate: it changes the
 * object's y scale and leaves the vertices alone. Update does nothing until Start has found a
 * mesh.
 */
#include "game/props/container_water_particles.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void ContainerWaterParticles::Start() {
  mesh = GetComponent<engine::MeshRenderer>();
  if (!mesh) {
    engine::Debug::LogError("ContainerWaterParticles on '" + gameObject().name() +
                            "' has no mesh to wave");
    return;
  }
  if (waveCount < kMinWaveCount) {
    // The wave is an average over waveCount components: none is no wave at all.
    engine::Debug::LogError("ContainerWaterParticles on '" + gameObject().name() + "': waveCount " +
                            std::to_string(waveCount) + " is below 1; the water keeps still");
  }
  baseVerts = mesh->vertices;
  currentHeight = transform().localScale().y;
  started_ = true;
}

float ContainerWaterParticles::WavedY(engine::Vector3 v, double t) const {
  // The count test also keeps the division below away from zero.
  if (!(v.y > kTopEdge) || waveCount < kMinWaveCount) return v.y;
  double sum = 0;
  for (int32_t j = 1; j <= waveCount; ++j) {
    double k = static_cast<double>(waveLength) * j;
    sum += std::sin(t * waveSpeed + v.x * k + v.z * k);
  }
  // The average of sines stays within -1 to 1, so with waveHeight 0.02 a vertex at 0.5 moves
  // between 0.48 and 0.52, whatever waveCount is.
  return v.y + static_cast<float>(sum / waveCount * waveHeight);
}

void ContainerWaterParticles::Update() {
  if (!started_) return;
  if (currentHeight < maxHeight) {
    currentHeight += fillSpeed * engine::Time::deltaTime();
    engine::Vector3 s = transform().localScale();
    transform().SetLocalScale({s.x, currentHeight, s.z});
  }
  if (!mesh) return;  // the renderer was removed: nothing left to wave
  const double t = engine::Time::time();
  std::vector<engine::Vector3> verts(baseVerts.size());
  for (size_t i = 0; i < baseVerts.size(); ++i) {
    verts[i] = baseVerts[i];
    verts[i].y = WavedY(baseVerts[i], t);
  }
  mesh->vertices = std::move(verts);
  // Normals depend on the vertex positions, so this comes after the new list is in place.
  mesh->RecalculateNormals();
}

}  // namespace game
