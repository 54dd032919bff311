// The level file's props: a moving obstacle's path, water, lights and characters. Read by
// the level parser into its LevelSpec; errors go to the reader like every other field's.
#pragma once

#include "game/content/json_reader.h"
#include "game/content/level_definition.h"

namespace game {

// "path", "moveSpeed", "rotateSpeed" of an obstacle; an obstacle on a path starts at its
// first point, so it takes no "at" and no "spin" (the follower turns it).
void ReadObstaclePath(const JsonReader::Node& obstacle, PropSpec& prop);

void ReadWater(const JsonReader::Node& list, std::vector<WaterSpec>& out);
void ReadLights(const JsonReader::Node& list, std::vector<LightSpec>& out);
void ReadCharacters(const JsonReader::Node& list, std::vector<CharacterSpec>& out);

}  // namespace game
