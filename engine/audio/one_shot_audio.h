// A sound played once on a source of its own, on a root object that removes itself when the
// sound ends: it plays to its end whatever happens to the object that asked for it (stopped,
// switched off or destroyed in the same frame). A scene load still ends it.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource;

class OneShotAudio : public Component {
 public:
  // Plays `clip` once at `volumeScale` times `volume`, as AudioSource::PlayOneShot would on a
  // source of that volume. The source, or nothing without a clip.
  static AudioSource* Play(AudioClipRef clip, float volume, float volumeScale);

  void Update() override;
};

}  // namespace engine
