// Where window tests click a button, as a player would.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/backend/sdl/window.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace window_test {

// The window point (y down) at the middle of the active button of that name, when a tap
// there would reach it (not while a scene's fade-in covers it).
inline bool ButtonPoint(engine::Engine& engine, const std::string& name, int& x, int& y) {
  engine::GameObject* go = engine::FindActiveButtonObject(engine, name);
  if (!go) return false;
  auto* rect = go->GetComponent<engine::RectTransform2D>();
  auto* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return false;
  engine::Vector2 at = rect->CanvasRect().center() * canvas->scaleFactor();
  auto* ui = engine.FindSubsystem<engine::UiInput>();
  if (!ui || ui->ButtonAt(at) != go->GetComponent<engine::Button>()) return false;
  x = static_cast<int>(std::lround(at.x));
  y = static_cast<int>(std::lround(960 - at.y));
  return true;
}

// A click as a finger's tap: down over the button in one frame, up over it in the next.
class Clicker {
 public:
  // Lifts the click that went down in the last frame; true when there was one.
  bool Lift(engine::backend::Window& window) {
    if (!pendingUp_) return false;
    window.PushMouse(engine::backend::Window::MouseAction::Up, pendingUp_->first,
                     pendingUp_->second);
    pendingUp_.reset();
    return true;
  }
  // Presses the named button, when a tap there would reach it.
  bool Click(engine::backend::Window& window, engine::Engine& engine, const std::string& name) {
    int x = 0, y = 0;
    if (!ButtonPoint(engine, name, x, y)) return false;
    window.PushMouse(engine::backend::Window::MouseAction::Down, x, y);
    pendingUp_ = std::make_pair(x, y);
    return true;
  }

 private:
  std::optional<std::pair<int, int>> pendingUp_;
};

}  // namespace window_test
