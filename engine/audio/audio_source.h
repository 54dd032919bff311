// A sound source: one main voice (Play: the clip, looped or once) and any number of
// one-shots, timed by their clip lengths on the engine's unscaled frame clock (fixed steps in
// headless runs) so that game code and tests see what a listener would hear. A backend
// mirrors `voices()` each frame: it starts voices whose id it has not seen, stops those that
// are gone, and sets each one's volume to `VolumeOf`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

struct AudioVoice {
  uint64_t id = 0;  // unique per engine; a new Play gets a new id
  AudioClipRef clip;
  bool oneShot = false;
  float volumeScale = 1;
  double startTime = 0;  // unscaled seconds
};

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  float volume = 1;  // read when heard; clamped to 0..1
  bool mute = false;
  bool playOnAwake = true;

  // Starts the clip from its beginning on the main voice (replacing what it played); one-shots
  // go on. Without a clip nothing happens.
  void Play();
  // Stops the main voice and every one-shot.
  void Stop();
  // Plays `oneShotClip` once beside whatever plays, at volumeScale times the source volume.
  void PlayOneShot(AudioClipRef oneShotClip, float volumeScale = 1);
  // The main voice or a one-shot is sounding (muted sound counts as playing).
  bool isPlaying() const;
  // Seconds into the main voice's clip (wrapped when looping); 0 when it is not playing.
  float time() const;

  // What sounds now: the main voice first, then one-shots in the order they started.
  std::vector<AudioVoice> voices() const;
  float VolumeOf(const AudioVoice& voice) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Sounding(const AudioVoice& voice, double now) const;
  double now() const;
  void Prune();

  AudioVoice main_;
  bool mainActive_ = false;
  std::vector<AudioVoice> oneShots_;
};

}  // namespace engine
