// The sound device mirrors the audio sources: voices start, loop, stop and follow mute,
// here on SDL's dummy driver (a device that plays into nothing).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/backend/sdl/audio_output.h"
#include "engine/core/engine.h"

using namespace engine;
using namespace engine::backend;

namespace {

// Writes a playable mono 16-bit WAV file of the given length, so the tests need no sound assets.
std::filesystem::path WriteTone(const std::filesystem::path& dir, const char* name, float seconds) {
  std::filesystem::create_directories(dir);
  auto path = dir / name;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // Two bytes per sample: 0.5 s gives 11025 samples and 22050 bytes of data.
  uint32_t samples = static_cast<uint32_t>(22050 * seconds), data = samples * 2;
  f << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus the samples.
  u32(36 + data);
  f << "WAVEfmt ";
  // The format chunk is 16 bytes: PCM, one channel, 22050 samples a second, 44100 bytes a second,
  // 2 bytes a frame, 16 bits a sample. The order is fixed by the format.
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  f << "data";
  u32(data);
  // A square wave that flips every 25 samples, so a period is 50 samples, or 441 Hz.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 3000 : -3000));
  return path;
}

TEST(AudioOutput, MirrorsPlayOneShotStopAndPause) {
  // Has to be set before AudioOutput is created, since SDL picks its driver when audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto dir = std::filesystem::temp_directory_path() / "handline_audio_output_test";
  Engine engine;
  engine.log().SetSink({});
  AudioOutput out(engine);
  if (!out.available()) GTEST_SKIP() << "no dummy audio driver";

  auto loop = LoadAudioClip(WriteTone(dir, "stretch.wav", 0.5f)).clip;
  auto hit = LoadAudioClip(WriteTone(dir, "hit.wav", 0.2f)).clip;
  ASSERT_TRUE(loop && hit);
  auto& source = engine.CreateGameObject("hand").AddComponent<AudioSource>();
  source.clip = loop;
  source.loop = true;
  source.Play();
  source.PlayOneShot(hit);
  engine.Step(1 / 60.0f);
  out.Sync(engine);
  // The clip and the one-shot come from one source but count as two voices.
  EXPECT_EQ(out.playingVoices(), 2);

  for (int i = 0; i < 30; ++i) engine.Step(1 / 60.0f);  // 0.5 s: the one-shot is over
  out.Sync(engine);
  EXPECT_EQ(out.playingVoices(), 1);

  source.mute = true;  // still playing, silently
  out.Sync(engine);
  EXPECT_EQ(out.playingVoices(), 1);

  // The pause is queued, so it takes a step to act. The paused voice is still counted.
  engine.QueueApplicationPause(true);
  engine.Step(1 / 60.0f);
  out.Sync(engine);
  EXPECT_EQ(out.playingVoices(), 1);

  source.Stop();
  out.Sync(engine);
  EXPECT_EQ(out.playingVoices(), 0);

  // A clip whose file cannot be played is one error line, not a fault.
  source.clip = std::make_shared<const AudioClip>("gone", dir / "gone.wav", 1.0f);
  // Two syncs with one expected error show that the failure is not reported again while the source
  // keeps playing.
  source.Play();
  out.Sync(engine);
  out.Sync(engine);
  size_t errors = 0;
  for (const auto& l : engine.log().lines())
    if (l.text.find("gone.wav: cannot be played") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1u);
  std::filesystem::remove_all(dir);
  unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioOutput, ALoopedSourceGoesOnPastItsClipOnTheDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto dir = std::filesystem::temp_directory_path() / "handline_audio_loop_test";
  Engine engine;
  engine.log().SetSink({});
  AudioOutput out(engine);
  if (!out.available()) GTEST_SKIP() << "no dummy audio driver";
  auto tune = LoadAudioClip(WriteTone(dir, "menu_music.wav", 0.1f)).clip;
  ASSERT_TRUE(tune);
  auto& looped = engine.CreateGameObject("music").AddComponent<AudioSource>();
  looped.clip = tune;
  looped.loop = true;
  looped.Play();
  auto& once = engine.CreateGameObject("sound").AddComponent<AudioSource>();
  once.clip = tune;
  once.Play();
  // The engine steps only once and Sync is not called again, so any repeat has to come from the
  // device.
  engine.Step(1 / 60.0f);
  out.Sync(engine);
  EXPECT_EQ(out.soundingChannels(), 2);
  // The device plays on its own clock: after several lengths of the clip only the loop sounds.
  for (int i = 0; i < 100 && out.soundingChannels() > 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Two more clip lengths, so a loop that ended after a few repeats would be noticed.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(out.soundingChannels(), 1);
  std::filesystem::remove_all(dir);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
