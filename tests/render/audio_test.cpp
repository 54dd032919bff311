// The audio source's playback model: what plays, for how long, at what volume.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

using namespace engine;

namespace {

// Drives one AudioSource in steps of 0.1 s and checks which voices it holds, how long they last
// and how loud they are. Most tests use clips made from just a name and a length, so playback is
// tested without sound files. The last test writes real files to a temporary directory and loads
// them. LogHas looks through the engine's stored log lines, which can be read even though SetUp
// installs an empty sink.
bool LogHas(Engine& e, std::string_view part) {
  for (const auto& l : e.log().lines())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

AudioClipRef Clip(const char* name, float seconds) {
  return std::make_shared<const AudioClip>(name, std::string(name) + ".wav", seconds);
}

class AudioTest : public ::testing::Test {
 protected:
  Engine engine;
  AudioSource* source = nullptr;
  void SetUp() override {
    engine.log().SetSink({});
    source = &engine.CreateGameObject("hand").AddComponent<AudioSource>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.1f);
  }
};

TEST_F(AudioTest, PlayRunsForTheClipLengthUnlessLooping) {
  source->clip = Clip("complete", 0.5f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Four frames reach 0.4 s of the 0.5 s clip, and the fifth ends it.
  Frames(4);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  Frames(30);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.0f, 1e-3);  // 3.0 s into a 0.5 s loop
}

TEST_F(AudioTest, PlayWithoutAClipPlaysNothingAndRestartGivesANewVoice) {
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->clip = Clip("gameplay", 10);
  source->Play();
  // The id is kept as a number because the second Play replaces this voice instead of adding one
  // beside it.
  uint64_t first = source->voices().at(0).id;
  source->Play();
  ASSERT_EQ(source->voices().size(), 1u);
  EXPECT_NE(source->voices()[0].id, first);
}

TEST_F(AudioTest, OneShotsPlayBesideTheLoopAtScaledLiveVolumeAndStopEndsAll) {
  source->clip = Clip("stretch", 1);
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(Clip("hit", 0.25f), 0.8f);
  // A copy of the voices, used both before and after the source's volume changes. The one-shot's
  // scale of 0.8 stays with its voice and is multiplied by the current volume: 0.5 * 0.8 = 0.4,
  // then 1 * 0.8 = 0.8.
  auto voices = source->voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FALSE(voices[0].oneShot);
  EXPECT_TRUE(voices[1].oneShot);
  EXPECT_FLOAT_EQ(source->VolumeOf(voices[1]), 0.4f);
  source->volume = 1;  // read when heard
  EXPECT_FLOAT_EQ(source->VolumeOf(voices[1]), 0.8f);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->voices().empty());
}

TEST_F(AudioTest, OneShotAloneCountsAsPlayingUntilItsEnd) {
  source->PlayOneShot(Clip("return", 0.3f));
  EXPECT_TRUE(source->isPlaying());
  Frames(3);
  EXPECT_FALSE(source->isPlaying());
  // A null clip adds no voice and leaves an error line instead.
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(LogHas(engine, "without a clip"));
}

TEST_F(AudioTest, MuteSilencesButKeepsPlayingAndDisablingStops) {
  source->clip = Clip("music", 5);
  source->Play();
  source->mute = true;
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->VolumeOf(source->voices()[0]), 0);
  source->mute = false;
  source->volume = 7;  // out of range reads as full
  EXPECT_EQ(source->VolumeOf(source->voices()[0]), 1);
  source->set_enabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabledWithAClip) {
  GameObject& go = engine.CreateGameObject("music");
  {
    // The clip is set after AddComponent, so play on awake must wait until this scope closes. It
    // is on by default, as nothing here sets it.
    Engine::BuildScope build(engine);
    auto& s = go.AddComponent<AudioSource>();
    s.clip = Clip("menu", 3);
  }
  EXPECT_TRUE(go.GetComponent<AudioSource>()->isPlaying());
}

TEST(AudioClipLoad, ReadsWavLengthAndNamesBadFiles) {
  auto dir = std::filesystem::temp_directory_path() / "handline_audio_test";
  std::filesystem::create_directories(dir);
  // 0.5 s of 8 kHz mono 16-bit silence.
  {
    std::ofstream f(dir / "beep.wav", std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Half a second at 8000 samples of 2 bytes each.
    uint32_t data = 8000;
    f << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + data);
    f << "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM, and the next 1 is the channel count.
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second: 8000 samples of 2 bytes.
    u32(16000);
    u16(2);
    u16(16);
    f << "data";
    u32(data);
    for (uint32_t i = 0; i < data; ++i) f.put(0);
  }
  { std::ofstream(dir / "junk.wav") << "not audio"; }
  auto ok = LoadAudioClip(dir / "beep.wav");
  ASSERT_TRUE(ok) << ok.error;
  EXPECT_EQ(ok.clip->name(), "beep");
  EXPECT_NEAR(ok.clip->length, 0.5f, 1e-6);
  auto bad = LoadAudioClip(dir / "junk.wav");
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.error.find("junk.wav"), std::string::npos);
  EXPECT_FALSE(LoadAudioClip(dir / "missing.wav"));
  // Opening a pipe that has no writer would block the test, so the loader has to refuse it by file
  // type before reading.
  ASSERT_EQ(mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  EXPECT_EQ(LoadAudioClip(dir / "pipe.wav").error,
            (dir / "pipe.wav").string() + ": cannot be read (not a regular file)");
  std::filesystem::remove_all(dir);
}

}  // namespace
