#include "game/ui/ui_blink.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

void UIBlink::OnEnable() {
  img = GetComponent<engine::Image>();
  if (!img) {
    if (!reportedMissing_)
      engine().log().Error("UIBlink on \"" + gameObject().name() + "\": no UI image to blink");
    reportedMissing_ = true;
    return;
  }
  img->color.a = 1;
  if (blinkRoutine) StopCoroutine(blinkRoutine);
  // The blink is one fade from opaque to clear; run as the routine itself, so stopping the
  // blink stops its fade too.
  blinkRoutine = StartCoroutine(Fade(1, 0));
}

engine::Routine UIBlink::Fade(float from, float to) {
  float t = 0;
  while (t < blinkDuration) {
    t += engine::Time::deltaTime();
    engine::Image* image = img.get();
    if (!image) co_return;
    image->color.a = from + (to - from) * std::clamp(t / blinkDuration, 0.0f, 1.0f);
    co_await engine::WaitForNextFrame();
  }
  if (engine::Image* image = img.get()) image->color.a = to;
}

}  // namespace game
