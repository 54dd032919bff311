#include "game/ui/background_fitting.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {

struct Fit {
  float viewWidth, viewHeight, spriteWidth, spriteHeight;
};

// The view and sprite sizes in world units, or nothing (with an error line) when the fitting
// lacks a camera, a renderer or a sprite with a size.
std::optional<Fit> Measure(const engine::Component& self, const char* who) {
  auto fail = [&](const std::string& what) -> std::optional<Fit> {
    self.engine().log().Error(std::string(who) + " on \"" + self.gameObject().name() +
                              "\": " + what + "; the background keeps its scale");
    return std::nullopt;
  };
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return fail("no main camera");
  auto* renderer = self.GetComponent<engine::SpriteRenderer>();
  if (!renderer) return fail("no sprite renderer on the object");
  if (!renderer->sprite) return fail("the sprite renderer has no sprite");
  engine::Vector2 size = renderer->sprite->size();
  if (!(size.x > 0) || !(size.y > 0)) return fail("the sprite has no width or height");
  float height = 2 * camera->orthographicSize;
  return Fit{height * camera->aspect(), height, size.x, size.y};
}

}  // namespace

void BGScreenMode::Awake() {
  originalScale = transform().localScale();
}

void BGScreenMode::Start() {
  // Measured before the mode is looked at: every mode needs the camera and the sprite.
  auto fit = Measure(*this, "BGScreenMode");
  if (!fit) return;
  float sx = fit->viewWidth / fit->spriteWidth;
  float sy = fit->viewHeight / fit->spriteHeight;
  switch (mode) {
    case BGMode::StretchWidthOnly:
      transform().SetLocalScale({sx, originalScale.y, 1});
      break;
    case BGMode::StretchFull:
      transform().SetLocalScale({sx, sy, 1});
      break;
    case BGMode::OriginalSize:
      transform().SetLocalScale(originalScale);
      break;
    default:
      break;  // a stored value outside the modes leaves the scale alone
  }
}

void StretchBGToScreen::Start() {
  auto fit = Measure(*this, "StretchBGToScreen");
  if (!fit) return;
  transform().SetLocalScale(
      {fit->viewWidth / fit->spriteWidth, fit->viewHeight / fit->spriteHeight, 1});
}

}  // namespace game
