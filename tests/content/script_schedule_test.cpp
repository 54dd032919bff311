// The script schedule: drags made lazily as the run reaches them, checked and timed exactly as
// the plain expansion (every drag listed as one move per frame, then sorted) would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/play/script.h"
#include "game/play/script_schedule.h"

namespace game {
namespace {

using Kind = ScriptCommand::Kind;

struct Planned {
  int frame;
  int line;
  Kind kind;
  int finger;
  float x, y;
  bool operator==(const Planned&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Planned& p) {
  return os << "frame " << p.frame << " line " << p.line << " kind " << static_cast<int>(p.kind)
            << " finger " << p.finger << " (" << p.x << ", " << p.y << ")";
}

struct Plan {
  std::string error;  // or the events, in the order they happen
  std::vector<Planned> events;
  int lastFrame = 0;
  int endFrame = 0;
};

// The plain way: list every event, a drag's moves one by one, sort them, then walk them once
// per finger to check the order and move an event that finds its frame taken to the next.
Plan Expanded(const Script& script, double dt) {
  struct E {
    Planned p;
    long order;
  };
  Plan plan;
  std::vector<E> events;
  long order = 0;
  for (const auto& c : script.commands) {
    Planned p{c.at.FrameFor(dt), c.line, c.kind, c.finger, c.to.x, c.to.y};
    if (c.kind == Kind::Drag) {
      int f0 = p.frame, f1 = c.until.FrameFor(dt);
      p.kind = Kind::Move;
      if (f1 <= f0) {
        p.frame = f1;
        events.push_back({p, order++});
        continue;
      }
      if (f1 - f0 > 1000000) {
        plan.error = script.file + ": line " + std::to_string(c.line) + ": the drag lasts " +
                     std::to_string(f1 - f0) + " frames; at most 1000000";
        return plan;
      }
      for (int f = f0 + 1; f <= f1; ++f) {
        float u = 1;
        if (f < f1) {
          if (c.at.isFrame) {
            u = static_cast<float>(f - f0) / static_cast<float>(f1 - f0);
          } else {
            double span = c.until.seconds - c.at.seconds;
            u = span > 0 ? static_cast<float>(std::clamp((f * dt - c.at.seconds) / span, 0.0, 1.0))
                         : 1.0f;
          }
        }
        auto w = engine::Vector2::Lerp(c.from, c.to, u);
        p.frame = f;
        p.x = w.x;
        p.y = w.y;
        events.push_back({p, order++});
      }
      continue;
    }
    if (c.kind == Kind::End && plan.endFrame == 0) plan.endFrame = p.frame;
    events.push_back({p, order++});
  }
  auto byFrame = [](const E& a, const E& b) {
    return a.p.frame != b.p.frame ? a.p.frame < b.p.frame : a.order < b.order;
  };
  std::stable_sort(events.begin(), events.end(), byFrame);
  std::map<int, std::pair<bool, int>> fingers;  // down, last frame
  for (auto& e : events) {
    if (e.p.kind == Kind::Tap) {
      auto& tap = fingers[99];
      e.p.frame = std::max(e.p.frame, tap.second + 1);
      tap.second = e.p.frame + 1;
      continue;
    }
    bool touch = e.p.kind == Kind::Down || e.p.kind == Kind::Move || e.p.kind == Kind::Up ||
                 e.p.kind == Kind::Cancel;
    if (!touch) continue;
    auto& [down, last] = fingers[e.p.finger];
    std::string what = e.p.kind == Kind::Down && down    ? " is already down"
                       : e.p.kind != Kind::Down && !down ? " is not down"
                                                         : "";
    if (!what.empty()) {
      plan.error = script.file + ": line " + std::to_string(e.p.line) + ": finger " +
                   std::to_string(e.p.finger) + what;
      return plan;
    }
    down = e.p.kind == Kind::Down || e.p.kind == Kind::Move;
    e.p.frame = std::max(e.p.frame, last + 1);
    last = e.p.frame;
  }
  // Two commands of a finger overlap when they share a frame that is not the last of both.
  struct Range {
    int first, last, command;
  };
  std::map<int, std::vector<Range>> ranges;  // finger -> its commands, in file order
  for (size_t i = 0; i < script.commands.size(); ++i) {
    const auto& c = script.commands[i];
    if (c.kind > Kind::Drag) continue;  // not a touch
    int f = c.at.FrameFor(dt);
    Range r{f, f, static_cast<int>(i)};
    if (c.kind == Kind::Drag) {
      int f1 = c.until.FrameFor(dt);
      r = f1 <= f ? Range{f1, f1, r.command} : Range{f + 1, f1, r.command};
    }
    ranges[c.finger].push_back(r);
  }
  auto sooner = [](const Range& a, const Range& b) {
    return a.first != b.first ? a.first < b.first : a.command < b.command;
  };
  std::optional<std::pair<Range, Range>> clash;  // (the one due later, its partner)
  for (auto& [finger, list] : ranges) {
    for (const Range& b : list)
      for (const Range& a : list) {
        if (!sooner(a, b)) continue;
        bool shared = false;
        for (int x = std::max(a.first, b.first); x <= std::min(a.last, b.last); ++x)
          shared = shared || x < a.last || x < b.last;
        if (!shared) continue;
        if (!clash || sooner(b, clash->first) ||
            (b.command == clash->first.command &&
             (a.last > clash->second.last ||
              (a.last == clash->second.last && sooner(a, clash->second)))))
          clash = std::pair{b, a};
      }
  }
  if (clash) {
    auto [x, y] = *clash;
    if (y.command > x.command) std::swap(x, y);  // x: the later line
    auto verb = [&](const Range& r) {
      const char* names[] = {"down", "move", "up", "cancel", "drag"};
      return std::string(names[static_cast<int>(script.commands[r.command].kind)]);
    };
    auto frames = [](const Range& r) {
      return r.first == r.last ? "frame " + std::to_string(r.first)
                               : "frames " + std::to_string(r.first) + "-" + std::to_string(r.last);
    };
    const auto& later = script.commands[x.command];
    plan.error = script.file + ": line " + std::to_string(later.line) + ": finger " +
                 std::to_string(later.finger) + "'s " + verb(x) + " (" + frames(x) +
                 ") overlaps its " + verb(y) + " on line " +
                 std::to_string(script.commands[y.command].line) + " (" + frames(y) + ")";
    return plan;
  }
  std::stable_sort(events.begin(), events.end(), byFrame);
  for (const auto& e : events) {
    plan.lastFrame = std::max(plan.lastFrame, e.p.kind == Kind::Tap ? e.p.frame + 1 : e.p.frame);
    plan.events.push_back(e.p);
  }
  return plan;
}

Plan Scheduled(const Script& script, double dt) {
  Plan plan;
  auto schedule = ScriptSchedule::Make(script, dt);
  if (!schedule) {
    plan.error = schedule.error().text();
    return plan;
  }
  plan.lastFrame = schedule->lastFrame();
  plan.endFrame = schedule->endFrame();
  for (int f = 1; f <= plan.lastFrame + 2; ++f)
    for (const auto& e : schedule->Due(f))
      plan.events.push_back({e.frame, e.line, e.kind, e.finger, e.world.x, e.world.y});
  return plan;
}

// Scripts of a few fingers that go down, drag, move and lift, often at the same moments, with
// taps, pauses and an end among them.
// `frames` bounds the moments, so a small one crowds the commands together.
std::string RandomScript(std::mt19937& rng, int frames) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const bool inFrames = pick(2) == 0;
  auto when = [&](bool) {
    return inFrames ? std::to_string(1 + pick(frames)) + "f"
                    : std::to_string(pick(frames * 5 / 3) * 0.01);
  };
  std::ostringstream out;
  const int lines = 1 + pick(12);
  for (int i = 0; i < lines; ++i) {
    std::string finger = pick(3) == 0 ? " finger " + std::to_string(pick(3)) : "";
    std::string at = when(frames);
    switch (pick(9)) {
      case 0:
      case 1:
        out << at << " down " << pick(5) << " " << pick(5) << finger << "\n";
        break;
      case 2:
      case 3: {
        std::string a = when(frames), b = when(frames);
        bool backwards = inFrames ? std::stoi(b) < std::stoi(a) : std::stod(b) < std::stod(a);
        if (backwards) std::swap(a, b);
        out << a << ".." << b << " drag " << pick(5) << " " << pick(5) << " " << pick(5) << " "
            << pick(5) << finger << "\n";
        break;
      }
      case 4:
        out << at << " move " << pick(5) << " 1" << finger << "\n";
        break;
      case 5:
        out << at << (pick(3) ? " up" : " cancel") << finger << "\n";
        break;
      case 6:
        out << at << " tap Button" << pick(2) << "\n";
        break;
      case 7:
        out << at << (pick(2) ? " pause" : " ads fill=off") << "\n";
        break;
      default:
        out << at << " end\n";
        break;
    }
  }
  return out.str();
}

TEST(ScriptSchedule, TimesAndChecksAsTheFullExpansionDoes) {
  std::mt19937 rng(14);
  int valid = 0;
  for (int n = 0; n < 6000; ++n) {
    std::string text = RandomScript(rng, n % 2 ? 24 : 6);
    auto script = ParseScript(text, "run.txt");
    ASSERT_TRUE(script) << text << script.error().text();
    for (double dt : {1.0 / 60, 0.05}) {
      Plan want = Expanded(script.value(), dt);
      Plan got = Scheduled(script.value(), dt);
      ASSERT_EQ(got.error, want.error) << text << "dt " << dt;
      if (!want.error.empty()) continue;
      ASSERT_EQ(got.lastFrame, want.lastFrame) << text << "dt " << dt;
      ASSERT_EQ(got.endFrame, want.endFrame) << text << "dt " << dt;
      ASSERT_EQ(got.events, want.events) << text << "dt " << dt;
      valid += want.error.empty();
    }
  }
  EXPECT_GT(valid, 1000) << "the generator should mostly make scripts that play";
}

TEST(ScriptSchedule, HourLongDragsAreCheckedWithoutListingTheirMoves) {
  // Twenty drags of an hour each would be 86 million moves; the error comes at once.
  std::string text = "0.2 down 0 0\n";
  for (int i = 0; i < 20; ++i) text += "0.2..3600 drag 0 0 1 1\n";
  text += "0.3 up\n";
  auto script = ParseScript(text, "run.txt");
  ASSERT_TRUE(script);
  auto schedule = ScriptSchedule::Make(script.value(), 1.0 / 60);
  ASSERT_FALSE(schedule);
  EXPECT_EQ(schedule.error().text(), "run.txt: line 2: finger 0 is not down");

  // Without the lift each drag would wait for the one before: 20 * 215988 moves after the
  // down. Drags of one finger that overlap are refused, naming both lines.
  text.resize(text.size() - std::string("0.3 up\n").size());
  script = ParseScript(text, "run.txt");
  ASSERT_TRUE(script);
  schedule = ScriptSchedule::Make(script.value(), 1.0 / 60);
  ASSERT_FALSE(schedule);
  EXPECT_EQ(schedule.error().text(),
            "run.txt: line 3: finger 0's drag (frames 13-216000) overlaps its drag on line 2 "
            "(frames 13-216000)");
}

TEST(ScriptSchedule, ATimePastTheLastFrameIsAnErrorNotAClamp) {
  auto script = ParseScript("0.5 down 0 0\n3000 end\n", "run.txt");
  ASSERT_TRUE(script);
  auto schedule = ScriptSchedule::Make(script.value(), 1e-6);
  ASSERT_FALSE(schedule);
  EXPECT_EQ(schedule.error().text(),
            "run.txt: line 2: at a frame time of 1e-06 s, 3000 s is past frame 1000000000");
  EXPECT_TRUE(ScriptSchedule::Make(script.value(), 1e-5));
}

}  // namespace
}  // namespace game
