// The water's frame: every vertex rewritten and the normals recomputed, with waveCount sines
// per top-edge vertex, so the cost follows the mesh's column count and the wave count.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/props/container_water_particles.h"

namespace {

void BM_WaterFrame(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine.log().SetSink({});
  {
    engine::Engine::BuildScope build(engine);
    auto& go = engine.CreateGameObject("Water");
    auto& mesh = go.AddComponent<engine::MeshRenderer>();
    for (int i = 0; i <= columns; ++i) {
      float x = static_cast<float>(i) / static_cast<float>(columns) - 0.5f;
      mesh.vertices.push_back({x, 0, 0});
      mesh.vertices.push_back({x, 1, 0});
    }
    for (int i = 0; i < columns; ++i) {
      int b = 2 * i;
      mesh.triangles.insert(mesh.triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    go.AddComponent<game::ContainerWaterParticles>().waveCount =
        static_cast<int32_t>(state.range(1));
  }
  for (auto _ : state) engine.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * (2 * columns + 2));
}
BENCHMARK(BM_WaterFrame)->Args({30, 3})->Args({300, 3})->Args({300, 6})->Args({3000, 3});

}  // namespace

BENCHMARK_MAIN();
