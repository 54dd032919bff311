// The music and vibration switches of a settings panel: two buttons, each with its off look
// (child 0) and on look (child 1), driven by an `AudioToggleManager` on the panel.
#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "game/screens/audio_toggle_manager.h"

namespace game {

inline constexpr const char* kMusicSwitch = "MusicButton";
inline constexpr const char* kVibrateSwitch = "VibrateButton";

// Adds the two switches to `panel` at `musicAt` and `vibrateAt` (canvas units from the
// panel's centre) and the manager to the panel's object.
AudioToggleManager& BuildAudioSwitches(engine::Transform& panel, engine::Vector2 musicAt,
                                       engine::Vector2 vibrateAt);

}  // namespace game
