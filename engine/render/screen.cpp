/*
 * Reads and sets the size held in the current engine's ScreenState, which Camera reads too.
 */
#include "engine/render/screen.h"

#include <string>

#include "engine/core/engine.h"

namespace engine {

int Screen::width() {
  return Engine::current().Subsystem<ScreenState>().width;
}
int Screen::height() {
  return Engine::current().Subsystem<ScreenState>().height;
}

void Screen::SetResolution(int width, int height) {
  Engine& e = Engine::current();
  if (width < 1 || height < 1) {
    e.log().Error("Screen size must be at least 1 x 1, not " + std::to_string(width) + " x " +
                  std::to_string(height));
    // Returning before either assignment keeps the old width and height together as a pair.
    return;
  }
  auto& s = e.Subsystem<ScreenState>();
  s.width = width;
  s.height = height;
}

}  // namespace engine
