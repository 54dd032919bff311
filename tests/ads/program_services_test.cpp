// The program's side of the stand-ins: the --ads-* flags and ads.json in the data directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.h"

namespace {

// Accepted ads flags are handed on word for word and in order, without the other flags such as
// --headless. A bad value and an unknown ads flag both make the parse fail.
TEST(AdsFlags, AreCollectedForTheServicesAndBadOnesRefused) {
  auto ok = app::ParseOptions({"--headless", "--ads-fill=off", "--ads-show=close-early"});
  ASSERT_TRUE(ok) << ok.error;
  EXPECT_EQ(ok.options.adsFlags,
            (std::vector<std::string>{"--ads-fill=off", "--ads-show=close-early"}));
  auto bad = app::ParseOptions({"--ads-fill=maybe"});
  EXPECT_EQ(bad.error, "flag --ads-fill: expected on or off, not '--ads-fill=maybe'");
  EXPECT_FALSE(app::ParseOptions({"--ads-colour=red"}));
}

TEST(AdsFile, ABadFileIsNamedAndTheRunGoesOn) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  auto dir = std::filesystem::temp_directory_path() /
             ("handline_program_ads_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program starts.
  std::ofstream(dir / "ads.json") << "{\"rewarded\": {\"latency\": -2}}";
  // Error output is merged into standard output because popen reads only the latter.
  std::string command =
      std::string(HANDLINE_BINARY) + " --headless --frames 2 --data-dir " + dir.string() + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  int status = ::pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_NE(out.find((dir / "ads.json").string() +
                     ": /rewarded/latency: expected a number of seconds from 0 to 3600"),
            std::string::npos)
      << out;
  std::filesystem::remove_all(dir);
}

}  // namespace
