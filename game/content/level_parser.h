// Reads a level file into a LevelSpec. The game's layers must be defined first
// (DefineGameLayers), since objects name their layers.
#pragma once

#include <cstddef>
#include <string>

#include "game/content/content_error.h"
#include "game/content/level_definition.h"

namespace game {

// Bounds on a level's lists, far above what any level needs (the shipped ones have at most a
// dozen pegs, a few of everything else and paths of a few points): each item costs work in
// every frame, and a file of thousands would make a run of seconds take minutes. More is an
// error naming the list.
struct LevelBounds {
  static constexpr size_t kPegs = 256;
  static constexpr size_t kObstacles = 256;
  static constexpr size_t kDecor = 256;
  static constexpr size_t kLights = 64;
  static constexpr size_t kWater = 16;
  static constexpr size_t kCharacters = 64;
  static constexpr size_t kPathPoints = 256;  // an obstacle's path and the hint path
  static constexpr size_t kSolutionPoints = 1024;
};

// `file` is used in messages only.
Result<LevelSpec> ParseLevel(const std::string& text, const std::string& file);
Result<LevelSpec> LoadLevelFile(const std::string& path);

}  // namespace game
