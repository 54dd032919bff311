// Plays a script into an engine frame by frame: the touches of each frame (through a touch
// tracker, world points turned into screen pixels by the main camera of that frame), taps
// on buttons by object name, the frames to picture, pause and resume, and the end of the run.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/touch_tracker.h"
#include "game/content/content_error.h"
#include "game/play/script.h"
#include "game/play/script_schedule.h"

namespace engine {
class Engine;
}

namespace game {

class ScriptPlayer {
 public:
  // Checks the script and schedules it (ScriptSchedule: one event per finger per frame, a
  // second event of a finger in one frame moves to the next frame).
  static Result<ScriptPlayer> Make(const Script& script, double frameTime);

  // Runs what is due in `frame` (1-based) and returns that frame's touches.
  std::vector<engine::Touch> Frame(engine::Engine& engine, int frame);

  // The names of the pictures that this frame's "shot" commands asked for, once: the caller
  // takes them after stepping the frame, so each is a picture of that frame.
  std::vector<std::string> TakeShots();

  // The last frame with something scheduled (0 for an empty script).
  int lastFrame() const { return schedule_.lastFrame(); }
  // The frame of the first "end" command, or 0.
  int endFrame() const { return schedule_.endFrame(); }

 private:
  using Event = ScriptSchedule::Event;
  explicit ScriptPlayer(ScriptSchedule schedule) : schedule_(std::move(schedule)) {}
  void Apply(engine::Engine& engine, const Event& event);

  std::string file_;
  ScriptSchedule schedule_;
  engine::TouchTracker tracker_;
  std::vector<engine::Touch> lastTouches_;
  std::vector<engine::Vector2> pendingTapUps_;  // taps that went down last frame
  std::vector<std::string> shots_;
};

}  // namespace game
