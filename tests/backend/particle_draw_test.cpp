// Particles of an age are filled as one shape: translucent dots that overlap blend once, and
// each dot covers its round area.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

using namespace engine;
using namespace engine::backend;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Burst {
  Engine engine;
  ParticleSystem* ps = nullptr;
  Burst(int count, float speed) {
    engine.log().SetSink({});
    Engine::BuildScope build(engine);
    GameObject& camObj = engine.CreateGameObject("cam");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 6;  // 80 pixels a unit at 540 x 960
    cam.backgroundColor = {1, 1, 1, 1};
    ps = &engine.CreateGameObject("fx").AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->burstCount = count;
    ps->startSpeed = speed;
    ps->speedVariation = 0.9f;
    ps->coneAngle = 0;  // all along +x, at different speeds: a row of overlapping dots
    ps->gravity = {0, 0};
    ps->startLifetime = 100;
    ps->startSize = 1;
    ps->endSizeScale = 1;
    ps->startColor = ps->endColor = {0, 0, 1, 0.5f};
  }
  void Fly(float seconds) {
    ps->Play();
    ps->Simulate(0);
    ps->Simulate(seconds);
  }
};

TEST(ParticleDraw, OverlappingDotsBlendOnceAndEachCoversItsArea) {
  for (int count : {1, 2, 12}) {
    Burst b(count, count == 1 ? 0 : 2);
    b.Fly(0.5f);
    ASSERT_EQ(b.ps->particles().size(), static_cast<size_t>(count));
    for (int size : {1, 2}) {
      Surface frame(540 * size, 960 * size);
      DrawFrame(b.engine, frame);
      // Half of blue over white, once, wherever a dot is: never the darker double blend.
      long covered = 0;
      double coverage = 0;
      for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
          Rgba8 p = frame.At(x, y);
          EXPECT_GE(p.r, 126) << count << " dots at " << x << "," << y;
          if (p.r < 130) ++covered;
          coverage += (255.0 - p.r) / 127.5;
        }
      EXPECT_GT(covered, 0) << count;
      if (count == 1) {
        double r = b.ps->SizeAt(b.ps->particles()[0]) / 2 * 80.0 * size;
        EXPECT_NEAR(coverage, kPi * r * r, 0.01 * kPi * r * r);
      }
    }
  }
}

}  // namespace
