// The `handline` executable's level commands, run as a player or a script would run them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/play/difficulty.h"

namespace {

namespace fs = std::filesystem;

// Runs the built executable through the shell and judges it from outside, by exit code, printed
// text and the files it leaves. Each test makes a TempDir, writes its script or altered content
// there, calls Handline and reads the results back. Content is swapped through the
// HANDLINE_CONTENT_DIR environment variable, so the shipped levels stay untouched. The tests tell
// three exit codes apart: 0 for success, 1 for a level whose solution loses, and 2 for refused
// input or an unwritable output path.
struct Run {
  int code = -1;
  std::string output;  // standard output and error
};

// The env text stands before the binary as a shell assignment, so it reaches this one child and
// leaves the test process unchanged. Both output streams share the pipe, so error messages can be
// searched in output too.
Run Handline(const std::string& args, const std::string& env = "") {
  std::string command = env + " " + HANDLINE_BINARY + " " + args + " 2>&1";
  Run run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  // A child still writing when the pipe closes could be killed by SIGPIPE, so everything is read
  // before pclose.
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.output.append(buffer.data(), n);
  int status = pclose(pipe);
  // A process ended by a signal has no exit status and gets the -1 that also marks a failed popen;
  // no test expects that value.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "handline-content-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern has to be a writable string.
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the test program.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void Write(const fs::path& file, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // child starts to read it.
  std::ofstream(file) << text;
}
std::string Read(const fs::path& file) {
  std::ostringstream s;
  // A file that cannot be opened yields an empty string, which the non-throwing JSON parses then
  // turn into a discarded value.
  s << std::ifstream(file).rdbuf();
  return s.str();
}

// A copy of the shipped content with one level file replaced.
fs::path ContentWith(const TempDir& tmp, const std::string& level, const std::string& text) {
  fs::path content = tmp.path() / "content";
  // A plain recursive copy fails on files that already exist, so call this once per TempDir and
  // make later changes with Write.
  fs::copy(HANDLINE_CONTENT_DIR, content, fs::copy_options::recursive);
  Write(content / "levels" / level, text);
  return content;
}

TEST(Program, HeadlessLevelWritesItsReport) {
  TempDir tmp;
  Write(tmp.path() / "run.txt",
        "# the first level's straight reach\n0.2 down 0 -5\n0.2..1.4 drag 0 -5 0 2\n1.4 up\n"
        "4 end\n");
  auto run = Handline("--headless --level 0 --script " + (tmp.path() / "run.txt").string() +
                      " --report " + (tmp.path() / "report.json").string() + " --data-dir " +
                      (tmp.path() / "data").string());
  ASSERT_EQ(run.code, 0) << run.output;
  auto report = nlohmann::json::parse(Read(tmp.path() / "report.json"), nullptr, false);
  ASSERT_FALSE(report.is_discarded());
  EXPECT_EQ(report["won"], true);
  EXPECT_EQ(report["failed"], false);
  EXPECT_EQ(report["ended"], true);
  EXPECT_EQ(report["level"], 1);
  EXPECT_EQ(report["levelNo"], 0);
  // The script ends at 4 s, and 4 x 60 frames a second gives 240.
  EXPECT_EQ(report["frames"], 240);
  EXPECT_EQ(report["events"][0]["name"], "Level_Num_0_Playing");
  EXPECT_EQ(report["events"][1]["name"], "Level_Num_0_Complete");
  EXPECT_EQ(report["settings"]["Level0"], 1);
  EXPECT_EQ(report["settings"]["TotalCash"], 100);
  EXPECT_TRUE(report["log"].is_array());
  EXPECT_TRUE(fs::exists(tmp.path() / "data" / "settings.json")) << "the run saves its settings";
}

TEST(Program, BadInputIsRefusedAndNothingIsWritten) {
  TempDir tmp;
  const fs::path report = tmp.path() / "report.json";
  const fs::path data = tmp.path() / "data";
  // The old text makes an overwrite visible, while data does not exist yet, so its absence
  // afterwards shows that no settings were saved.
  Write(report, "earlier report");
  Write(tmp.path() / "bad.txt", "0.2 down 0 -5\n0.5 wave 1 2\n");
  auto badScript = Handline("--headless --level 0 --script " + (tmp.path() / "bad.txt").string() +
                            " --report " + report.string() + " --data-dir " + data.string());
  EXPECT_EQ(badScript.code, 2);
  EXPECT_NE(badScript.output.find("bad.txt: line 2: unknown command \"wave\""), std::string::npos)
      << badScript.output;
  EXPECT_EQ(Read(report), "earlier report");
  EXPECT_FALSE(fs::exists(data));

  auto badLevel = Handline("--headless --level 99 --report " + report.string() + " --data-dir " +
                           data.string());
  EXPECT_EQ(badLevel.code, 2);
  EXPECT_NE(badLevel.output.find("--level 99: there are"), std::string::npos) << badLevel.output;
  EXPECT_EQ(Read(report), "earlier report");

  auto content = ContentWith(tmp, "level03.json", "{\"title\": \"x\",\n  \"pegs\": [}\n");
  auto badFile =
      Handline("--headless --level 0 --report " + report.string() + " --data-dir " + data.string(),
               "HANDLINE_CONTENT_DIR=" + content.string());
  EXPECT_EQ(badFile.code, 2);
  EXPECT_NE(badFile.output.find("level03.json: line 2"), std::string::npos) << badFile.output;
  EXPECT_EQ(Read(report), "earlier report");
  EXPECT_FALSE(fs::exists(data));
}

TEST(Program, CheckLevelsReportsBrokenFilesAndLosingSolutions) {
  TempDir tmp;
  auto level = nlohmann::json::parse(Read(fs::path(HANDLINE_CONTENT_DIR) / "levels/level02.json"));
  // One level is enough here, and keeps the difficulty measure short.
  auto content = ContentWith(tmp, "list.json", R"({"levels": ["level02.json"]})");

  const fs::path table = tmp.path() / "table.json";
  auto pass = Handline("--check-levels --quick --json " + table.string(),
                       "HANDLINE_CONTENT_DIR=" + content.string());
  EXPECT_EQ(pass.code, 0) << pass.output;
  const auto passLine = pass.output.find("1 levels, 0 failures");
  ASSERT_NE(passLine, std::string::npos) << pass.output;
  const auto header = pass.output.find("anchors");
  // A missing header gives npos, which passes this comparison; the next search then starts at
  // npos, finds nothing and fails.
  EXPECT_GT(header, passLine) << "the table follows the pass line";
  EXPECT_NE(pass.output.find("Around the Bend", header), std::string::npos) << pass.output;
  auto json = nlohmann::json::parse(Read(table), nullptr, false);
  ASSERT_FALSE(json.is_discarded());
  ASSERT_EQ(json["levels"].size(), 1u);
  EXPECT_EQ(json["levels"][0]["title"], "Around the Bend");
  EXPECT_EQ(json["levels"][0]["solutionWins"], true);
  EXPECT_GT(json["levels"][0]["maxAnchors"], 0);
  EXPECT_TRUE(json["levels"][0]["score"].is_number());
  EXPECT_EQ(json["levels"][0]["randomDrags"], game::QuickDifficultyOptions().randomDrags);
  EXPECT_EQ(json["levels"][0]["nearSolutions"], game::QuickDifficultyOptions().nearSolutions);

  // The first run left table as a regular file, so no path beneath it can be created.
  const fs::path nowhere = table / "inside-a-file.json";
  auto unwritable = Handline("--check-levels --json " + nowhere.string(),
                             "HANDLINE_CONTENT_DIR=" + content.string());
  EXPECT_EQ(unwritable.code, 2);
  EXPECT_NE(unwritable.output.find(nowhere.string()), std::string::npos) << unwritable.output;

  // Both bad variants start from the intact level, so each carries a single change.
  auto broken = level;
  broken["pegs"][0]["points"] = {{0, 0}, {1, 1}};
  Write(content / "levels" / "level02.json", broken.dump());
  auto load = Handline("--check-levels", "HANDLINE_CONTENT_DIR=" + content.string());
  EXPECT_EQ(load.code, 2);
  EXPECT_NE(load.output.find("level02.json: /pegs/0/points: needs at least 3 distinct points"),
            std::string::npos)
      << load.output;

  auto losing = level;  // straight at the prize, through the wall
  losing["solution"] = {{0.2, 0, -4.6}, {1.2, -1.6, 2.3}};
  Write(content / "levels" / "level02.json", losing.dump());
  auto lose = Handline("--check-levels --quick", "HANDLINE_CONTENT_DIR=" + content.string());
  // The file loads but its solution loses, hence 1 and not the 2 of a file that is refused.
  EXPECT_EQ(lose.code, 1);
  EXPECT_NE(lose.output.find("\"Around the Bend\": the solution fails"), std::string::npos)
      << lose.output;
  EXPECT_NE(lose.output.find("1 failure"), std::string::npos);
}

}  // namespace
