// The game's scenes, registered by name with their builders.
#pragma once

#include "game/content/game_content.h"

namespace engine {
class Engine;
}

namespace game {

inline constexpr const char* kStartScene = "Start";
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kGameplayScene = "Vorba";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLevelSelectionScene = "LevelSelection";
inline constexpr const char* kShopScene = "Shop";

// The web page that the main menu's Privacy button opens.
inline constexpr const char* kPrivacyPolicyUrl = "https://www.example.com/handline/privacy";

// Registers every scene of the game on `engine`; builders read `content` when they run. The
// first scene, "Start", is build index 0: the program loads it first.
void RegisterScenes(engine::Engine& engine, GameContentRef content);

// The services that the first scene makes and keeps alive (both ad managers, each only when
// none lives yet); the program's direct entry points (a level from the command line) make
// them before loading their scene. The music player takes its clip from `content`.
void BuildPersistentServices(engine::Engine& engine, const GameContentRef& content = nullptr);
// The second ad manager ("AdsManager") and its consent flow ("UmpManager"), kept alive.
void BuildSecondAdManager(engine::Engine& engine);

// The first scene: the persistent services and the loading bar towards "Splash".
void BuildStartScene(const GameContentRef& content);
void BuildSplashScene(const GameContentRef& content);
void BuildMainMenuScene(const GameContentRef& content);
void BuildLevelSelectionScene(const GameContentRef& content);
// The gameplay scene: camera, level controller, coin manager and the in-level interface.
void BuildGameplayScene(const GameContentRef& content);
void BuildShopScene(const GameContentRef& content);

}  // namespace game
