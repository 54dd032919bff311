// The game's scenes, registered by name with their builders.
#pragma once

#include "game/content/game_content.h"

namespace engine {
class Engine;
}

namespace game {

inline constexpr const char* kGameplayScene = "Vorba";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLevelSelectionScene = "LevelSelection";

// Registers every scene of the game on `engine`; builders read `content` when they run.
void RegisterScenes(engine::Engine& engine, GameContentRef content);

// The services that the first scene makes and keeps alive (both ad managers, each only when
// none lives yet); the program's direct entry points (a level from the command line) make
// them before loading their scene. The music player takes its clip from `content`.
void BuildPersistentServices(engine::Engine& engine, const GameContentRef& content = nullptr);
// The second ad manager ("AdsManager") and its consent flow ("UmpManager"), kept alive.
void BuildSecondAdManager(engine::Engine& engine);

// The gameplay scene: camera, level controller, coin manager and the in-level interface.
void BuildGameplayScene(const GameContentRef& content);
// Minimal stand-ins of the menus until the front end has its own (they say what they are).
void BuildMinimalMainMenu(const GameContentRef& content);
void BuildMinimalLevelSelection(const GameContentRef& content);

}  // namespace game
