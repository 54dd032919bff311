/*
 * Works out the canvas's scale and size afresh from the screen on each call, so a resized screen
 * needs no refresh here.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_input.h"

namespace engine {

float Canvas::scaleFactor() const {
  // On a 1080 x 2400 screen the ratios are 2 and 2.5, so the scale is 2 and rect() spans 540 x
  // 1200.
  const auto& s = gameObject().engine().Subsystem<ScreenState>();
  return std::min(static_cast<float>(s.width) / kReferenceResolution.x,
                  static_cast<float>(s.height) / kReferenceResolution.y);
}

UIRectArea Canvas::rect() const {
  const auto& s = gameObject().engine().Subsystem<ScreenState>();
  float k = scaleFactor();
  return {{0, 0}, {static_cast<float>(s.width) / k, static_cast<float>(s.height) / k}};
}

// A canvas brings the tap handling with it.
void Canvas::Awake() {
  gameObject().engine().Subsystem<UiInput>();
}

}  // namespace engine
