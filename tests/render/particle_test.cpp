// The burst emitter on game time.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

TEST(ParticleSystem, BurstOnPlayLivesItsLifetimeOnGameTimeAndRepeatsExactly) {
  Engine engine;
  auto make = [&] {
    auto& ps = engine.CreateGameObject("hit").AddComponent<ParticleSystem>();
    ps.burstCount = 12;
    ps.startLifetime = 0.4f;  // 0.3 .. 0.5 s each
    return &ps;
  };
  ParticleSystem* ps = make();
  EXPECT_TRUE(ps->isPlaying());  // play on awake
  engine.Step(0.05f);
  EXPECT_EQ(ps->particles().size(), 12u);
  ParticleSystem* twin = make();
  engine.Step(0.05f);
  // Same seed, same flight.
  EXPECT_EQ(twin->particles()[3].velocity.x, ps->particles()[3].velocity.x);

  Time::SetTimeScale(0);
  for (int i = 0; i < 20; ++i) engine.Step(0.05f);
  EXPECT_EQ(ps->particles().size(), 12u);  // held while the game clock stands
  Time::SetTimeScale(1);
  for (int i = 0; i < 20; ++i) engine.Step(0.05f);
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isPlaying());  // one cycle of 1 s, not looping

  ps->looping = true;
  ps->Play();
  engine.Step(0.05f);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
}

}  // namespace
