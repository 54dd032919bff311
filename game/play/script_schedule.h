// When each command of a script happens, for a frame time: checked whole before the run, and
// handed out frame by frame as the run reaches them.
//
// A drag is one move per frame; those moves are made as their frames come, never stored, so
// memory follows the script's size and not how long it runs. The checks (each finger's
// commands in order, the length of a drag) and the last frame are worked out from the
// commands' frame ranges without listing the moves.
//
// Rules: something due at t seconds happens in the first frame that ends at or after t. A
// finger has one event per frame: an event due in a frame the finger already used waits for
// the next free one (so a later event of the finger may wait too). A drag over frames f0..f1
// moves in f0 + 1 .. f1 (reaching its end point in f1); one that ends in the frame it starts
// is a single move there. A drag holds its finger over those frames: another command of the
// finger due in them is an error naming both lines, but for the drag's last frame (a lift
// there waits one frame). A tap's finger is down in one frame and up in the next. Events of
// one frame happen in file order (a drag's moves at its line).
#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/content/content_error.h"
#include "game/play/script.h"

namespace game {

class ScriptSchedule {
 public:
  struct Event {
    int frame = 1;
    ScriptCommand::Kind kind = ScriptCommand::Kind::Down;  // a drag's moves are Move
    int finger = 0;
    bool hasPosition = false;
    engine::Vector2 world;
    std::string name;
    bool online = true;
    int line = 0;
  };

  // Checks the order of each finger's commands (a move, up or cancel needs the finger down;
  // a down needs it up), that a finger's drags overlap none of its other commands, and the
  // length of each drag.
  static Result<ScriptSchedule> Make(const Script& script, double frameTime);

  // The events of `frame` (1-based), in the order they happen, with any of earlier frames not
  // yet asked for before them. Frames are asked for in increasing order.
  std::vector<Event> Due(int frame);

  // The last frame with something scheduled (0 for an empty script); a tap counts to the
  // frame its finger comes up.
  int lastFrame() const { return lastFrame_; }
  // The frame of the first "end" command in the file, or 0.
  int endFrame() const { return endFrame_; }

 private:
  // One command's frames: an event in each of first..last (a single event when equal).
  struct Span {
    int64_t first = 1;
    int64_t last = 1;
    int command = 0;  // index in commands_
  };
  // Where a stream's next event comes from, ordered by frame and then file order.
  struct Next {
    int64_t frame;
    int command;
    bool operator>(const Next& o) const {
      return frame != o.frame ? frame > o.frame : command > o.command;
    }
  };
  // The events of one finger (or of the taps, or of the commands without a finger) in the
  // order they were due, and the first frame free for the next one.
  struct Stream {
    std::vector<Span> spans;  // by (first, command)
    size_t nextSpan = 0;
    std::priority_queue<Next, std::vector<Next>, std::greater<Next>> running;  // drags under way
    int64_t nextFree = 1;
    int64_t gap = 1;    // frames an event takes (a tap 2: down, then up)
    bool waits = true;  // whether an event waits for a free frame (touches and taps)
  };

  bool Peek(const Stream& s, Next& next) const;
  Event Take(Stream& s, int64_t frame);
  Event EventOf(const Next& at) const;

  std::vector<ScriptCommand> commands_;
  std::vector<Span> spans_;  // by command
  double frameTime_ = 1.0 / 60.0;
  std::vector<Stream> streams_;
  int lastFrame_ = 0;
  int endFrame_ = 0;
};

}  // namespace game
