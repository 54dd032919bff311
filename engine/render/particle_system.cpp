/*
 * Simulates particles from a seeded random stream. Update passes the frame's time step to
 * Simulate, which ages and moves live particles, drops expired ones and then, while playing, emits
 * new ones, so newcomers start at age 0.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // The stream restarts only if the system was not playing. Zero is replaced by 1 because xorshift
  // can never leave a zero state.
  if (!playing_) rng_ = seed ? seed : 1;
  playing_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  burstDone_ = false;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Update() {
  Simulate(engine().clock().deltaTime);
}

float ParticleSystem::Random01() {
  // xorshift32: deterministic per system, so headless frames repeat exactly.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The low 24 bits fit a float exactly, so the result lies in 0..1 with 1 itself excluded.
  return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleSystem::Emit(int count) {
  Vector3 origin = transform().position();
  float baseAngle = transform().eulerZ();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float angle = (baseAngle + (Random01() - 0.5f) * coneAngle) * Mathf::Deg2Rad;
    float speed = startSpeed * (1 + (Random01() * 2 - 1) * speedVariation);
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    p.lifetime = startLifetime * (0.75f + 0.5f * Random01());
    p.size = startSize * (0.7f + 0.6f * Random01());
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  // The negated comparison turns away NaN as well as negative steps.
  if (!(dt >= 0)) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += Vector3{gravity.x, gravity.y, 0} * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  if (!burstDone_) {
    Emit(burstCount);
    burstDone_ = true;
  }
  if (rateOverTime > 0) {
    emitCarry_ += rateOverTime * dt;
    // With a rate of 10 and a step of 0.25 the carry reaches 2.5: two particles are emitted and
    // 0.5 waits for the next step.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  cycleTime_ += dt;
  if (cycleTime_ >= duration) {
    if (looping) {
      // Keeps the overshoot so that cycles do not drift; the lower limit spares fmod a zero
      // divisor.
      cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
      burstDone_ = false;
    } else {
      playing_ = false;
    }
  }
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  return Color::Lerp(startColor, endColor, std::clamp(p.progress(), 0.0f, 1.0f));
}

float ParticleSystem::SizeAt(const Particle& p) const {
  return p.size * Mathf::Lerp(1, endSizeScale, p.progress());
}

}  // namespace engine
