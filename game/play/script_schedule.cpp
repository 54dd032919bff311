#include "game/play/script_schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace game {

namespace {

using Kind = ScriptCommand::Kind;

// One move per frame is made for a drag; this bounds what one line can ask for.
constexpr int64_t kMaxDragFrames = 1000000;
// Frame numbers stay well inside int, with room for the seconds a run goes on after.
constexpr int64_t kMaxFrame = 1000000000;

constexpr int kFingers = 10;
constexpr size_t kTapStream = kFingers;
constexpr size_t kOtherStream = kFingers + 1;

bool IsTouch(Kind k) {
  return k == Kind::Down || k == Kind::Move || k == Kind::Up || k == Kind::Cancel ||
         k == Kind::Drag;
}

std::string Shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

struct Failure {
  int64_t frame;
  int command;
  std::string what;
};

const char* TouchVerb(Kind k) {
  switch (k) {
    case Kind::Down:
      return "down";
    case Kind::Move:
      return "move";
    case Kind::Up:
      return "up";
    case Kind::Cancel:
      return "cancel";
    default:
      return "drag";
  }
}

std::string FramesOf(int64_t first, int64_t last) {
  return first == last ? "frame " + std::to_string(first)
                       : "frames " + std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

Result<ScriptSchedule> ScriptSchedule::Make(const Script& script, double frameTime) {
  ScriptSchedule s;
  s.commands_ = script.commands;
  s.frameTime_ = frameTime;
  s.streams_.resize(kOtherStream + 1);
  s.streams_[kTapStream].gap = 2;  // down in one frame, up in the next
  s.streams_[kOtherStream].waits = false;
  auto errorAt = [&](int line, const std::string& what) -> Result<ScriptSchedule> {
    return ContentError{script.file, "line " + std::to_string(line), what};
  };

  s.spans_.resize(s.commands_.size());
  for (size_t i = 0; i < s.commands_.size(); ++i) {
    const ScriptCommand& c = s.commands_[i];
    Span span;
    span.command = static_cast<int>(i);
    // A time is at most an hour, but a tiny frame time could still put it past any frame.
    for (const ScriptTime* t : {&c.at, &c.until})
      if (!t->isFrame && std::ceil(t->seconds / frameTime - 1e-4) > kMaxFrame)
        return errorAt(c.line, "at a frame time of " + Shown(frameTime) + " s, " +
                                   Shown(t->seconds) + " s is past frame " +
                                   std::to_string(kMaxFrame));
    span.first = span.last = c.at.FrameFor(frameTime);
    if (c.kind == Kind::Drag) {
      int64_t f0 = span.first, f1 = c.until.FrameFor(frameTime);
      if (f1 - f0 > kMaxDragFrames)
        return errorAt(c.line, "the drag lasts " + std::to_string(f1 - f0) + " frames; at most " +
                                   std::to_string(kMaxDragFrames));
      span.first = f1 <= f0 ? f1 : f0 + 1;
      span.last = f1;
    }
    if (c.kind == Kind::End && s.endFrame_ == 0) s.endFrame_ = static_cast<int>(span.first);
    s.spans_[i] = span;
    size_t stream = IsTouch(c.kind)       ? static_cast<size_t>(c.finger)
                    : c.kind == Kind::Tap ? kTapStream
                                          : kOtherStream;
    s.streams_[stream].spans.push_back(span);
  }
  for (auto& stream : s.streams_)
    std::sort(stream.spans.begin(), stream.spans.end(), [](const Span& a, const Span& b) {
      return a.first != b.first ? a.first < b.first : a.command < b.command;
    });

  // Each finger's commands in the order they are due: a move, up or cancel needs the finger
  // down, a down needs it up. Between two commands of a finger only the moves of its drags
  // under way happen, and they change nothing; so only the first move of a drag, and the
  // first drag move after each lift, need looking at.
  std::optional<Failure> first;
  for (int finger = 0; finger < kFingers; ++finger) {
    const std::vector<Span>& spans = s.streams_[static_cast<size_t>(finger)].spans;
    bool down = false;
    std::map<int, int64_t> underway;  // drag command -> its last frame
    std::priority_queue<Next, std::vector<Next>, std::greater<Next>> ends, looks;
    size_t next = 0;
    while (next < spans.size() || !looks.empty()) {
      Next at;
      bool opens = next < spans.size() &&
                   (looks.empty() || !(Next{spans[next].first, spans[next].command} > looks.top()));
      if (opens) {
        at = {spans[next].first, spans[next].command};
      } else {
        at = looks.top();
        looks.pop();
      }
      while (!ends.empty() && at > ends.top()) {
        underway.erase(ends.top().command);
        ends.pop();
      }
      const ScriptCommand& c = s.commands_[static_cast<size_t>(at.command)];
      Kind kind = opens && c.kind != Kind::Drag ? c.kind : Kind::Move;
      std::string what;
      if (kind == Kind::Down) {
        if (down) what = " is already down";
        down = true;
      } else if (!down) {
        what = " is not down";
      } else if (kind == Kind::Up || kind == Kind::Cancel) {
        down = false;
        // The next move of a drag under way: later in this frame, else in the next one.
        if (auto later = underway.upper_bound(at.command); later != underway.end())
          looks.push({at.frame, later->first});
        else if (!underway.empty())
          looks.push({at.frame + 1, underway.begin()->first});
      }
      if (!what.empty()) {
        Failure f{at.frame, at.command, "finger " + std::to_string(finger) + what};
        if (!first || Next{first->frame, first->command} > at) first = f;
        break;
      }
      if (opens) {
        const Span& span = spans[next++];
        if (span.last > span.first) {
          underway[span.command] = span.last;
          ends.push({span.last, span.command});
        }
      }
    }
  }
  if (first) return errorAt(s.commands_[static_cast<size_t>(first->command)].line, first->what);

  // A drag holds its finger from its first move to its last. Anything else of that finger due
  // in between would wait for the drag, and everything after it for that, so a few lines of
  // overlapping drags could stretch a run into days; they are refused. Only the last frame
  // may be shared (the lift at a drag's end, or a one-frame drag there): that event waits
  // one frame, as two events of a finger in one frame do.
  std::optional<Failure> overlap;
  int overlapLine = 0;
  for (int finger = 0; finger < kFingers; ++finger) {
    const Span* endsLast = nullptr;  // of the spans due before, the one that ends last
    for (const Span& span : s.streams_[static_cast<size_t>(finger)].spans) {
      if (endsLast && span.first <= endsLast->last &&
          span.first < std::max(span.last, endsLast->last)) {
        if (!overlap || Next{overlap->frame, overlap->command} > Next{span.first, span.command}) {
          const Span& earlier = span.command < endsLast->command ? span : *endsLast;
          const Span& later = span.command < endsLast->command ? *endsLast : span;
          const ScriptCommand& a = s.commands_[static_cast<size_t>(earlier.command)];
          const ScriptCommand& b = s.commands_[static_cast<size_t>(later.command)];
          overlap = Failure{span.first, span.command,
                            "finger " + std::to_string(finger) + "'s " + TouchVerb(b.kind) + " (" +
                                FramesOf(later.first, later.last) + ") overlaps its " +
                                TouchVerb(a.kind) + " on line " + std::to_string(a.line) + " (" +
                                FramesOf(earlier.first, earlier.last) + ")"};
          overlapLine = b.line;
        }
        break;
      }
      if (!endsLast || span.last > endsLast->last) endsLast = &span;
    }
  }
  if (overlap) return errorAt(overlapLine, overlap->what);

  // The last frame. A finger's k-th event (0-based, in the order due) at frame o_k happens
  // in max over j <= k of (o_j + k - j), so its last of n events in max(o_j - j) + n - 1.
  // o_j - j only grows where the frame jumps, at the first event of a command (a drag's
  // moves fill every frame). The first event due in a frame g has j = the events due in
  // frames before g, and no later event of that frame has more; so it is enough to take, at
  // the first frame of each command, g minus the finger's events due before g.
  int64_t last = 0;
  for (int finger = 0; finger < kFingers; ++finger) {
    const std::vector<Span>& byFirst = s.streams_[static_cast<size_t>(finger)].spans;
    if (byFirst.empty()) continue;
    std::vector<Span> byLast = byFirst;
    std::sort(byLast.begin(), byLast.end(),
              [](const Span& a, const Span& b) { return a.last < b.last; });
    int64_t events = 0;
    for (const Span& span : byFirst) events += span.last - span.first + 1;
    // Spans starting before the frame (count, sum of starts) and spans ended two frames
    // before it (count, sum of ends): span [a, b] has min(b, g - 1) - a + 1 events before g.
    int64_t startedCount = 0, startedSum = 0, endedCount = 0, endedSum = 0;
    size_t started = 0, ended = 0;
    int64_t best = INT64_MIN;
    for (const Span& at : byFirst) {
      const int64_t g = at.first;
      for (; started < byFirst.size() && byFirst[started].first < g; ++started) {
        ++startedCount;
        startedSum += byFirst[started].first;
      }
      for (; ended < byLast.size() && byLast[ended].last <= g - 2; ++ended) {
        ++endedCount;
        endedSum += byLast[ended].last;
      }
      int64_t before = (startedCount * g - startedSum) - (endedCount * (g - 1) - endedSum);
      best = std::max(best, g - before);
    }
    last = std::max(last, best + events - 1);
  }
  int64_t nextTap = 1;
  for (const Span& tap : s.streams_[kTapStream].spans) {
    int64_t frame = std::max(tap.first, nextTap);
    nextTap = frame + 2;
    last = std::max(last, frame + 1);
  }
  for (const Span& other : s.streams_[kOtherStream].spans) last = std::max(last, other.first);
  if (last > kMaxFrame)
    return ContentError{script.file, "",
                        "its commands run past frame " + std::to_string(kMaxFrame) + " (frame " +
                            std::to_string(last) + ")"};
  s.lastFrame_ = static_cast<int>(last);
  return s;
}

bool ScriptSchedule::Peek(const Stream& s, Next& next) const {
  bool found = false;
  if (s.nextSpan < s.spans.size()) {
    next = {s.spans[s.nextSpan].first, s.spans[s.nextSpan].command};
    found = true;
  }
  if (!s.running.empty() && (!found || next > s.running.top())) {
    next = s.running.top();
    found = true;
  }
  return found;
}

ScriptSchedule::Event ScriptSchedule::Take(Stream& s, int64_t frame) {
  Next at;
  Peek(s, at);
  if (s.nextSpan < s.spans.size() && s.spans[s.nextSpan].command == at.command &&
      s.spans[s.nextSpan].first == at.frame) {
    ++s.nextSpan;
  } else {
    s.running.pop();
  }
  if (at.frame < spans_[static_cast<size_t>(at.command)].last)
    s.running.push({at.frame + 1, at.command});
  Event e = EventOf(at);
  e.frame = static_cast<int>(frame);
  s.nextFree = frame + s.gap;
  return e;
}

ScriptSchedule::Event ScriptSchedule::EventOf(const Next& at) const {
  const ScriptCommand& c = commands_[static_cast<size_t>(at.command)];
  const Span& span = spans_[static_cast<size_t>(at.command)];
  Event e;
  e.kind = c.kind;
  e.finger = c.finger;
  e.hasPosition = c.hasPosition;
  e.world = c.to;
  e.name = c.name;
  e.online = c.online;
  e.line = c.line;
  if (c.kind == Kind::Drag) {
    e.kind = Kind::Move;
    // A drag over frames f0..f1 reaches `to` in f1; a drag within one frame is a move there.
    const int64_t f = at.frame, f0 = span.first - 1, f1 = span.last;
    if (span.last > span.first) {
      float u = 1;
      if (f < f1) {
        if (c.at.isFrame) {
          u = static_cast<float>(f - f0) / static_cast<float>(f1 - f0);
        } else {
          double length = c.until.seconds - c.at.seconds;
          u = length > 0
                  ? static_cast<float>(std::clamp(
                        (static_cast<double>(f) * frameTime_ - c.at.seconds) / length, 0.0, 1.0))
                  : 1.0f;
        }
      }
      e.world = engine::Vector2::Lerp(c.from, c.to, u);
    }
  }
  return e;
}

std::vector<ScriptSchedule::Event> ScriptSchedule::Due(int frame) {
  std::vector<std::pair<int, Event>> due;  // (command, event)
  for (Stream& s : streams_) {
    Next next;
    while (Peek(s, next)) {
      int64_t at = s.waits ? std::max(next.frame, s.nextFree) : next.frame;
      if (at > frame) break;
      int command = next.command;
      due.emplace_back(command, Take(s, at));
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a.second.frame != b.second.frame ? a.second.frame < b.second.frame : a.first < b.first;
  });
  std::vector<Event> out;
  out.reserve(due.size());
  for (auto& [command, e] : due) out.push_back(std::move(e));
  return out;
}

}  // namespace game
