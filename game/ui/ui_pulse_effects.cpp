/*
 * The pose is computed afresh from the transform saved in `Start` and the game time, so nothing
 * adds up from frame to frame; `Update` relies on `Start` having run first.
 */
#include "game/ui/ui_pulse_effects.h"

#include <cmath>

#include "engine/core/engine.h"

namespace game {

void UIBubbleEffect::Start() {
  startScale = transform().localScale();
}

void UIBubbleEffect::Update() {
  float f = 1 + scaleAmount * std::sin(engine::Time::time() * speed);
  transform().SetLocalScale({startScale.x * f, startScale.y * f, startScale.z * f});
}

void UIJellyEffect::Start() {
  startScale = transform().localScale();
  startRot = transform().localRotation();
}

void UIJellyEffect::Update() {
  float t = engine::Time::time();
  // Sine against cosine: at t = 0 the width has its start value while the height is at its peak, 1
  // + `squashY`.
  transform().SetLocalScale({startScale.x * (1 + squashX * std::sin(t * squashSpeed)),
                             startScale.y * (1 + squashY * std::cos(t * squashSpeed)),
                             startScale.z});
  float degrees = rotationAmount * std::sin(t * rotationSpeed);
  transform().SetLocalRotation(startRot * engine::Quaternion::EulerZ(degrees));
}

}  // namespace game
