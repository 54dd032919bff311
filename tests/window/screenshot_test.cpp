// `handline --headless --screenshot DIR`: the demo writes every Nth frame and the last one as
// PNGs of the screen's size that show the game; a folder that cannot be made is an error
// that names it, before anything runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "engine/backend/draw/surface.h"

#include "support/shell.h"

using ::testing::HasSubstr;

namespace {

using test_support::Shell;

// Distinct colours on a coarse grid: a blank or one-colour frame has very few.
size_t Colours(const engine::backend::Surface& s) {
  std::set<uint32_t> seen;
  for (int y = 0; y < s.height(); y += 8)
    for (int x = 0; x < s.width(); x += 8) {
      auto c = s.At(x, y);
      seen.insert((uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
    }
  return seen.size();
}

TEST(Screenshots, TheDemoWritesEveryNthFrameAndTheLastAsPngsOfTheFirstScene) {
  auto root =
      std::filesystem::temp_directory_path() / ("handline_shots_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  auto shots = root / "shots";  // made by the program, parents too
  auto [code, out] =
      Shell(std::string(HANDLINE_BINARY) + " --headless --frames 100 --screenshot " +
            shots.string() + " --screenshot-every 40 --data-dir " + (root / "data").string());
  ASSERT_EQ(code, 0) << out;
  EXPECT_THAT(out, HasSubstr("ran 100 frames"));
  // Every 40th frame, the last, and the demo's named picture of the first scene at 1.5 s.
  EXPECT_THAT(out, HasSubstr("wrote 4 screenshots to " + shots.string()));
  std::set<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(shots))
    files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"01-start.png", "frame-00040.png", "frame-00080.png",
                                          "frame-00100.png"}));

  std::optional<engine::backend::Surface> first, last;
  for (const char* name : {"frame-00040.png", "frame-00100.png"}) {
    std::string error;
    auto image = engine::backend::Surface::ReadPng(shots / name, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width(), 540);
    EXPECT_EQ(image->height(), 960);
    EXPECT_GT(Colours(*image), 20u) << name << " shows the first scene, not a blank";
    (first ? last : first) = std::move(image);
  }
  // The loading bar filled between them.
  EXPECT_GT(engine::backend::CompareImages(*first, *last, 8).meanChannelDelta, 0.2);
  std::filesystem::remove_all(root);
}

// What `make play` shows without a display: a picture of every screen of the front end.
TEST(Screenshots, TheWholeDemoPicturesEveryScreenOnItsWay) {
  auto root = test_support::FreshDir("shots", "demo");
  auto [code, out] = Shell(std::string(HANDLINE_BINARY) + " --headless --screenshot " +
                           (root / "shots").string() + " --screenshot-every 100000");
  ASSERT_EQ(code, 0) << out;
  EXPECT_THAT(out, HasSubstr("headless: won, ending in scene \"Shop\""));
  std::optional<engine::backend::Surface> previous;
  for (const char* name : {"01-start", "02-splash", "03-splash-loading", "04-main-menu", "05-level",
                           "06-level-won", "07-main-menu-again", "08-level-selection", "09-shop"}) {
    std::string error;
    auto image =
        engine::backend::Surface::ReadPng(root / "shots" / (std::string(name) + ".png"), &error);
    ASSERT_TRUE(image) << error;
    if (previous) {
      EXPECT_GT(engine::backend::CompareImages(*previous, *image, 8).meanChannelDelta, 1.0)
          << name << " shows another screen than the picture before it";
    }
    previous = std::move(image);
  }
  std::filesystem::remove_all(root);
}

TEST(Screenshots, AShotWritesThatFrameUnderItsNameAndNeedsAFolder) {
  auto root = test_support::FreshDir("shots", "named");
  std::ofstream(root / "run.txt") << "0.5 shot early\n2.9 shot late\n3 end\n";
  const std::string run = std::string(HANDLINE_BINARY) + " --headless --script " +
                          (root / "run.txt").string() + " --data-dir " + (root / "data").string();

  auto [refused, why] = Shell(run);
  EXPECT_EQ(refused, 2) << why;
  EXPECT_THAT(why, HasSubstr("run.txt: line 1: \"shot\" needs --screenshot DIR"));
  EXPECT_FALSE(std::filesystem::exists(root / "data")) << "nothing ran";

  auto shots = root / "shots";
  auto [code, out] = Shell(run + " --screenshot " + shots.string() + " --screenshot-every 1000");
  ASSERT_EQ(code, 0) << out;
  std::string error;
  auto early = engine::backend::Surface::ReadPng(shots / "early.png", &error);
  ASSERT_TRUE(early) << error;
  auto late = engine::backend::Surface::ReadPng(shots / "late.png", &error);
  ASSERT_TRUE(late) << error;
  EXPECT_EQ(late->width(), 540);
  // The first scene's loading bar: a sixth full, then nearly full.
  EXPECT_GT(engine::backend::CompareImages(*early, *late, 8).meanChannelDelta, 0.2);
  std::filesystem::remove_all(root);
}

TEST(Screenshots, AFolderThatCannotBeMadeIsNamedAndNothingRuns) {
  auto root =
      std::filesystem::temp_directory_path() / ("handline_shots_bad_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::ofstream(root / "taken") << "a file";
  auto [code, out] = Shell(std::string(HANDLINE_BINARY) + " --headless --screenshot " +
                           (root / "taken").string() + " --data-dir " + (root / "data").string());
  EXPECT_EQ(code, 2) << out;
  EXPECT_THAT(out, HasSubstr("--screenshot " + (root / "taken").string() + ": is not a folder"));
  EXPECT_THAT(out, ::testing::Not(HasSubstr("demo:")));
  EXPECT_FALSE(std::filesystem::exists(root / "data")) << "refused before anything is made";
  EXPECT_EQ(std::ifstream(root / "taken").get(), 'a') << "the file is left as it was";
  std::filesystem::remove_all(root);
}

}  // namespace
