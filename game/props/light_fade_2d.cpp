/*
 * Start settles which light to use, then a coroutine raises its intensity in step with elapsed
 * game time, one update per frame.
 */
#include "game/props/light_fade_2d.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace game {

void LightFade2D::Start() {
  if (!light2D) light2D = GetComponent<engine::Light2D>();
  if (!light2D) {
    engine::Debug::LogError("LightFade2D on '" + gameObject().name() + "' has no 2D light to fade");
    return;
  }
  StartCoroutine(FadeLightRoutine(duration));
}

engine::Routine LightFade2D::FadeLightRoutine(float d) {
  light2D->intensity = 0;
  float t = 0;
  // A duration of zero or less skips the loop, so t / d never divides by zero and the light goes
  // straight to full.
  while (t < d) {
    t += engine::Time::deltaTime();
    light2D->intensity = engine::Mathf::Clamp01(t / d);
    co_await engine::WaitForNextFrame();
    if (!light2D) co_return;  // the light went while it faded
  }
  light2D->intensity = 1;
}

}  // namespace game
