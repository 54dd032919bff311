// A simple emitter simulated on game time: a burst when it starts playing plus an optional
// steady rate, particles flying out in a cone with gravity, shrinking and fading from the
// start colour to the end colour over their lifetime. The backend draws `particles()`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Particle {
  Vector3 position;  // world
  Vector3 velocity;  // world units per second
  float age = 0;
  float lifetime = 1;
  float size = 0.2f;  // diameter at birth, world units

  float progress() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Component {
 public:
  // Emission.
  bool playOnAwake = true;
  bool looping = false;
  float duration = 1;      // seconds of one cycle
  int burstCount = 20;     // particles at the start of each cycle
  float rateOverTime = 0;  // particles per second during a cycle
  int maxParticles = 500;
  // Particles.
  float startLifetime = 0.6f;
  float startSpeed = 3;
  float speedVariation = 0.5f;  // fraction of startSpeed, either way
  float startSize = 0.2f;
  float endSizeScale = 0.2f;  // size at death relative to birth
  Color startColor = {1, 0.85f, 0.3f, 1};
  Color endColor = {1, 0.3f, 0.1f, 0};
  float coneAngle = 360;      // degrees, centred on the object's x axis
  Vector2 gravity = {0, -6};  // world units per second squared
  // Drawing.
  std::string sortingLayerName = "Foreground";
  int sortingOrder = 200;
  uint32_t seed = 1;

  void Play();
  // Stops emitting; live particles fly out their lifetime.
  void Stop();
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

  // Advances the simulation; Update calls it with the game-time step.
  void Simulate(float dt);

  void OnEnable() override;
  void Update() override;

 private:
  void Emit(int count);
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  bool burstDone_ = false;
  uint32_t rng_ = 1;
};

}  // namespace engine
