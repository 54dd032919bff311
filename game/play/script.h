// Scripts for headless play: timed touches in world units, taps on buttons by object name,
// pictures of chosen frames, pause and resume, ad outcomes, the network going away and coming
// back. One command per line; '#' starts a comment. See content/README.md.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/content/content_error.h"
#include "game/content/level_definition.h"

namespace game {

// A moment of the run: seconds of real time, or a frame number (1 is the first frame).
struct ScriptTime {
  bool isFrame = false;
  double seconds = 0;
  int frame = 1;
  // The frame in which something due at this moment happens, for a frame time `dt`.
  int FrameFor(double dt) const;
};

struct ScriptCommand {
  enum class Kind {
    Down,
    Move,
    Up,
    Cancel,
    Drag,
    Tap,
    Shot,
    Pause,
    Resume,
    End,
    Ads,
    Network,
    Consent
  };
  Kind kind = Kind::Down;
  int line = 0;
  ScriptTime at;
  ScriptTime until;  // Drag: when the finger reaches `to`
  engine::Vector2 from;
  engine::Vector2 to;  // Down, Move, Up (when given), Drag
  bool hasPosition = false;
  int finger = 0;
  // Tap: the button object; Shot: the picture's file name without ".png"; Ads: the ad flag
  // ("--ads-show=reward"); Consent: "accept" or "refuse".
  std::string name;
  bool online = true;  // Network: "network on" or "network off"
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;  // in file order
};

// Empty when `name` may name a shot's picture (a plain file name), else why not.
std::string CheckShotName(const std::string& name);

// Errors name the file and the line ("run.txt: line 4: expected a number for x").
Result<Script> ParseScript(const std::string& text, const std::string& file);
Result<Script> LoadScriptFile(const std::string& path);

// The script that plays a level's stored solution.
Script SolutionScript(const LevelSpec& level);
// Any timed touch path of that form: pressed at the first point, dragged in straight lines
// through the others, lifted at the last.
Script TouchPathScript(const std::vector<TimedPoint>& path, const std::string& file);

}  // namespace game
