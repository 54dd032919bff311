// Turns pointer events (down, move, up, cancel per finger id) into each frame's touches.
//
// Events arrive between frames in any number; NextFrame reports every finger exactly once
// with one phase:
//   - a finger that went down since the last frame shows Began (at its latest position), even
//     when it also went up: then it shows Ended in the following frame;
//   - a finger that went up (or was cancelled) shows Ended (Canceled) once and is then gone;
//   - otherwise Moved when its position changed since its last frame, else Stationary.
// A finger id that goes down again before its previous touch was reported as ended waits and
// begins in the frame after that Ended, so one frame never holds two touches of one finger.
// Touches are listed in the order their fingers went down.
#pragma once

#include <vector>

#include "engine/platform/input.h"

namespace engine {

class TouchTracker {
 public:
  // Each returns false when the event does not fit (a move, up or cancel of a finger that is
  // not down); such events are ignored. A second down of a finger that is down is a move.
  bool Down(int fingerId, Vector2 position);
  bool Move(int fingerId, Vector2 position);
  bool Up(int fingerId, Vector2 position);
  bool Cancel(int fingerId);
  // Cancels every finger (the window lost focus).
  void CancelAll();

  // The touches of the frame about to run.
  std::vector<Touch> NextFrame();

  bool empty() const { return fingers_.empty(); }

 private:
  enum class End { None, Up, Cancel };
  struct Finger {
    int id;
    Vector2 position;
    Vector2 reported;  // position at its last frame
    bool began = false;
    End end = End::None;
  };
  // The finger's live (not ending) entry, or null.
  Finger* Live(int fingerId);

  std::vector<Finger> fingers_;
};

}  // namespace engine
