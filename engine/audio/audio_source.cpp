/*
 * Keeps playback as bookkeeping: a voice is a clip with a start time, and whether it sounds is
 * worked out from the clock on demand. Play and PlayOneShot record voices, Prune drops the ended
 * ones, and the const queries filter with the same Sounding test, so their answers are right even
 * before the next Prune.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

namespace {
// Voice ids are unique across engines too, so a backend never confuses two.
uint64_t g_nextVoiceId = 1;
}  // namespace

double AudioSource::now() const {
  return gameObject().engine().clock().unscaledTime;
}

// A looping main voice has no end of its own; one-shots ignore loop, which is read at the time of
// asking.
bool AudioSource::Sounding(const AudioVoice& voice, double t) const {
  if (!voice.clip) return false;
  if (!voice.oneShot && loop) return true;
  // The epsilon absorbs the rounding of summed frame steps, so a 0.3 s clip ends after
  // three 0.1 s frames.
  return t - voice.startTime + 1e-6 < static_cast<double>(voice.clip->length);
}

void AudioSource::Prune() {
  double t = now();
  if (mainActive_ && !Sounding(main_, t)) mainActive_ = false;
  std::erase_if(oneShots_, [&](const AudioVoice& v) { return !Sounding(v, t); });
}

void AudioSource::Play() {
  Prune();
  // An empty clip still silences the main voice, while one-shots go on.
  if (!clip) {
    mainActive_ = false;
    return;
  }
  // The fresh id marks a restart even when the clip is the same. Ids start at 1, so a default
  // voice's 0 is not handed out.
  main_ = AudioVoice{g_nextVoiceId++, clip, false, 1, now()};
  mainActive_ = true;
}

void AudioSource::Stop() {
  mainActive_ = false;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipRef oneShotClip, float volumeScale) {
  Prune();
  if (!oneShotClip) {
    gameObject().engine().log().Error("AudioSource.PlayOneShot was called without a clip");
    return;
  }
  oneShots_.push_back(
      AudioVoice{g_nextVoiceId++, std::move(oneShotClip), true, volumeScale, now()});
}

bool AudioSource::isPlaying() const {
  double t = now();
  if (mainActive_ && Sounding(main_, t)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const AudioVoice& v) { return Sounding(v, t); });
}

float AudioSource::time() const {
  double t = now();
  if (!mainActive_ || !Sounding(main_, t)) return 0;
  double elapsed = t - main_.startTime;
  double length = main_.clip->length;
  // Looping 5 s into a 2 s clip gives 1. The length check keeps fmod from dividing by zero for an
  // empty looping clip.
  return static_cast<float>(length > 0 ? std::fmod(elapsed, length) : 0);
}

std::vector<AudioVoice> AudioSource::voices() const {
  std::vector<AudioVoice> out;
  double t = now();
  if (mainActive_ && Sounding(main_, t)) out.push_back(main_);
  for (const AudioVoice& v : oneShots_)
    if (Sounding(v, t)) out.push_back(v);
  return out;
}

// The source volume is capped at 1 but the voice's scale is not: volume 1.5 with scale 2 gives 2.
// Non-finite values count as silence.
float AudioSource::VolumeOf(const AudioVoice& voice) const {
  if (mute) return 0;
  float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  float s = std::isfinite(voice.volumeScale) ? std::max(voice.volumeScale, 0.0f) : 0.0f;
  return v * s;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
