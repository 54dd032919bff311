// The settings panel's two switches: music mute ("MusicMuted") and vibration ("Vibrated").
// On its first frame it collects the audio sources of every active object tagged "music" and
// applies the stored state; the music switch mutes those sources, the vibration switch is
// only stored and shown. Each button shows its state by which of its first two children is
// active: child 0 while off (not muted, not set), child 1 while on.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class AudioToggleManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MusicButton;
  engine::Ref<engine::GameObject> VibrateButton;
  // Fixed on the first frame: sources made later are outside the switch's reach.
  std::vector<engine::Ref<engine::AudioSource>> musicSources;
  bool isMusicMuted = false;
  bool isVibarted = false;

  void Start() override;
  void ToggleMusic();
  void ToggleVibrate();

 private:
  void ApplyMuteState();
  void UpdateMusicButtonVisual();
  void UpdateSoundButtonVisual();
  void ShowState(const engine::Ref<engine::GameObject>& button, bool on);
};

}  // namespace game
