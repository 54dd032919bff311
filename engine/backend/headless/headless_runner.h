// Runs an engine without a window: a fixed frame time, scripted pointer events fed through a
// TouchTracker, application pause and resume, and a stop after a number of frames or seconds
// or when the program asks to quit. Used by tests and by `handline --headless`.
//
// Moments: frame N is the runner's Nth frame (1-based). A moment in time t (seconds from the
// runner's start, real time, not scaled) falls in the first frame whose end reaches t, that
// is frame ceil(t / frameTime), and frame 1 for t <= 0. Everything due in a frame happens
// before it runs, in the order it was scheduled; the frame then sees the resulting touches
// (and a pause or resume in its input step). Frames keep running while the application is
// paused, as a desktop window does.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/touch_tracker.h"

namespace engine {

struct Moment {
  static Moment Frame(int frame) { return {frame, std::nullopt}; }
  static Moment Time(double seconds) { return {0, seconds}; }
  int frame = 1;
  std::optional<double> seconds;
};

enum class StopReason { Frames, Seconds, Quit };
const char* ToString(StopReason reason);

struct RunResult {
  int frames = 0;      // frames run by the runner in all
  double seconds = 0;  // frames x frame time
  StopReason reason = StopReason::Frames;
};

class HeadlessRunner {
 public:
  using Action = std::function<void(HeadlessRunner&)>;

  struct Options {
    float frameTime = 1.0f / 60.0f;
    std::optional<int> maxFrames;      // stop after this many frames
    std::optional<double> maxSeconds;  // stop once this much time has run
  };

  explicit HeadlessRunner(Engine& engine);
  HeadlessRunner(Engine& engine, Options options);

  // --- scripting
  void At(Moment when, Action action);
  void Down(Moment when, int fingerId, Vector2 screen);
  void Move(Moment when, int fingerId, Vector2 screen);
  void Up(Moment when, int fingerId, Vector2 screen);
  void Cancel(Moment when, int fingerId);
  // Down at `from` in the frame of `when`, then `frames` moves in a straight line (one per
  // frame) ending at `to`, then up at `to` in the frame after the last move.
  void Drag(Moment when, int fingerId, Vector2 from, Vector2 to, int frames);
  void Pause(Moment when);
  void Resume(Moment when);

  // --- running
  // One frame: what is due, then the touches, then the engine's step.
  void StepFrame();
  void StepFrames(int n);
  // Runs until a limit of the options is reached or the program asks to quit, then runs the
  // quit listeners (the settings store saves there). With no limit it runs until a quit.
  RunResult Run();

  Engine& engine() { return engine_; }
  TouchTracker& tracker() { return tracker_; }
  const Options& options() const { return options_; }
  int frame() const { return frames_; }  // frames run so far
  double seconds() const { return frames_ * static_cast<double>(options_.frameTime); }
  // The frame in which a moment falls.
  int FrameOf(Moment when) const;

 private:
  struct Scheduled {
    int frame;
    long order;
    Action action;
  };

  Engine& engine_;
  Options options_;
  TouchTracker tracker_;
  std::vector<Scheduled> script_;  // kept sorted by (frame, order)
  long nextOrder_ = 0;
  int frames_ = 0;
};

}  // namespace engine
