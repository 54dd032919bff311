#include "game/scenes/scenes.h"

#include "engine/core/engine.h"

namespace game {

void RegisterScenes(engine::Engine& engine, GameContentRef content) {
  engine.scenes().Register(kGameplayScene, [content] { BuildGameplayScene(content); });
  engine.scenes().Register(kMainMenuScene, [content] { BuildMinimalMainMenu(content); });
  engine.scenes().Register(kLevelSelectionScene,
                           [content] { BuildMinimalLevelSelection(content); });
}

void BuildPersistentServices(engine::Engine& /*engine*/) {}

}  // namespace game
