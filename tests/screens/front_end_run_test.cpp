// The program without --level, as a player meets the game: from the first scene through the
// splash and the menu into the first level, won by its solution, and back to the menu; and
// level selection's unlock control in a scripted run, with and without a network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/shell.h"

namespace {

using test_support::FreshDir;
using test_support::ReadAll;
using test_support::Shell;

nlohmann::json RunScript(const std::filesystem::path& dir, const std::string& script,
                         const std::string& flags = "") {
  std::ofstream(dir / "run.txt") << script;
  auto [code, out] =
      Shell(std::string(HANDLINE_BINARY) + " --headless --script " + (dir / "run.txt").string() +
            " --report " + (dir / "report.json").string() + " --data-dir " +
            (dir / "data").string() + " " + flags);
  EXPECT_EQ(code, 0) << out;
  return nlohmann::json::parse(ReadAll(dir / "report.json"), nullptr, false);
}

std::vector<std::string> EventNames(const nlohmann::json& report) {
  std::vector<std::string> out;
  for (const auto& e : report["events"]) out.push_back(e["name"]);
  return out;
}

// The splash shows its Play 3 s in (the first scene's bar), the menu opens 3.5 s after it is
// tapped and shows its panel 3 s later; Play fills a 3 s bar before the level.
constexpr const char* kToTheFirstLevel =
    "4 tap PlayButton\n"
    "11.5 tap PlayButton\n";

TEST(FrontEndRun, FromTheFirstSceneToAWonLevelAndBackToTheMenu) {
  auto dir = FreshDir("frontend", "run");
  auto report = RunScript(dir, std::string(kToTheFirstLevel) +
                                   "16.2 down 0 -5\n"
                                   "16.2..17.4 drag 0 -5 0 2\n"
                                   "17.4 up\n"
                                   "21 tap CompleteMenuButton\n"
                                   "26 end\n");
  ASSERT_FALSE(report.is_discarded());
  EXPECT_EQ(EventNames(report),
            (std::vector<std::string>{"Enter_in_Game", "Splash_Scene_Open", "Main_Menu_Open",
                                      "Level_Num_0_Playing", "Level_Num_0_Complete",
                                      "Go_To_LMainMenu_From_Level_0", "Main_Menu_Open"}));
  EXPECT_EQ(report["scene"], "MainMenu");
  EXPECT_EQ(report["won"], true);
  EXPECT_EQ(report["settings"]["LevelComplete0"], 1);
  for (const auto& line : report["log"])
    EXPECT_NE(line["level"], "error") << line["text"].get<std::string>();
  // The same events, in the same order, in the analytics file.
  std::string file = ReadAll(dir / "data" / "analytics.jsonl");
  size_t at = 0;
  for (const auto& name : EventNames(report)) {
    size_t found = file.find("\"name\":\"" + name + "\"", at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found + 1;
  }
  std::filesystem::remove_all(dir);
}

TEST(FrontEndRun, TheUnlockControlUnlocksOnlyWithANetwork) {
  // Menu panel at 10.5 s, Levels' bar until 14.6 s, the video after 1 s of loading.
  const std::string toLevels =
      "4 tap PlayButton\n"
      "11.5 tap LevelsButton\n";
  auto dir = FreshDir("frontend", "unlock");
  auto online = RunScript(dir, toLevels + "16 tap Unlock 2\n24 end\n");
  EXPECT_EQ(online["scene"], "LevelSelection");
  EXPECT_EQ(online["settings"]["unlock3"], 1);

  std::filesystem::remove_all(dir / "data");
  auto offline = RunScript(dir, toLevels + "16 network off\n16 tap Unlock 2\n24 end\n");
  EXPECT_FALSE(offline["settings"].contains("unlock3"));
  std::filesystem::remove_all(dir);
}

TEST(FrontEndRun, AScriptTapsEveryScreensButtonsByName) {
  auto dir = FreshDir("frontend", "shop");
  auto report = RunScript(dir,
                          "4 tap PlayButton\n"
                          "11.5 tap ShopButton\n"
                          "16 tap Hand 3\n"      // 3 s of loading, a 5 s video
                          "28 tap BackButton\n"  // after the 2 s reward panel
                          "33 tap QuitButton\n"
                          "40 end\n");
  EXPECT_EQ(report["settings"]["SelectedHand"], 2);
  EXPECT_THAT(EventNames(report), ::testing::Contains("Hand_2_Buy_With_Rewarded_AD"));
  EXPECT_EQ(report["scene"], "MainMenu");
  EXPECT_NEAR(report["seconds"].get<double>(), 33.0, 0.05) << "Quit ended the run";
  EXPECT_THAT(ReadAll(dir / "data" / "settings.json"), ::testing::HasSubstr("\"SelectedHand\": 2"));
  std::filesystem::remove_all(dir);
}

// Privacy in a headless run names the address and starts nothing: an xdg-open first on the
// PATH would leave a mark.
TEST(FrontEndRun, PrivacyInAHeadlessRunOpensNothing) {
  auto dir = FreshDir("frontend", "privacy");
  std::filesystem::create_directories(dir / "bin");
  const auto mark = dir / "opened";
  const auto opener = dir / "bin" / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > '" << mark.string() << "'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  std::ofstream(dir / "run.txt") << "4 tap PlayButton\n11.5 tap PrivacyButton\n12 end\n";
  auto [code, out] =
      Shell("PATH=" + (dir / "bin").string() + ":$PATH " + HANDLINE_BINARY +
            " --headless --script " + (dir / "run.txt").string() + " --report " +
            (dir / "report.json").string() + " --data-dir " + (dir / "data").string());
  ASSERT_EQ(code, 0) << out;
  auto report = nlohmann::json::parse(ReadAll(dir / "report.json"), nullptr, false);
  ASSERT_FALSE(report.is_discarded());
  bool named = false;
  for (const auto& line : report["log"])
    named = named || line["text"] ==
                         "Headless run: would open URL "
                         "https://www.example.com/handline/privacy; nothing is started";
  EXPECT_TRUE(named) << out;
  sleep(1);  // time for a started opener to leave its mark
  EXPECT_FALSE(std::filesystem::exists(mark)) << ReadAll(mark);
  std::filesystem::remove_all(dir);
}

}  // namespace
