// Reads a level file into a LevelSpec. The game's layers must be defined first
// (DefineGameLayers), since objects name their layers.
#pragma once

#include <string>

#include "game/content/content_error.h"
#include "game/content/level_definition.h"

namespace game {

// `file` is used in messages only.
Result<LevelSpec> ParseLevel(const std::string& text, const std::string& file);
Result<LevelSpec> LoadLevelFile(const std::string& path);

}  // namespace game
