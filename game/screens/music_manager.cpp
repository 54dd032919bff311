/*
 * Keeps the first player to wake as the shared instance and lets only that one listen for scene
 * loads. OnEnable registers the listener, OnSceneLoaded starts or stops the source by scene name,
 * and OnDisable removes the listener again.
 */
#include "game/screens/music_manager.h"

#include "engine/core/engine.h"
#include "engine/platform/settings_store.h"
#include "game/scenes/scenes.h"

namespace game {

engine::Ref<MusicManager> MusicManager::instance;

void MusicManager::Awake() {
  if (!instance) {
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
  } else {
    // Awake does not return here, so a copy still runs the source check and the mute below.
    engine::Destroy(gameObject());
  }
  if (!audioSource) {
    engine().log().Error("MusicManager on \"" + gameObject().name() + "\": no audio source set");
    return;
  }
  audioSource->mute = engine::PlayerPrefs::GetInt("MusicMuted", 0) == 1;
}

void MusicManager::OnEnable() {
  // A copy on its way out does not answer scene loads.
  if (instance.get() != this || listener_) return;
  engine::Ref<MusicManager> self(this);
  // The returned id doubles as the registered flag: 0 means no listener, which keeps a repeated
  // enable from adding a second one.
  listener_ = engine::SceneManager::AddSceneLoadedListener([self](const engine::Scene& scene) {
    if (self) self->OnSceneLoaded(scene);
  });
}

void MusicManager::OnDisable() {
  if (!listener_) return;
  engine::SceneManager::RemoveSceneLoadedListener(listener_);
  listener_ = 0;
}

void MusicManager::OnSceneLoaded(const engine::Scene& scene) {
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  if (scene.name == kGameplayScene && source->isPlaying()) source->Stop();
  // Going from the main menu to the level selection finds the music playing, so Play is not called
  // again.
  if (scene.name == kMainMenuScene || scene.name == kLevelSelectionScene) {
    if (source->isPlaying())
      engine().log().Info("Im Already Playig");
    else
      source->Play();
  }
}

}  // namespace game
