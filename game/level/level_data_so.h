// The level list: a configuration asset shared by everything that refers to it. The position
// in `levels` is the level index used by the selection, the settings keys and the events.
#pragma once

#include <vector>

#include "game/level/level_data.h"

namespace game {

class LevelDataSo {
 public:
  std::vector<LevelData> levels;
};

}  // namespace game
