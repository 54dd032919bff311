// How hard a level is, measured headless from the level file and its stored solution: the
// solution is replayed through the real controller (anchors, hand travel, clearance), and a
// fixed set of random drags (the same every run) shows how forgiving the level is.
//
// The combined score (DifficultyScore) weighs what makes a level hard for a player:
//
//   score = 40 x (1 - share of random drags that win)     how few ways there are
//         +  6 x most anchors the solution's arm holds     how much wrapping it takes
//         + 20 x tightness                                 how little room there is
//         +  0.5 x hand travel in world units              how long the way is
//         +  1 x pegs and obstacles                        how much there is to read
//
// tightness = clamp(1 - margin / 1.5, 0, 1), where margin is the closest the solution's arm
// comes to something that fails the level; 0 when nothing comes within kMarginCap. The
// solution's time is reported but not scored: it follows the hand travel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/content_error.h"
#include "game/content/game_content.h"
#include "game/content/level_definition.h"

namespace game {

struct DifficultyOptions {
  double frameTime = 1.0 / 60.0;
  int randomDrags = 24;            // how many random drags are tried per level
  uint64_t seed = 0x68616e646c65;  // the generator's seed: the same drags every run
};

struct LevelDifficulty {
  int levelIndex = 0;  // LevelNo (0-based)
  std::string file;
  std::string title;
  bool solutionWins = false;
  int maxAnchors = 0;     // the most anchors the solution's arm holds at once
  double pathLength = 0;  // how far the hand travels while the solution drags it
  double time = 0;        // seconds from the solution's touch to its lift
  int pegs = 0;
  int obstacles = 0;
  // The closest the arm (arm start, anchors, hand pivot) comes to an obstacle or to a peg
  // it may not enter, while obstacles are armed; none when nothing comes within kMarginCap.
  std::optional<double> margin;
  int randomWins = 0;
  int randomDrags = 0;
  double score = 0;

  double randomWinShare() const;
  nlohmann::json ToJson() const;
  // The row ToJson wrote; none when a field is missing or of the wrong type.
  static std::optional<LevelDifficulty> FromJson(const nlohmann::json& j);
};

// Clearances at or above this are "nothing near" (no margin is reported).
constexpr double kMarginCap = 4.0;

double DifficultyScore(const LevelDifficulty& d);

// The random drags of a level: each presses the hand at 0.2 s, drags through one to three
// points drawn evenly from the start view (x -4.5..4.5, y -8..8) within the reach around the
// arm start, and ends on the target's centre, at 6 world units per second.
std::vector<std::vector<TimedPoint>> RandomDragPaths(const LevelSpec& level, float reach,
                                                     const DifficultyOptions& options);

// Measures level `levelIndex` of `content` (an index of its level list).
Result<LevelDifficulty> MeasureDifficulty(const GameContentRef& content, int levelIndex,
                                          const DifficultyOptions& options = {});

}  // namespace game
