/*
 * Drives the fade image's alpha from routines that step once a frame. Start and StartFadeOut check
 * for the image before starting one, and each step goes through SetAlpha, whose false result ends
 * the routine if the image disappears midway.
 */
#include "game/ui/scene_fader.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

bool SceneFader::HasImage() {
  if (fadeImage) return true;
  if (!reportedMissing_) {
    reportedMissing_ = true;
    engine().log().Error("SceneFader on \"" + gameObject().name() +
                         "\": no fade image; the scene does not fade");
  }
  return false;
}

bool SceneFader::SetAlpha(float alpha) {
  engine::Image* image = fadeImage.get();
  if (!image) return false;
  image->color.a = alpha;
  return true;
}

void SceneFader::Start() {
  if (!HasImage()) return;
  SetAlpha(1);
  StartCoroutine(FadeIn());
}

void SceneFader::StartFadeOut() {
  if (!HasImage()) return;
  StartCoroutine(FadeOut());
}

engine::Routine SceneFader::FadeIn() {
  float t = 0;
  // The duration is read afresh at every step, as the scene may change it.
  while (t < fadeDuration) {
    t += engine::Time::deltaTime();
    // The last step usually overshoots: with a duration of 1 and t at 1.02, the clamp gives alpha
    // 0 instead of -0.02.
    if (!SetAlpha(1 - std::clamp(t / fadeDuration, 0.0f, 1.0f))) co_return;
    co_await engine::WaitForNextFrame();
  }
  // With a duration of 0 the loop is skipped and this line alone makes the image clear.
  SetAlpha(0);
}

engine::Routine SceneFader::FadeOut() {
  float t = 0;
  while (t < fadeDuration) {
    t += engine::Time::deltaTime();
    if (!SetAlpha(std::clamp(t / fadeDuration, 0.0f, 1.0f))) co_return;
    co_await engine::WaitForNextFrame();
  }
  SetAlpha(1);
}

}  // namespace game
