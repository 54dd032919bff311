// The menu music player: one instance lives across scene loads. It takes the stored mute
// ("MusicMuted") when it is created, stops the music when the gameplay scene loads and starts
// it when the main menu or the level selection loads (unless it already plays). A copy that a
// later scene brings removes its own object and takes no part.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

class MusicManager : public engine::Component {
 public:
  static engine::Ref<MusicManager> instance;
  // The music; its clip, looping and start on creation are the source's own settings.
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(const engine::Scene& scene);
  int listener_ = 0;
};

}  // namespace game
