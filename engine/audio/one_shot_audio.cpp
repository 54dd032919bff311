/*
 * Creates a temporary object with a source and a watcher component, whose Update destroys the
 * object once nothing sounds.
 */
#include "engine/audio/one_shot_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace engine {

AudioSource* OneShotAudio::Play(AudioClipRef clip, float volume, float volumeScale) {
  if (!clip) return nullptr;
  GameObject& object = NewGameObject("One shot audio");
  AudioSource* source = nullptr;
  {
    Engine::BuildScope build(object.engine());
    source = &object.AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = volume;
    object.AddComponent<OneShotAudio>();
  }
  // Started before returning, because an Update that found the source silent would destroy the
  // object.
  source->PlayOneShot(std::move(clip), volumeScale);
  return source;
}

void OneShotAudio::Update() {
  auto* source = GetComponent<AudioSource>();
  if (!source || !source->isPlaying()) Destroy(gameObject());
}

}  // namespace engine
