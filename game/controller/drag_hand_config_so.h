// The hand controller's configuration asset, shared by every level that refers to it.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/core/template.h"

namespace game {

// Loaded once per process and shared through std::shared_ptr like an editor asset: the
// controller writes `failOnObstacle` while playing, and that value stays for every later
// level that uses the same asset. It is never saved back.
class DragHandConfigSO {
 public:
  float maxDistance = 5;         // reach around the arm start, world units
  float returnSpeed = 10;        // retract speed, world units per second of game time
  float baseRotationOffset = 0;  // degrees added to the hand's angle
  engine::LayerMask obstacleLayer;
  engine::LayerMask stickLayer;
  engine::AudioClipRef stretchSound;
  engine::AudioClipRef returnSound;
  engine::AudioClipRef hitSound;
  float stretchVolume = 1;
  float returnVolume = 1;
  float hitSoundVolume = 1;
  bool allowStick = true;
  bool failOnObstacle = true;

  // "Hit Particle"
  engine::TemplateRef hitParticlePrefab;
  float particleDestroyTime = 1;
};

using DragHandConfigRef = std::shared_ptr<DragHandConfigSO>;

}  // namespace game
