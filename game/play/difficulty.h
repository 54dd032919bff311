// How hard a level is, measured headless from the level file and its stored solution: the
// solution is replayed through the real controller (anchors, hand travel, clearance); a
// fixed set of human-like drags (the same every run) shows how a player who does not know
// the way fares, and a fixed set of near copies of the solution shows how much imprecision
// the way forgives a player who knows it.
//
// The combined score (DifficultyScore) weighs what makes a level hard for a player, play
// first, geometry as the tie-break:
//
//   score = 60 x (1 - share of human-like drags that win)^5   how likely five tries of a
//                                                             newcomer all fail
//         + 30 x (1 - share of near solutions that win)       how exact the way must be
//         +  2 x most anchors the solution's arm holds        how much wrapping it takes
//         +  5 x tightness                                    how little room there is
//         +  0.25 x hand travel in world units                how long the way is
//         +  0.5 x pegs and obstacles                         how much there is to read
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
  int randomDrags = 200;           // how many human-like drags are tried per level
  int nearSolutions = 100;         // how many near copies of the solution are tried
  uint64_t seed = 0x68616e646c65;  // the generator's seed: the same drags every run
};

// A lighter measure for a quick check (the test suite's level check): fewer drags, the same
// kinds, so the shares are rougher.
DifficultyOptions QuickDifficultyOptions();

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
  int randomWins = 0;  // of the human-like drags
  int randomDrags = 0;
  int nearWins = 0;  // of the near copies of the solution
  int nearSolutions = 0;
  double score = 0;

  double randomWinShare() const;
  double nearWinShare() const;
  nlohmann::json ToJson() const;
  // The row ToJson wrote; none when a field is missing or of the wrong type.
  static std::optional<LevelDifficulty> FromJson(const nlohmann::json& j);
};

// Clearances at or above this are "nothing near" (no margin is reported).
constexpr double kMarginCap = 4.0;

double DifficultyScore(const LevelDifficulty& d);

// The human-like drags of a level. Each waits a reaction time (0.3 to 1.5 s after the level
// appears), presses the hand, and goes to the target's grab area along a smooth stroke
// through 0 to 3 detours off the straight line (each up to half the way's length to either
// side), kept in the view and the reach, at an unhurried to quick pace (3.5 to 8 world units
// per second on average) that speeds up and slows down as a finger does; it lifts on the
// target.
std::vector<std::vector<TimedPoint>> RandomDragPaths(const LevelSpec& level, float reach,
                                                     const DifficultyOptions& options);

// Near copies of the stored solution, as a player who knows the way drags it: every point
// after the press moved by up to 0.3 world units, the pace changed by up to a fifth
// either way.
std::vector<std::vector<TimedPoint>> NearSolutionPaths(const LevelSpec& level,
                                                       const DifficultyOptions& options);

// Measures level `levelIndex` of `content` (an index of its level list).
Result<LevelDifficulty> MeasureDifficulty(const GameContentRef& content, int levelIndex,
                                          const DifficultyOptions& options = {});

}  // namespace game
