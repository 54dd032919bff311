/*
 * Keeps two flags in step with the stored preferences, the audio sources and the switch looks.
 * `Start` loads the flags and pushes them out; afterwards each toggle flips its flag, stores it
 * and refreshes what depends on it.
 */
#include "game/screens/audio_toggle_manager.h"

#include "engine/core/engine.h"
#include "engine/platform/settings_store.h"

namespace game {

void AudioToggleManager::Start() {
  // Takes one audio source per tagged object; objects without one are passed over.
  for (engine::GameObject* holder : engine::FindGameObjectsWithTag("music"))
    if (auto* source = holder->GetComponent<engine::AudioSource>())
      musicSources.emplace_back(source);
  // A missing key reads as 0, so a first run starts with music audible and vibration shown as off.
  isMusicMuted = engine::PlayerPrefs::GetInt("MusicMuted", 0) == 1;
  isVibarted = engine::PlayerPrefs::GetInt("Vibrated", 0) == 1;
  ApplyMuteState();
  UpdateMusicButtonVisual();
  UpdateSoundButtonVisual();
}

void AudioToggleManager::ToggleMusic() {
  isMusicMuted = !isMusicMuted;
  engine::PlayerPrefs::SetInt("MusicMuted", isMusicMuted ? 1 : 0);
  ApplyMuteState();
  UpdateMusicButtonVisual();
}

// Nothing is applied here beyond the stored value and the look.
void AudioToggleManager::ToggleVibrate() {
  isVibarted = !isVibarted;
  engine::PlayerPrefs::SetInt("Vibrated", isVibarted ? 1 : 0);
  UpdateSoundButtonVisual();
}

void AudioToggleManager::ApplyMuteState() {
  // Sources gone with their scene stay in the list and are skipped.
  for (const auto& source : musicSources)
    if (source) source->mute = isMusicMuted;
}

void AudioToggleManager::UpdateMusicButtonVisual() {
  ShowState(MusicButton, isMusicMuted);
}

void AudioToggleManager::UpdateSoundButtonVisual() {
  ShowState(VibrateButton, isVibarted);
}

void AudioToggleManager::ShowState(const engine::Ref<engine::GameObject>& button, bool on) {
  engine::GameObject* go = button.get();
  // An unassigned or destroyed button is skipped quietly, while one lacking its two looks is
  // reported below.
  if (!go) return;
  engine::Transform* off = go->transform().GetChild(0);
  engine::Transform* lit = go->transform().GetChild(1);
  if (!off || !lit) {
    engine().log().Error("AudioToggleManager: the switch \"" + go->name() +
                         "\" needs two children, its off and on looks");
    return;
  }
  off->gameObject().SetActive(!on);
  lit->gameObject().SetActive(on);
}

}  // namespace game
