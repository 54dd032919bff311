// Sound clips: a name, the file a backend plays, and the length in seconds that the playback
// model times them by.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::filesystem::path path, float seconds)
      : name_(std::move(name)), path_(std::move(path)), length(seconds) {}

  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::string name_;
  std::filesystem::path path_;

 public:
  float length = 0;  // seconds
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

struct AudioClipLoadResult {
  AudioClipRef clip;
  std::string error;  // names the file when clip is null
  explicit operator bool() const { return clip != nullptr; }
};

// Far past any clip the game ships; a bigger file is not a sound of ours.
constexpr size_t kMaxClipBytes = 64 * 1024 * 1024;

// Reads the length of a PCM WAV or an Ogg Vorbis file from its headers; the clip's name is
// the file's stem.
AudioClipLoadResult LoadAudioClip(const std::filesystem::path& path);

}  // namespace engine
