#include "game/level/game_manager.h"

#include "engine/core/engine.h"
#include "game/level/level_data_so.h"
#include "game/level/level_selection.h"

namespace game {

engine::Ref<GameManager> GameManager::Instance;

void GameManager::Awake() {
  // A controller left from another scene counts as absent, so the new scene's one registers.
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  int32_t index = LevelSelection::LevelNo;
  if (isTesting) {
    index = testingLevelIndex;
    LevelSelection::LevelNo = index;
  }
  currentLevelIndex = index;
}

void GameManager::Start() {}

void GameManager::LevelWin() {
  if (levelEnded) return;
  levelEnded = true;
}

void GameManager::LevelFail() {
  if (levelEnded) return;
  levelEnded = true;
}

}  // namespace game
