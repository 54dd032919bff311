// The headless demo from the first scene: the splash, the main menu, the first level played
// by its stored solution, back to the menu, then level selection and the shop, with a named
// picture of each screen ("shot"), as a player would go through the game.
#pragma once

#include "game/content/level_definition.h"
#include "game/play/script.h"

namespace game {

Script FrontEndDemoScript(const LevelSpec& firstLevel);

}  // namespace game
