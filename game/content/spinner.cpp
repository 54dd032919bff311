/*
 * Each update multiplies a z turn of rate times frame time onto the local rotation: 90 over 0.02 s
 * adds 1.8 degrees.
 */
#include "game/content/spinner.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void Spinner::Update() {
  if (degreesPerSecond == 0) return;
  auto& t = transform();
  t.SetLocalRotation(engine::Quaternion::EulerZ(degreesPerSecond * engine::Time::deltaTime()) *
                     t.localRotation());
}

}  // namespace game
