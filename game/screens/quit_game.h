// Quitting from a screen: the settings are saved, then the program ends after this frame (the
// window closes; a headless run stops).
#pragma once

namespace game {

void QuitGame();

}  // namespace game
