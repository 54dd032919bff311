/*
 * Steps an engine against a script of timed actions. Scheduling turns a moment into a frame number
 * and files the action in one sorted list; StepFrame runs what is due, passes the tracker's
 * touches to the input state, then steps the engine. Run repeats that until a quit or a limit.
 */
#include "engine/backend/headless/headless_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/input.h"

namespace engine {

namespace {
// Frame times are floats (0.02f is a little under 0.02); this keeps a moment that lands on a
// frame's end (1 s at 50 frames per second) in that frame rather than the next.
constexpr double kFrameEpsilon = 1e-4;
}  // namespace

const char* ToString(StopReason reason) {
  switch (reason) {
    case StopReason::Frames:
      return "frames";
    case StopReason::Seconds:
      return "seconds";
    case StopReason::Quit:
      return "quit";
  }
  return "?";
}

HeadlessRunner::HeadlessRunner(Engine& engine) : HeadlessRunner(engine, Options{}) {}

HeadlessRunner::HeadlessRunner(Engine& engine, Options options)
    : engine_(engine), options_(options) {
  // Written as a negation so that NaN is replaced too, along with zero and negative times; FrameOf
  // divides by this value.
  if (!(options_.frameTime > 0) || !std::isfinite(options_.frameTime))
    options_.frameTime = 1.0f / 60.0f;
}

int HeadlessRunner::FrameOf(Moment when) const {
  if (!when.seconds) return std::max(1, when.frame);
  double t = *when.seconds;
  if (!(t > 0)) return 1;
  // At 0.02 s a frame, t = 0.11 gives 5.5 and so frame 6. The upper clamp keeps huge or infinite
  // times within int before the cast.
  double frames = std::ceil(t / static_cast<double>(options_.frameTime) - kFrameEpsilon);
  return static_cast<int>(std::clamp(frames, 1.0, 2.0e9));
}

void HeadlessRunner::At(Moment when, Action action) {
  Scheduled s{FrameOf(when), nextOrder_++, std::move(action)};
  // The new order number is the highest so far, so the action lands behind those already due in
  // its frame.
  auto pos = std::upper_bound(script_.begin(), script_.end(), s,
                              [](const Scheduled& a, const Scheduled& b) {
                                return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
                              });
  script_.insert(pos, std::move(s));
}

void HeadlessRunner::Down(Moment when, int fingerId, Vector2 screen) {
  At(when, [=](HeadlessRunner& r) { r.tracker_.Down(fingerId, screen); });
}
void HeadlessRunner::Move(Moment when, int fingerId, Vector2 screen) {
  At(when, [=](HeadlessRunner& r) { r.tracker_.Move(fingerId, screen); });
}
void HeadlessRunner::Up(Moment when, int fingerId, Vector2 screen) {
  At(when, [=](HeadlessRunner& r) { r.tracker_.Up(fingerId, screen); });
}
void HeadlessRunner::Cancel(Moment when, int fingerId) {
  At(when, [=](HeadlessRunner& r) { r.tracker_.Cancel(fingerId); });
}

void HeadlessRunner::Drag(Moment when, int fingerId, Vector2 from, Vector2 to, int frames) {
  // Fixed to a frame number once, so the steps stay consecutive: start 10 with 4 frames is down at
  // 10, moves at 11 to 14 (t = 0.25 to 1), up at 15.
  int start = FrameOf(when);
  frames = std::max(frames, 1);
  Down(Moment::Frame(start), fingerId, from);
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    Move(Moment::Frame(start + i), fingerId, Vector2::Lerp(from, to, t));
  }
  Up(Moment::Frame(start + frames + 1), fingerId, to);
}

void HeadlessRunner::Pause(Moment when) {
  At(when, [](HeadlessRunner& r) { r.engine_.QueueApplicationPause(true); });
}
void HeadlessRunner::Resume(Moment when) {
  At(when, [](HeadlessRunner& r) { r.engine_.QueueApplicationPause(false); });
}

void HeadlessRunner::StepFrame() {
  const int next = frames_ + 1;
  // Actions may schedule more for this frame; take them one at a time from the front.
  while (!script_.empty() && script_.front().frame <= next) {
    // Moved out and erased before the call, since the action may insert into script_ and shift its
    // elements. Actions scheduled for a frame already past run here too.
    Action action = std::move(script_.front().action);
    script_.erase(script_.begin());
    if (action) action(*this);
  }
  InputState::Of(engine_).SetTouches(tracker_.NextFrame());
  engine_.Step(options_.frameTime);
  frames_ = next;
}

void HeadlessRunner::StepFrames(int n) {
  for (int i = 0; i < n; ++i) StepFrame();
}

RunResult HeadlessRunner::Run() {
  RunResult result;
  for (;;) {
    // Checked first, so a quit in the last allowed frame is reported as Quit.
    if (engine_.quitRequested()) {
      result.reason = StopReason::Quit;
      break;
    }
    if (options_.maxFrames && frames_ >= *options_.maxFrames) {
      result.reason = StopReason::Frames;
      break;
    }
    // FrameOf is at least 1, so a limit of 0 seconds still runs one frame, while a limit of 0
    // frames runs none.
    if (options_.maxSeconds && frames_ >= FrameOf(Moment::Time(*options_.maxSeconds))) {
      result.reason = StopReason::Seconds;
      break;
    }
    StepFrame();
  }
  engine_.NotifyQuit();
  result.frames = frames_;
  result.seconds = seconds();
  return result;
}

}  // namespace engine
