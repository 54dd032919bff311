/*
 * Turns script text into a list of commands, and builds the same kind of list directly from a
 * timed touch path. Each line loses its comment, is split at white space, has its time read and
 * then goes to the branch for its verb, which consumes tokens through a shared index. The first
 * mistake ends the parse with an error naming the file and line. Times stay as written, in seconds
 * or frames, because the frame time is not known here; ScriptTime::FrameFor converts them later.
 */
#include "game/play/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/text.h"
#include "engine/services/ads_settings.h"
#include "game/content/json_reader.h"

namespace game {

namespace {

// A script describes minutes of play; these bounds keep a typo from asking for years.
constexpr double kMaxSeconds = 3600;
// Well inside int, so the cast in ParseTime cannot overflow.
constexpr double kMaxFrame = 1e7;
// Scripts are written by hand or by small tools; a larger file is a mistake (or /dev/zero).
constexpr size_t kMaxScriptBytes = 1024 * 1024;

// The whole token has to be a number: "1.5x" fails because from_chars stops before the end.
// from_chars does not accept a leading '+', so it is skipped by hand, and it does accept "inf" and
// "nan", which the isfinite test turns away. The decimal sign is '.' whatever the locale.
bool ParseNumber(const std::string& token, double& out) {
  if (token.empty()) return false;
  const char* begin = token.data();
  const char* end = begin + token.size();
  if (*begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "1.5", "1.5s" (seconds) or "90f" (frame 90).
bool ParseTime(const std::string& token, ScriptTime& out, std::string& error) {
  if (token.empty()) {
    error = "expected a time";
    return false;
  }
  char last = token.back();
  // "90f" gives frame 90. "0f" and "1.5f" are refused, and so is a lone "f", because the number
  // before it is empty.
  if (last == 'f') {
    double frame = 0;
    if (!ParseNumber(token.substr(0, token.size() - 1), frame) || frame != std::floor(frame) ||
        frame < 1 || frame > kMaxFrame) {
      error =
          "expected a frame number of 1 or more before 'f', got \"" + engine::Excerpt(token) + "\"";
      return false;
    }
    out.isFrame = true;
    out.frame = static_cast<int>(frame);
    return true;
  }
  std::string number = last == 's' ? token.substr(0, token.size() - 1) : token;
  double seconds = 0;
  if (!ParseNumber(number, seconds) || seconds < 0 || seconds > kMaxSeconds) {
    error =
        "expected a time in seconds (\"1.5\", \"1.5s\", at most an hour) or a frame "
        "(\"90f\"), got \"" +
        engine::Excerpt(token) + "\"";
    return false;
  }
  out.isFrame = false;
  out.seconds = seconds;
  return true;
}

// The carriage return that getline leaves on a line with Windows endings counts as white space
// here, so it never becomes part of a token.
std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

}  // namespace

std::string CheckShotName(const std::string& name) {
  // A plain file name inside the screenshot folder: a script never picks another path.
  constexpr size_t kMaxLength = 100;
  bool plain = !name.empty() && name.size() <= kMaxLength && name.front() != '.';
  // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
  // bytes above 127.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
      plain = false;
  if (plain) return {};
  return "a shot's name is 1-100 letters, digits, '-', '_' or '.', not starting with '.'; got \"" +
         engine::Excerpt(name) + "\"";
}

// At 1/60 s, 0.5 s is frame 30 and 0.51 s (30.6 frames) is frame 31. Without the slack, a quotient
// a hair above 30 would land in frame 31.
int ScriptTime::FrameFor(double dt) const {
  if (isFrame) return frame;
  // Frame k ends at k * dt; something due at t happens in the first frame ending at or after t
  // (with a little slack, as frame times are floats).
  double k = std::ceil(seconds / dt - 1e-4);
  // Time 0 gives k = 0 and becomes frame 1, the first there is. The upper limit keeps the cast
  // inside int.
  return k < 1 ? 1 : static_cast<int>(std::min(k, 1e9));
}

// Commands stay in file order and are not sorted by time; ScriptSchedule does that. Text with
// nothing but blanks and comments gives an empty script, not an error.
Result<Script> ParseScript(const std::string& text, const std::string& file) {
  Script script;
  script.file = file;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    auto fail = [&](const std::string& message) -> Result<Script> {
      return ContentError{file, "line " + std::to_string(lineNo), message};
    };
    // A '#' cuts the line wherever it stands, even inside a name, so a button whose name contains
    // one cannot be tapped from a script.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    auto tokens = Tokens(raw);
    if (tokens.empty()) continue;
    // Commands without arguments, such as "pause" and "end", need a time too.
    if (tokens.size() < 2) return fail("expected a time and a command");

    ScriptCommand cmd;
    cmd.line = lineNo;
    std::string error;
    const std::string& when = tokens[0];
    bool isRange = when.find("..") != std::string::npos;
    if (isRange) {
      // "0.5..1.5" splits into "0.5" and "1.5"; the single decimal points do not match "..".
      auto dots = when.find("..");
      if (!ParseTime(when.substr(0, dots), cmd.at, error) ||
          !ParseTime(when.substr(dots + 2), cmd.until, error))
        return fail(error);
      // Seconds and frames can only be compared through a frame time, which the parser does not
      // have.
      if (cmd.at.isFrame != cmd.until.isFrame)
        return fail("both ends of a time range must be seconds or both frames");
      // Equal ends are allowed: "30f..30f" is a drag within one frame.
      bool backwards =
          cmd.at.isFrame ? cmd.until.frame < cmd.at.frame : cmd.until.seconds < cmd.at.seconds;
      if (backwards) return fail("the time range ends before it starts");
    } else if (!ParseTime(when, cmd.at, error)) {
      return fail(error);
    }

    const std::string& verb = tokens[1];
    // Index of the first token not yet consumed. The helpers below advance it only when they
    // succeed, and on failure they leave the message in `error`.
    size_t next = 2;
    auto number = [&](const char* what, float& out) -> bool {
      double v = 0;
      if (next >= tokens.size()) {
        error = std::string("expected a number for ") + what;
        return false;
      }
      if (!ParseNumber(tokens[next], v) || std::fabs(v) > 1e6) {
        error = std::string("expected a number for ") + what + ", got \"" +
                engine::Excerpt(tokens[next]) + "\"";
        return false;
      }
      ++next;
      out = static_cast<float>(v);
      return true;
    };
    // The finger is optional and comes after any coordinates; without it the command keeps finger
    // 0.
    auto finger = [&]() -> bool {
      if (next < tokens.size() && tokens[next] == "finger") {
        double v = 0;
        if (next + 1 >= tokens.size() || !ParseNumber(tokens[next + 1], v) || v < 0 || v > 9 ||
            v != std::floor(v)) {
          error = "expected a finger number 0-9 after \"finger\"";
          return false;
        }
        cmd.finger = static_cast<int>(v);
        next += 2;
      }
      return true;
    };

    using Kind = ScriptCommand::Kind;
    if (isRange && verb != "drag") return fail("only \"drag\" takes a time range");
    if (verb == "down" || verb == "move") {
      cmd.kind = verb == "down" ? Kind::Down : Kind::Move;
      // The || runs left to right and stops at the first failure, so tokens are consumed in
      // written order and `error` describes the first bad one. The other touch commands rely on
      // this as well.
      if (!number("x", cmd.to.x) || !number("y", cmd.to.y) || !finger()) return fail(error);
      cmd.hasPosition = true;
    } else if (verb == "up" || verb == "cancel") {
      cmd.kind = verb == "up" ? Kind::Up : Kind::Cancel;
      // The position is optional: "up", "up finger 2" and "up 3 4 finger 2" are all valid. With
      // hasPosition left false, ScriptPlayer lifts the finger at its last place.
      if (next < tokens.size() && tokens[next] != "finger") {
        if (!number("x", cmd.to.x) || !number("y", cmd.to.y)) return fail(error);
        cmd.hasPosition = true;
      }
      if (!finger()) return fail(error);
    } else if (verb == "drag") {
      if (!isRange) return fail("\"drag\" needs a time range such as 0.5..1.5");
      cmd.kind = Kind::Drag;
      if (!number("x0", cmd.from.x) || !number("y0", cmd.from.y) || !number("x1", cmd.to.x) ||
          !number("y1", cmd.to.y) || !finger())
        return fail(error);
      cmd.hasPosition = true;
    } else if (verb == "tap") {
      // Tokens are joined with single spaces, so a name with two spaces in a row cannot be
      // matched. Nothing may follow the name: "tap OK finger 2" looks for a button called "OK
      // finger 2".
      cmd.kind = Kind::Tap;
      if (next >= tokens.size()) return fail("expected the name of a button object after \"tap\"");
      // The rest of the line is the name: generated buttons are called "Level 1", "Hand 2".
      cmd.name = tokens[next++];
      while (next < tokens.size()) cmd.name += " " + tokens[next++];
    } else if (verb == "shot") {
      cmd.kind = Kind::Shot;
      if (next >= tokens.size()) return fail("expected a file name (without .png) after \"shot\"");
      cmd.name = tokens[next++];
      if (std::string why = CheckShotName(cmd.name); !why.empty()) return fail(why);
    } else if (verb == "ads") {
      // The command line's ad flags without their "--ads-": fill=off, show=close-early, ...
      cmd.kind = Kind::Ads;
      if (next >= tokens.size())
        return fail(
            "expected an ad setting after \"ads\" (fill=on|off, latency=S, "
            "show=reward|close-early|fail-to-show, consent=...)");
      cmd.name = "--ads-" + tokens[next++];
      // The flag is tried on throwaway settings only to report a bad one now, with its line. The
      // real change happens in ScriptPlayer when the command is due.
      engine::ads::AdsSettings scratch;
      std::string why;
      switch (engine::ads::ApplyAdsFlag(scratch, cmd.name, &why)) {
        case engine::ads::FlagResult::Applied:
          break;
        case engine::ads::FlagResult::NotOurs:
          return fail("unknown ad setting \"" + engine::Excerpt(tokens[next - 1]) + "\"");
        case engine::ads::FlagResult::Error:
          return fail(why);
      }
    } else if (verb == "network") {
      cmd.kind = Kind::Network;
      if (next >= tokens.size() || (tokens[next] != "on" && tokens[next] != "off"))
        return fail("expected \"on\" or \"off\" after \"network\"");
      cmd.online = tokens[next++] == "on";
    } else if (verb == "consent") {
      // Answers the consent form on the screen, as the player's tap on its button would.
      cmd.kind = Kind::Consent;
      if (next >= tokens.size() || (tokens[next] != "accept" && tokens[next] != "refuse"))
        return fail("expected accept or refuse after \"consent\"");
      cmd.name = tokens[next++];
    } else if (verb == "pause" || verb == "resume" || verb == "end") {
      cmd.kind = verb == "pause" ? Kind::Pause : verb == "resume" ? Kind::Resume : Kind::End;
    } else {
      return fail("unknown command \"" + engine::Excerpt(verb) +
                  "\" (expected down, move, up, cancel, drag, tap, shot, pause, resume, ads, "
                  "network, consent or end)");
    }
    // Every branch must have consumed all of its tokens by now, so "pause now" is refused instead
    // of having its last word ignored.
    if (next != tokens.size())
      return fail("unexpected \"" + engine::Excerpt(tokens[next]) + "\" at the end");
    script.commands.push_back(std::move(cmd));
  }
  return script;
}

Result<Script> LoadScriptFile(const std::string& path) {
  auto text = ReadTextFile(path, kMaxScriptBytes);
  if (!text) return text.error();
  return ParseScript(text.value(), path);
}

// These commands have no text behind them, so their line stays 0 and the suffix in the file name
// tells the source of an error.
Script SolutionScript(const LevelSpec& level) {
  return TouchPathScript(level.solution, level.file + " (solution)");
}

// A path of n points gives n + 1 commands: one down, n - 1 drags and one up. Points at 0, 1 and 2
// s give a down at 0, drags over 0..1 and 1..2, and an up at 2. An empty path gives no commands.
Script TouchPathScript(const std::vector<TimedPoint>& path, const std::string& file) {
  Script script;
  script.file = file;
  using Kind = ScriptCommand::Kind;
  if (path.empty()) return script;
  ScriptCommand down;
  down.kind = Kind::Down;
  down.at.seconds = path.front().time;
  down.to = path.front().position;
  down.hasPosition = true;
  script.commands.push_back(down);
  // Each drag starts where and when the previous one ends. The schedule puts a drag's first move
  // one frame after its start, so neighbours do not collide: at 1/60 s the drags above fill frames
  // 2-60 and 61-120.
  for (size_t i = 1; i < path.size(); ++i) {
    ScriptCommand drag;
    drag.kind = Kind::Drag;
    drag.at.seconds = path[i - 1].time;
    drag.until.seconds = path[i].time;
    drag.from = path[i - 1].position;
    drag.to = path[i].position;
    drag.hasPosition = true;
    script.commands.push_back(drag);
  }
  // Due in the same frame as the last drag's final move, so the schedule delays it by one frame,
  // here to 121.
  ScriptCommand up;
  up.kind = Kind::Up;
  up.at.seconds = path.back().time;
  up.to = path.back().position;
  up.hasPosition = true;
  script.commands.push_back(up);
  return script;
}

}  // namespace game
