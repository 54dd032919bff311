// The command line of handline, and the program's exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/targets.h"
#include "temp_dir.h"

#include "support/shell.h"

using app::Options;
using app::ParseOptions;
using ::testing::HasSubstr;

namespace {

using Args = std::vector<std::string>;

// Feeds argument lists to ParseOptions and checks the options it fills in or the error text it
// gives back. TargetsProblem is then asked about folders that exist, are missing or are blocked by
// a file. The last tests go through Handline or Shell to run the built program itself and look at
// its exit code and printed text. The in-process tests share no state; those that touch the disk
// make their own TempDir.
TEST(Options, GoodCommandLines) {
  EXPECT_FALSE(ParseOptions({}).options.headless);
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
  EXPECT_TRUE(ParseOptions({"-h"}).options.help);

  // Mixes the two ways of giving a value, `--name value` and `--name=value`, in one command line,
  // so that both are known to work side by side. Flags that exclude each other are parsed on their
  // own further down.
  auto r = ParseOptions({"--headless", "--data-dir", "/tmp/d", "--seconds", "2.5", "--dt", "0.02",
                         "--offline", "--level", "3", "--script", "s.json", "--report=r.json",
                         "--screenshot", "shots", "--screenshot-every=5"});
  ASSERT_TRUE(r) << r.error;
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seconds, 2.5);
  // Parsed apart from the line above, which already has --seconds: the two flags contradict each
  // other and would be refused together.
  EXPECT_EQ(ParseOptions({"--frames=30"}).options.frames, 30);
  // The frame time is optional, hence the dereference, and 0.02 has no exact binary form, so it is
  // compared with a float tolerance. The 2.5 seconds above are exact in binary and can be compared
  // with plain equality.
  EXPECT_FLOAT_EQ(*o.dt, 0.02f);
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.script, "s.json");
  EXPECT_EQ(o.report, "r.json");
  EXPECT_EQ(o.screenshotDir, "shots");
  EXPECT_EQ(o.screenshotEvery, 5);
  EXPECT_TRUE(ParseOptions({"--check-levels"}).options.checkLevels);
  EXPECT_TRUE(ParseOptions({"--online"}).options.online);
  EXPECT_EQ(ParseOptions({"--check-levels", "--json", "curve.json"}).options.json, "curve.json");
  // A value may itself start with dashes when given after '='.
  EXPECT_EQ(ParseOptions({"--data-dir=--odd"}).options.dataDir, "--odd");
  // The level check takes its own few flags; --ads-* flags of different names go together.
  EXPECT_TRUE(ParseOptions({"--check-levels", "--headless", "--dt", "0.02", "--json", "t.json"}));
  // The --ads-* flags are kept as whole strings, name and value together, in the order they were
  // given.
  EXPECT_EQ(ParseOptions({"--ads-fill=off", "--ads-show=reward"}).options.adsFlags,
            (Args{"--ads-fill=off", "--ads-show=reward"}));
}

struct Bad {
  Args args;
  // Part of the expected message, not necessarily the whole: a case may name just the rejected
  // value, such as "not '10x'", once another case has covered the start of the sentence.
  const char* error;
};

// Covers malformed values, values that are well formed but too large, and flags that clash. The
// frame limit shows the difference: 99999999999 does not fit a 32-bit int and is refused as a
// number, while 2000000000 fits but is over the limit of 1e9 frames. Times are held to the same
// limit after division by the frame time: 1e10 s at 1/60 s would be 6e11 frames.
TEST(Options, BadCommandLinesSayWhatIsWrong) {
  const Bad cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"level3"}, "unexpected argument 'level3'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number of frames above 0, not '0'"},
      {{"--frames", "-3"}, "not '-3'"},
      {{"--frames", "2.5"}, "not '2.5'"},
      {{"--frames", "10x"}, "not '10x'"},
      {{"--frames", "99999999999"}, "not '99999999999'"},
      {{"--seconds", "abc"}, "--seconds needs a number of seconds above 0, not 'abc'"},
      {{"--seconds", "0"}, "not '0'"},
      {{"--seconds", "nan"}, "not 'nan'"},
      {{"--seconds", "inf"}, "not 'inf'"},
      {{"--seconds="}, "not ''"},
      {{"--dt", "0.5"}, "--dt needs a frame time in seconds above 0 and at most 0.333"},
      {{"--dt", "-0.01"}, "--dt needs"},
      // Times whose frame count would not fit, and frame times that are 0 as the engine's float.
      {{"--dt", "1e-300"},
       "--dt needs a frame time the engine's float holds (1e-38 s or more), not '1e-300'"},
      {{"--dt", "1e-40"},
       "--dt needs a frame time the engine's float holds (1e-38 s or more), not '1e-40'"},
      {{"--seconds", "1e10"},
       "--seconds 1e+10 is 6e+11 frames of 0.0166667 s; at most 1e+09 frames"},
      {{"--seconds", "1", "--dt", "1e-20"}, "--seconds 1 is 1e+20 frames of 1e-20 s"},
      {{"--dt", "1e-20"}, "--dt 1e-20 makes the 5 s after a script's last command 5e+20 frames"},
      {{"--frames", "2000000000"}, "--frames 2000000000 is more than 1e+09"},
      {{"--seconds", std::string(100000, '9') + "x"},
       "--seconds needs a number of seconds above 0, not "
       "'9999999999999999999999999999999999999999... "
       "(100001 bytes)'"},
      {{"--level", "-1"}, "--level needs a level index, 0 or more, not '-1'"},
      {{"--data-dir", ""}, "--data-dir needs a non-empty path"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames", "3", "--frames", "4"}, "--frames is given more than once"},
      {{"--headless", "--screenshot", "d", "--screenshot-every", "0"},
       "--screenshot-every needs a whole number of frames, 1 or more, not '0'"},
      // Combinations that would otherwise be ignored.
      {{"--headless", "--screenshot-every", "5"}, "--screenshot-every needs --screenshot DIR"},
      {{"--screenshot", "d"}, "--screenshot writes the frames of a headless run; add --headless"},
      {{"--headless", "--check-levels", "--screenshot", "d"},
       "--screenshot does not go with --check-levels"},
      {{"--json", "t.json"}, "--json writes the level check's table; add --check-levels"},
      {{"--quick"}, "--quick lightens the level check's measure; add --check-levels"},
      {{"--offline", "--online"}, "--offline and --online contradict each other"},
      {{"--frames", "10", "--seconds", "1"}, "--seconds and --frames contradict each other"},
      {{"--ads-fill=on", "--ads-fill=off"}, "--ads-fill is given more than once"},
      {{"-h", "--help"}, "--help is given more than once"},
      {{"--check-levels", "--screenshot", "d"}, "--screenshot does not go with --check-levels"},
  };
  for (const auto& c : cases) {
    auto r = ParseOptions(c.args);
    // The first argument labels a failure, so a case needs at least one argument. Cases that begin
    // with the same flag share a label.
    EXPECT_FALSE(r) << c.args[0];
    EXPECT_THAT(r.error, HasSubstr(c.error)) << c.args[0];
  }
}

// The level check plays each level's own solution at its own pace, into no data directory:
// any flag about a run of one level would be ignored.
TEST(Options, TheLevelCheckRefusesWhatItWouldIgnore) {
  // Each entry pairs the extra arguments with the flag the error must name. The two differ in the
  // first entry, because --headless is accepted with the level check and only --script is refused.
  const std::pair<Args, std::string> ignored[] = {
      {{"--headless", "--script", "s.txt"}, "--script"},
      {{"--level", "2"}, "--level"},
      {{"--report", "r.json"}, "--report"},
      {{"--seconds", "1"}, "--seconds"},
      {{"--frames", "10"}, "--frames"},
      {{"--data-dir", "d"}, "--data-dir"},
      {{"--offline"}, "--offline"},
      {{"--online"}, "--online"},
      {{"--ads-fill=off"}, "--ads-fill"},
  };
  for (const auto& [flags, name] : ignored) {
    Args args{"--check-levels"};
    args.insert(args.end(), flags.begin(), flags.end());
    // The whole message is compared here, not a part of it, so the wording must be the same for
    // each flag.
    EXPECT_EQ(ParseOptions(args).error, name + " does not go with --check-levels");
    // The same with the level check named last.
    std::rotate(args.begin(), args.begin() + 1, args.end());
    // Moving the first element to the end turns `--check-levels --level 2` into `--level 2
    // --check-levels`. A flag and its value stay neighbours, so only the order of the flags
    // changes, and the answer must not depend on it.
    EXPECT_EQ(ParseOptions(args).error, name + " does not go with --check-levels");
  }
}

TEST(Targets, AFolderToMakeMayNotBeAFile) {
  testing_support::TempDir tmp;
  const auto file = tmp.path() / "file";
  // The temporary stream is closed at the end of the statement, so the file is on disk before the
  // first check.
  std::ofstream(file) << "x";
  auto problem = [](Options o) { return app::TargetsProblem(o); };
  Options o;
  // An empty string means that no problem was found; options that name no folder have none.
  EXPECT_EQ(problem(o), "");
  // Neither `new` nor `data` exists, so a missing parent is no problem either.
  o.dataDir = (tmp.path() / "new" / "data").string();
  o.screenshotDir = tmp.path().string();
  EXPECT_EQ(problem(o), "") << "missing folders are made, present ones used";
  o.screenshotDir = file.string();
  EXPECT_EQ(problem(o), "--screenshot " + file.string() + ": is not a folder");
  // Here the obstacle is a parent of the named folder, so the message gives both the path that was
  // asked for and the file that stands in its way.
  o.screenshotDir = (file / "shots").string();
  EXPECT_EQ(problem(o), "--screenshot " + (file / "shots").string() + ": " + file.string() +
                            " is not a folder");
  // The screenshot folder from the step before is still bad. Expecting only the --data-dir message
  // fixes that one problem is reported at a time, the data directory first.
  o.dataDir = file.string();
  EXPECT_EQ(problem(o), "--data-dir " + file.string() + ": is not a folder");
  // A link counts as what it leads to.
  std::filesystem::create_directory_symlink(tmp.path(), tmp.path() / "to_dir");
  // A dangling link differs from a missing folder: the name is already taken, so it is refused
  // instead of being made.
  std::filesystem::create_symlink(tmp.path() / "nothing", tmp.path() / "to_nothing");
  // Clears the bad screenshot folder, which would otherwise hide the result for a good data
  // directory.
  o = Options{};
  o.dataDir = (tmp.path() / "to_dir").string();
  EXPECT_EQ(problem(o), "");
  o.dataDir = (tmp.path() / "to_nothing").string();
  EXPECT_EQ(problem(o), "--data-dir " + *o.dataDir + ": is not a folder");
}

using test_support::Shell;

std::pair<int, std::string> Handline(const std::string& args) {
  return Shell(std::string(HANDLINE_BINARY) + " " + args);
}

// Three codes are told apart: 0 for a run or help that succeeded, 2 for a command line that is
// refused, and 1 for a valid command line whose run cannot start.
TEST(Program, ExitCodesOfTheExecutable) {
  testing_support::TempDir tmp;
  const std::string data = "--data-dir " + (tmp.path() / "data").string();

  auto [helpCode, help] = Handline("--help");
  EXPECT_EQ(helpCode, 0);
  EXPECT_THAT(help, HasSubstr("Usage: handline"));

  auto [runCode, run] = Handline("--headless --frames 5 " + data);
  EXPECT_EQ(runCode, 0) << run;
  EXPECT_THAT(run, HasSubstr("ran 5 frames"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "data")) << "made when missing";

  auto [badCode, bad] = Handline("--frames nope");
  EXPECT_EQ(badCode, 2);
  EXPECT_THAT(bad, HasSubstr("handline: --frames needs a whole number"));

  auto [shotCode, shot] = Handline("--screenshot " + tmp.path().string() + " " + data);
  EXPECT_EQ(shotCode, 2);
  EXPECT_THAT(shot, HasSubstr("add --headless"));

  auto [adsCode, ads] = Handline("--headless --frames 5 --ads-fill=off " + data);
  EXPECT_EQ(adsCode, 0) << ads;
  // The same flag is accepted just above, where a data directory is given as well.
  auto [noDirCode, noDir] = Handline("--headless --ads-fill=off");
  EXPECT_EQ(noDirCode, 2) << "the demo without a data directory would drop the flag";
  EXPECT_THAT(noDir, HasSubstr("--ads-fill=off: the headless demo takes --ads-* flags only"));

  // Directories cannot be created under /proc, not even by root, so this fails whoever runs the
  // test.
  auto [dirCode, dir] = Handline("--headless --frames 1 --data-dir /proc/handline-cannot-exist");
  EXPECT_EQ(dirCode, 1);
  EXPECT_THAT(dir, HasSubstr("cannot create data directory /proc/handline-cannot-exist"));
}

TEST(Program, WithoutADisplayItRunsTheHeadlessDemoAndSaysSo) {
  testing_support::TempDir tmp;
  // Both display variables are removed, so a desktop session running the tests cannot open a
  // window. --headless is left out on purpose: the program has to choose it by itself.
  auto [code, out] = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(HANDLINE_BINARY) +
                           " --seconds 0.5 --data-dir " + tmp.path().string());
  EXPECT_EQ(code, 0) << out;
  EXPECT_THAT(out, HasSubstr("no display"));
  // Half a second at the default frame time of 1/60 s is 30 frames.
  EXPECT_THAT(out, HasSubstr("ran 30 frames"));

  // Without --data-dir the demo keeps the player's own files out of it.
  auto home = tmp.path() / "home";
  // The folder has to exist beforehand, since is_empty throws for a path that is missing.
  std::filesystem::create_directories(home);
  // The other variables that could point to a data directory are removed too. Otherwise files
  // might land somewhere else and the empty home would prove nothing.
  auto [demoCode, demo] =
      Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u HANDLINE_DATA_DIR -u XDG_DATA_HOME HOME=" +
            home.string() + " " + std::string(HANDLINE_BINARY) + " --headless --frames 3");
  EXPECT_EQ(demoCode, 0) << demo;
  EXPECT_THAT(demo, HasSubstr("demo: from the first scene"));
  EXPECT_TRUE(std::filesystem::is_empty(home));
}

}  // namespace
