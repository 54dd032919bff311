// A body of water in a container: its y scale rises to `maxHeight` while the top edge of its
// mesh (vertices above local y 0.49) waves. The mesh is the object's own MeshRenderer, whose
// vertex list belongs to that renderer alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class ContainerWaterParticles : public engine::Component {
 public:
  // --- editor
  float fillSpeed = 0.3f;  // y scale per second of game time
  float maxHeight = 1;     // y scale at which the rising stops
  int32_t waveCount = 3;   // sine components per vertex, 1 to 6
  float waveSpeed = 2;     // radians per second of game time
  float waveHeight = 0.02f;
  float waveLength = 1.5f;  // component j uses k = waveLength * j radians per local unit

  // --- taken on the first frame
  float currentHeight = 0;
  engine::Ref<engine::MeshRenderer> mesh;
  std::vector<engine::Vector3> baseVerts;

  static constexpr int32_t kMinWaveCount = 1;
  static constexpr int32_t kMaxWaveCount = 6;
  static constexpr float kTopEdge = 0.49f;  // base vertices above this local y wave

  void Start() override;
  void Update() override;

  // The waved y of base vertex `v` at game time `t`.
  float WavedY(engine::Vector3 v, double t) const;

 private:
  bool started_ = false;
};

}  // namespace game
