// The screen's size in pixels, set by the program (the window's logical size, or the
// headless frame size); portrait 540 x 960 until then.
#pragma once

namespace engine {

class Engine;

class ScreenState {
 public:
  explicit ScreenState(Engine&) {}
  int width = 540;
  int height = 960;
};

class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 pixel are refused with an error line.
  static void SetResolution(int width, int height);
};

}  // namespace engine
