// Script commands that answer the services, and the script file's own limits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/content/game_content.h"
#include "game/play/level_run.h"
#include "game/play/script.h"
#include "support/shell.h"

namespace game {
namespace {

// Plays short text scripts in process and checks what the run reports, then gives the parser and
// the file loader input they must refuse. Play parses under the name run.txt, which prefixes the
// error messages, and runs level index 1; Sent and Logged search the report it returns. A failed
// run records a test failure and yields an empty report.
RunReport Play(const std::string& text) {
  auto content = SharedGameContent();
  EXPECT_TRUE(content);
  auto script = ParseScript(text, "run.txt");
  EXPECT_TRUE(script) << script.error().text();
  auto report = RunLevel(content.value(), 1, script.value(), {});
  EXPECT_TRUE(report) << report.error().text();
  return report ? report.value() : RunReport{};
}

bool Sent(const RunReport& r, const std::string& name) {
  return std::any_of(r.events.begin(), r.events.end(),
                     [&](const auto& e) { return e.name == name; });
}

// Compares the whole text, so the expected message must include the script name and line number.
bool Logged(const RunReport& r, const std::string& text) {
  return std::any_of(r.log.begin(), r.log.end(), [&](const auto& l) { return l.text == text; });
}

// With consent=ask the form waits for the player; the script answers it, and only an accepted
// form lets the ads start, so only then is the hint paid by a rewarded video.
TEST(ScriptConsent, TheFormIsAnsweredAsThePlayerWould) {
  const std::string ask = "0 ads consent=ask\n0 ads latency=0.1\n";
  // The tap at 1 s follows the answer at 0.2 s, and the run lasts until 12 s.
  const std::string hint = "1 tap HintButton\n12 end\n";
  const std::string granted = "HintButton_Granted_In_Level_1_By_Rewarded_Ad";
  EXPECT_TRUE(Sent(Play(ask + "0.2 consent accept\n" + hint), granted));
  EXPECT_FALSE(Sent(Play(ask + "0.2 consent refuse\n" + hint), granted));
  EXPECT_FALSE(Sent(Play(ask + hint), granted)) << "an unanswered form starts no ads";

  auto early = Play("0 ads consent=not-required\n0.5 consent accept\n1 end\n");
  EXPECT_TRUE(Logged(early, "run.txt: line 2: no consent form is showing to answer"));
}

TEST(ScriptConsent, NeedsAnAnswer) {
  for (const char* text : {"1 consent\n", "1 consent maybe\n"}) {
    auto script = ParseScript(text, "run.txt");
    ASSERT_FALSE(script);
    EXPECT_EQ(script.error().text(),
              "run.txt: line 1: expected accept or refuse after \"consent\"");
  }
}

TEST(ScriptFile, ADirectoryADeviceOrAnOversizedFileIsRefusedByName) {
  auto dir = test_support::FreshDir("script_file", "limits");
  auto refused = [](const std::string& path) {
    auto script = LoadScriptFile(path);
    EXPECT_FALSE(script) << path;
    return script ? std::string() : script.error().text();
  };
  EXPECT_EQ(refused(dir.string()), dir.string() + ": is a directory, not a file");
  // Reading this device never reaches an end; the message shows it is refused by type, not by
  // size.
  EXPECT_EQ(refused("/dev/zero"), "/dev/zero: is not a regular file");
  // A FIFO would block the open until something writes to it.
  ASSERT_EQ(mkfifo((dir / "run.fifo").c_str(), 0600), 0);
  EXPECT_EQ(refused((dir / "run.fifo").string()),
            (dir / "run.fifo").string() + ": is not a regular file");
  // This is 1048577 bytes, one past the cap; the 1048576 newlines written below still load, so the
  // limit is inclusive.
  std::ofstream(dir / "big.txt") << std::string(1024 * 1024 + 1, '\n');
  EXPECT_EQ(refused((dir / "big.txt").string()),
            (dir / "big.txt").string() + ": is larger than 1 MiB");
  std::ofstream(dir / "full.txt") << std::string(1024 * 1024, '\n');
  EXPECT_TRUE(LoadScriptFile((dir / "full.txt").string())) << "up to the cap is fine";
  std::filesystem::remove_all(dir);
}

TEST(ScriptFile, ALongBadTokenIsQuotedShort) {
  // Ten million digits plus the y make 10000001 bytes, and the y stops the token from being a
  // number.
  auto script = ParseScript("0 down 0 " + std::string(10'000'000, '7') + "y\n", "run.txt");
  ASSERT_FALSE(script);
  EXPECT_EQ(script.error().text(), "run.txt: line 1: expected a number for y, got \"" +
                                       std::string(40, '7') + "... (10000001 bytes)\"");
}

}  // namespace
}  // namespace game
