// Scene pieces of the front end's services and polish, shared by the scene builders:
// the music player and the connectivity guard (kept alive by the first scene), a fitted
// background and the scene fader.
#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "game/content/game_content.h"
#include "game/ui/background_fitting.h"

namespace game {

class SceneFader;

// Object names that scripts and tests tap or look up.
inline constexpr const char* kMusicPlayerObject = "MusicManager";
inline constexpr const char* kGuardObject = "InternetChecking";
inline constexpr const char* kGuardPanelObject = "InternetPanel";
inline constexpr const char* kGuardRetryButton = "InternetRetryButton";
inline constexpr const char* kGuardWifiButton = "InternetWifiButton";
inline constexpr const char* kMenuMusicClip = "menu_music";

// The menu music player (tagged "music", so the settings' switch mutes it at once) and the
// guard with its panel (inactive, a child of the guard, so it lives as long as the guard).
// Each is made only when none lives yet. Without content the player has no clip.
void BuildScreenServices(const GameContentRef& content);

// A background sprite fitted to the main camera: `BGScreenMode` with `mode` when given, else
// `StretchBGToScreen`. A missing sprite is an error line and no background.
engine::GameObject* FittedBackground(const GameContentRef& content, const std::string& sprite,
                                     std::optional<BGScreenMode::BGMode> mode);

// A full-screen fade over the scene's interface that fades in when the scene starts; bind
// `StartFadeOut` where the screen is left. It never takes taps.
SceneFader& SceneFade();
// Adds `StartFadeOut` of `fader` to the button's bindings (after those it has).
void FadeOutOn(SceneFader& fader, engine::GameObject& button);

}  // namespace game
