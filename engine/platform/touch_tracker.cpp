/*
 * Gathers pointer events between frames and turns them into one touch per finger for each frame.
 * The event calls only update entries in fingers_; NextFrame reports them, moves each one on by a
 * phase and is the only place that removes them.
 */
#include "engine/platform/touch_tracker.h"

#include <algorithm>

namespace engine {

// An id may also have an ending entry still waiting to be reported. Down adds an entry only when
// this finds none, so at most one per id is live.
TouchTracker::Finger* TouchTracker::Live(int fingerId) {
  for (auto& f : fingers_)
    if (f.id == fingerId && f.end == End::None) return &f;
  return nullptr;
}

bool TouchTracker::Down(int fingerId, Vector2 position) {
  if (Finger* f = Live(fingerId)) {
    f->position = position;
    return true;
  }
  fingers_.push_back({fingerId, position, position, false, End::None});
  return true;
}

bool TouchTracker::Move(int fingerId, Vector2 position) {
  Finger* f = Live(fingerId);
  if (!f) return false;
  f->position = position;
  return true;
}

bool TouchTracker::Up(int fingerId, Vector2 position) {
  Finger* f = Live(fingerId);
  if (!f) return false;
  f->position = position;
  f->end = End::Up;
  return true;
}

bool TouchTracker::Cancel(int fingerId) {
  Finger* f = Live(fingerId);
  if (!f) return false;
  f->end = End::Cancel;
  return true;
}

void TouchTracker::CancelAll() {
  for (auto& f : fingers_)
    if (f.end == End::None) f.end = End::Cancel;
}

std::vector<Touch> TouchTracker::NextFrame() {
  std::vector<Touch> out;
  std::vector<int> seen;  // one touch per finger id per frame
  std::vector<size_t> gone;
  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    // The older entry comes first in fingers_, so a second touch of the same id waits: down, up,
    // down before one frame gives Began, Ended, Began over three frames.
    if (std::find(seen.begin(), seen.end(), f.id) != seen.end()) continue;
    seen.push_back(f.id);
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    if (!f.began) {
      f.began = true;
      t.phase = TouchPhase::Began;
      t.deltaPosition = {};
    } else {
      t.deltaPosition = f.position - f.reported;
      if (f.end == End::Up) {
        t.phase = TouchPhase::Ended;
        gone.push_back(i);
      } else if (f.end == End::Cancel) {
        t.phase = TouchPhase::Canceled;
        gone.push_back(i);
      } else {
        t.phase = f.position == f.reported ? TouchPhase::Stationary : TouchPhase::Moved;
      }
    }
    f.reported = f.position;
    out.push_back(t);
  }
  // Erased from the back, so the smaller indexes still to come stay valid.
  for (auto it = gone.rbegin(); it != gone.rend(); ++it)
    fingers_.erase(fingers_.begin() + static_cast<long>(*it));
  return out;
}

}  // namespace engine
