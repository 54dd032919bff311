// The game in a desktop window: SDL2, portrait 540 x 960 logical pixels, resizable with the
// picture letterboxed, drawn at the display's pixel density. Mouse acts as one finger (button
// down = Began, motion = Moved, up = Ended) and touch screens give real touches; losing focus
// or minimising pauses the application and suspends it as a phone does, coming back resumes
// it; closing quits. A frame whose picture is unchanged is not drawn again. Sound goes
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
  // Called after each stepped frame (tests take screenshots or stop the loop here).
  std::function<void(Engine&, int frame)> afterFrame;
  // Polled on every turn of the loop, suspended ones included: true ends the program.
  std::function<bool()> stopRequested;
};

struct RunStats {
  int frames = 0;                // frames stepped
  int presented = 0;             // frames drawn and presented
  int unchanged = 0;             // frames whose picture was the one already shown
  int suspendedTurns = 0;        // turns of the loop while the window had paused the game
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
  // One turn of the loop after `dt` seconds of real time: events, then (unless suspended)
  // the engine's step, sound, and drawing and presenting when the picture changed.
  // Suspended: once the window's pause notice is delivered, nothing is stepped or drawn
  // until focus comes back; the real time passes to the engine's real clock, and the
  // frame that delivers the resume is stepped by one frame's time, so game time does not
  // jump. False once the program should end.
  bool Frame(float dt);
  // The game is suspended by the window (its pause notice delivered, focus not back).
  bool suspended() const;
  RunStats stats() const;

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
