// The level-selection screen lives with the other screens; level play reads its LevelNo.
#pragma once

#include "game/screens/level_selection.h"
