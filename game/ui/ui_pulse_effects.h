// Endless gentle motion for interface elements, on game time (held while the clock is frozen;
// elements with equal settings move in step):
//  - `UIBubbleEffect`: the size pulses by `scaleAmount` of its first-frame scale;
//  - `UIJellyEffect`: width and height swing a quarter period apart while it rocks about z.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class UIBubbleEffect : public engine::Component {
 public:
  float scaleAmount = 0.05f;
  float speed = 2;  // radians per second of game time
  engine::Vector3 startScale;

  void Start() override;
  void Update() override;
};

class UIJellyEffect : public engine::Component {
 public:
  float squashX = 0.04f;
  float squashY = 0.06f;
  float squashSpeed = 2;
  float rotationAmount = 2;  // degrees
  float rotationSpeed = 1.5f;
  engine::Vector3 startScale;
  engine::Quaternion startRot;

  void Start() override;
  void Update() override;
};

}  // namespace game
