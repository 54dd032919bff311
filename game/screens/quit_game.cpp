#include "game/screens/quit_game.h"

#include "engine/core/time.h"
#include "engine/platform/settings_store.h"

namespace game {

void QuitGame() {
  // Saved here as well as by the quit listeners, so a quit that the program never finishes
  // (a killed process after this frame) keeps the player's settings.
  engine::PlayerPrefs::Save();
  engine::Application::Quit();
}

}  // namespace game
