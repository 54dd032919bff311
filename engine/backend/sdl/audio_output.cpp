/*
 * Keeps a map from voice ids to mixer channels and reconciles it with the engine's audio sources
 * on each Sync. New voices get a decoded clip from a cache keyed by path and start on a free
 * channel; entries whose voice has gone are halted and erased. If the device did not open, Sync
 * does nothing.
 */
#include "engine/backend/sdl/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/platform/small_file.h"

namespace engine::backend {

namespace {
// The most voices that can sound at once.
constexpr int kChannels = 32;
}

struct AudioOutput::Chunk {
  Mix_Chunk* chunk = nullptr;  // null: the file could not be loaded (said once)
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

AudioOutput::AudioOutput(Engine& engine) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine.log().Info(std::string("Audio: no audio device (") + SDL_GetError() +
                      "); the game runs silent");
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine.log().Info(std::string("Audio: no audio device (") + Mix_GetError() +
                      "); the game runs silent");
    // Undoes the init above, because the destructor returns early when open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

AudioOutput::~AudioOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  // Chunks are freed after playback has stopped and while the mixer is still open, as
  // Mix_FreeChunk needs.
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The returned pointer stays valid until the destructor, as entries are not removed before then.
AudioOutput::Chunk* AudioOutput::ChunkFor(Engine& engine, const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second.get();
  auto c = std::make_shared<Chunk>();
  // Read as every file is (a regular file, within its cap), then decoded from memory.
  SmallFile read = ReadSmallFile(path, kMaxClipBytes);
  if (read.status != SmallFile::Status::Read) {
    engine.log().Error("Audio: " + path + ": cannot be played: " +
                       (read.error.empty() ? std::string("no such file") : read.error));
  } else {
    // The final 1 makes the mixer close the memory stream; `read` has to outlive this call.
    c->chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size())), 1);
    if (!c->chunk) engine.log().Error("Audio: " + path + ": cannot be played: " + Mix_GetError());
  }
  // Failures are cached too, so a bad file is read and logged once.
  chunks_.emplace(path, c);
  return c.get();
}

int AudioOutput::soundingChannels() const {
  if (!open_) return 0;
  int n = 0;
  // Mix_Playing also counts paused channels.
  for (const auto& [id, ch] : channels_) n += ch >= 0 && Mix_Playing(ch) ? 1 : 0;
  return n;
}

void AudioOutput::Sync(Engine& engine) {
  if (!open_) return;
  // A paused application is silent until it comes back.
  if (engine.applicationPaused() != paused_) {
    paused_ = engine.applicationPaused();
    if (paused_)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

  std::set<uint64_t> live;
  for (AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
    for (const AudioVoice& v : source->voices()) {
      live.insert(v.id);
      // Rounded onto the mixer's scale of 0 to 128: 0.5 becomes 64.
      int volume = static_cast<int>(std::lround(source->VolumeOf(v) * MIX_MAX_VOLUME));
      auto it = channels_.find(v.id);
      if (it != channels_.end()) {
        Mix_Volume(it->second, volume);
        continue;
      }
      Chunk* chunk = ChunkFor(engine, v.clip->path().string());
      if (!chunk->chunk) {
        channels_.emplace(v.id, -1);
        continue;
      }
      // A one-shot plays once even on a looping source; -1 below repeats without end.
      bool loops = !v.oneShot && source->loop;
      int ch = Mix_PlayChannel(-1, chunk->chunk, loops ? -1 : 0);
      // A channel that ended early on the device may be reused; its old voice lets go of it.
      for (auto& [id, other] : channels_)
        if (other == ch) other = -1;
      if (ch >= 0) Mix_Volume(ch, volume);
      // The pause above reached only channels already playing, so one started during a pause needs
      // its own.
      if (ch >= 0 && paused_) Mix_Pause(ch);
      channels_.emplace(v.id, ch);  // -1: no free channel; the voice is skipped
    }
  }
  // Runs after all sources were visited, since a voice counts as gone only when none of them lists
  // it.
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (live.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second >= 0) Mix_HaltChannel(it->second);
    it = channels_.erase(it);
  }
}

}  // namespace engine::backend
