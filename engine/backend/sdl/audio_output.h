// Plays the audio sources of an engine on the sound device (SDL_mixer), mirroring their
// playback model each frame: voices that appeared start, voices that went stop, volumes and
// mutes follow. Without a device it stays silent and says so once in the log.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::backend {

class AudioOutput {
 public:
  // Opens the default device; check `available()`.
  explicit AudioOutput(Engine& engine);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool available() const { return open_; }
  // Brings the device in line with the sources; call once per frame after the engine's step.
  void Sync(Engine& engine);
  // Voices playing on the device now.
  int playingVoices() const { return static_cast<int>(channels_.size()); }
  // Mixer channels the device is still sounding (a looped voice never runs out).
  int soundingChannels() const;

 private:
  struct Chunk;
  Chunk* ChunkFor(Engine& engine, const std::string& path);

  bool open_ = false;
  bool paused_ = false;
  std::map<uint64_t, int> channels_;  // voice id -> mixer channel
  std::map<std::string, std::shared_ptr<Chunk>> chunks_;
};

}  // namespace engine::backend
