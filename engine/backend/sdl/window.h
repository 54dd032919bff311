// The game in a desktop window: SDL2, portrait 540 x 960 logical pixels, resizable with the
// picture letterboxed, drawn at the display's pixel density. Mouse acts as one finger (button
// down = Began, motion = Moved, up = Ended) and touch screens give real touches; losing focus
// or minimising pauses the application, coming back resumes it; closing quits. Sound goes
// through AudioOutput, vibration to the device's rumble where there is one.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::backend {

struct WindowOptions {
  std::string title = "handline";
  int width = 540;  // logical size of the screen the game sees
  int height = 960;
  bool audio = true;
  // Called after each presented frame (tests take screenshots or stop the loop here).
  std::function<void(Engine&, int frame)> afterFrame;
};

struct RunStats {
  int frames = 0;
  double firstFrameSeconds = 0;  // from Open to the first presented frame
};

class Window {
 public:
  // Opens the window; nullptr with `error` set when there is no display.
  static std::unique_ptr<Window> Open(Engine& engine, WindowOptions options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Runs frames until the window is closed or the game quits, at the frame-rate target
  // (the display's refresh when it is 0 or less), then runs the quit listeners.
  RunStats Run();
  // One frame: events, the engine's step of `dt` seconds, sound, drawing, presenting.
  // False once the program should end.
  bool Frame(float dt);

  bool audioAvailable() const;
  // What the window shows now (its whole drawable, bars included), for checks and captures.
  bool ReadPresented(class Surface& out) const;

  // Puts events into the window's own event queue, as the system would (for window tests and
  // scripted demos). Points are window coordinates: pixels from the top left.
  enum class MouseAction { Down, Move, Up };
  void PushMouse(MouseAction action, int x, int y);
  void PushFocus(bool gained);
  void PushClose();
  // Resizes the window (in window coordinates), as a user dragging its border would.
  void SetSize(int width, int height);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::backend
