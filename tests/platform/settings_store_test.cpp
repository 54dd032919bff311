// The settings store: values, the file's round trip, atomic saves, bad files moved aside, and
// saving when the application pauses and quits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/settings_store.h"
#include "support/unprivileged.h"
#include "temp_dir.h"

using namespace engine;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Drives PlayerPrefs and SettingsStore against a real directory and checks both the values and the
// files left behind. SettingsTest owns the directory and the current engine; its Restart drops the
// engine and installs a store on the same directory, which is when the settings file is read and a
// bad one dealt with. Tests therefore place their files first, restart, and then look at values,
// error lines and directory contents. FilesIn returns sorted names, since directory iteration has
// no fixed order and the tests compare whole lists.
std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

// Searching backwards from position 0 can match only at the start of the name, so this is a prefix
// test. The results are full paths, ready to be opened, in the sorted order FilesIn gives.
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& name : FilesIn(dir))
    if (name.string().rfind("settings.json.corrupt-", 0) == 0) out.push_back(dir / name);
  return out;
}

// Counts over the whole log of one engine. Restart brings a new engine with a new log, so after it
// the count covers just the latest start and what followed.
size_t ErrorCount(const Log& log) {
  return static_cast<size_t>(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

class SettingsTest : public ::testing::Test {
 protected:
  // A new engine on the same data directory, as a restarted program has.
  Engine& Restart() {
    // The old engine has to go first: assigning the new one directly would construct it while the
    // old one was still alive, and the PlayerPrefs calls name no engine.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    // With an empty sink the lines are still collected in the log, where the tests read them. It
    // is set before Install because loading a bad file already logs.
    engine_->log().SetSink({});
    SettingsStore::Install(*engine_, dir_.path());
    return *engine_;
  }
  fs::path file() const { return dir_.path() / "settings.json"; }

  TempDir dir_;
  // Declared after the directory, so it is destroyed before the directory is removed.
  std::unique_ptr<Engine> engine_;
};

TEST_F(SettingsTest, MissingKeysReadAsTheirDefaults) {
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevel"));
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 0);
  // The default is only returned, not stored: the same key read with another default gives that
  // one.
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 7), 7);
  PlayerPrefs::SetInt("CurrentLevel", 3);
  EXPECT_TRUE(PlayerPrefs::HasKey("CurrentLevel"));
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 7), 3);
  PlayerPrefs::DeleteKey("CurrentLevel");
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 7), 7);
  EXPECT_FALSE(fs::exists(file())) << "nothing is written before a save";
  EXPECT_EQ(ErrorCount(engine_->log()), 0u);
}

TEST_F(SettingsTest, ValuesSurviveARestartedEngine) {
  Restart();
  PlayerPrefs::SetInt("coins", 120);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  // The empty string is an ordinary key. It is read back with -9 as the default, so a lost value
  // would show.
  PlayerPrefs::SetInt("", 5);
  // Quote, backslash and newline must be escaped in JSON; this key fails to come back if either
  // writing or reading misses one.
  PlayerPrefs::SetInt("quote\"and\\slash\nnewline", -1);
  PlayerPrefs::SetInt("h\xC3\xA4nd", 2);
  PlayerPrefs::SetInt("gone", 9);
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Save();

  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("", -9), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("quote\"and\\slash\nnewline"), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("h\xC3\xA4nd"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(ErrorCount(engine_->log()), 0u);
  // Only the file itself is left: the temporary file went into it.
  EXPECT_THAT(FilesIn(dir_.path()), ::testing::ElementsAre("settings.json"));
}

// The byte 0xFF cannot occur in UTF-8. The key is refused when it is set, with one error line, so
// it never reaches the file and the good key set afterwards can still be saved.
TEST_F(SettingsTest, AKeyThatIsNotUtf8IsRefusedSoTheFileStaysWritable) {
  Engine& e = Restart();
  PlayerPrefs::SetInt("bad\xFF", 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("bad\xFF"));
  EXPECT_EQ(ErrorCount(e.log()), 1u);
  PlayerPrefs::SetInt("good", 1);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
}

TEST_F(SettingsTest, SavedWhenTheApplicationPausesAndWhenItQuits) {
  Engine& e = Restart();
  PlayerPrefs::SetInt("level", 4);
  e.Step(0.02f);
  EXPECT_FALSE(fs::exists(file())) << "an ordinary frame does not save";
  // The pause is only queued here; the Step that follows delivers it and causes the save.
  e.QueueApplicationPause(true);
  e.Step(0.02f);
  EXPECT_NE(ReadBytes(file()).find("\"level\": 4"), std::string::npos) << ReadBytes(file());

  // The application is resumed before the value changes, so the second save can come only from
  // quitting. NotifyQuit saves at once, without another Step.
  e.QueueApplicationPause(false);
  e.Step(0.02f);
  PlayerPrefs::SetInt("level", 5);
  e.NotifyQuit();
  EXPECT_NE(ReadBytes(file()).find("\"level\": 5"), std::string::npos) << ReadBytes(file());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
}

TEST_F(SettingsTest, ALeftoverTemporaryFileOfAnInterruptedSaveIsIgnored) {
  Restart();
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::Save();
  const std::string saved = ReadBytes(file());
  // A save that died after writing half of its temporary file.
  WriteBytes(dir_.path() / "settings.json.tmp-Ab12Cd", "{\"coins\": 99");

  // The half-written file holds 99 and the real one 10, so reading 10 shows which was used. The
  // leftover is no reason for an error line or for moving anything aside.
  Engine& e = Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
  EXPECT_EQ(ReadBytes(file()), saved);
  EXPECT_EQ(ErrorCount(e.log()), 0u);
  EXPECT_TRUE(MovedAside(dir_.path()).empty());

  PlayerPrefs::SetInt("coins", 11);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 11);
}

// What counts is the value, not the notation: 1.0 is read as 1 and -2e3 as -2000. The last two
// numbers are the exact limits of a 32-bit int; one step beyond either is refused in the table of
// bad files.
TEST_F(SettingsTest, IntegralNumbersInAnyNotationAreRead) {
  WriteBytes(file(), R"({"a": 1.0, "b": -2e3, "c": 0, "d": 2147483647, "e": -2147483648})");
  Engine& e = Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), -2000);
  EXPECT_EQ(PlayerPrefs::GetInt("d"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("e"), INT_MIN);
  EXPECT_EQ(ErrorCount(e.log()), 0u);
}

struct BadFile {
  const char* what;
  // The exact contents of the file, which may be empty or invalid as text; the moved copy is
  // compared with them byte for byte.
  std::string bytes;
  const char* problem;  // part of the error line
};

// GoogleTest finds this by overload when it prints a parameter. Without it, the parameter would be
// shown as a dump of the object's bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.what;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class BadSettingsFile : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSettingsFile, IsMovedAsideWithOneErrorLineAndPlayGoesOnFromDefaults) {
  const BadFile& bad = GetParam();
  WriteBytes(file(), bad.bytes);

  Engine& e = Restart();
  // One bad entry rejects the whole file: where coins is given twice, neither 1 nor 2 is used but
  // the default 3.
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
  ASSERT_EQ(ErrorCount(e.log()), 1u);
  // Refers into the log of the current engine, so it may be used only until the next Restart
  // destroys that engine.
  const std::string& line = e.log().lines().back().text;
  EXPECT_THAT(line, ::testing::HasSubstr(file().string()));
  EXPECT_THAT(line, ::testing::HasSubstr(bad.problem));

  auto aside = MovedAside(dir_.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_THAT(line, ::testing::HasSubstr(aside[0].string()));
  EXPECT_EQ(ReadBytes(aside[0]), bad.bytes) << "the player's old bytes are kept";
  EXPECT_FALSE(fs::exists(file()));

  // Play goes on; a save writes a fresh file and leaves the moved copy alone.
  PlayerPrefs::SetInt("coins", 4);
  e.NotifyQuit();
  // From here on the earlier engine reference and the line taken from its log are dangling, which
  // is why the last check goes through engine_.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
  EXPECT_EQ(ReadBytes(aside[0]), bad.bytes);
  EXPECT_EQ(ErrorCount(engine_->log()), 0u);
}

// Columns count bytes from 1. `{"coins": 12` has 12 bytes, so the missing end is reported at
// column 13; in the file that is not UTF-8, the bad byte is the fourth.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSettingsFile,
    ::testing::Values(
        BadFile{"empty", "", "corrupt: line 1 column 1: syntax error"},
        BadFile{"cut short", "{\"coins\": 12", "corrupt: line 1 column 13: syntax error"},
        BadFile{"not json", "coins=12\n", "corrupt: line 1 column 1: syntax error"},
        BadFile{"not utf8", "{\"c\xFFoins\": 1}", "corrupt: line 1 column 4: syntax error"},
        BadFile{"array", "[1, 2]", "holds array, not an object of integer settings"},
        BadFile{"number", "12", "holds number, not an object"},
        BadFile{"string value", R"({"coins": "12"})",
                "key \"coins\" holds string \"12\", not an integer"},
        BadFile{"bool value", R"({"coins": true})", "not an integer"},
        BadFile{"null value", R"({"coins": null})", "key \"coins\" holds null, not an integer;"},
        BadFile{"object value", R"({"coins": {"n": 1}})", "not an integer"},
        BadFile{"fraction", R"({"a": 1, "coins": 1.5})", "key \"coins\" holds 1.5, not an integer"},
        BadFile{"above int", R"({"coins": 2147483648})", "holds 2147483648, out of range"},
        BadFile{"below int", R"({"coins": -2147483649})", "out of range"},
        BadFile{"huge", R"({"coins": 1e300})", "out of range"},
        BadFile{"past double", R"({"coins": 1e999})",
                "corrupt: line 1 column 15: number overflow parsing '1e999'"},
        BadFile{"key twice", R"({"coins": 1, "coins": 2})",
                "corrupt: /coins: the key \"coins\" is given twice"},
        BadFile{"deep nesting",
                [] {
                  // Each level adds the five bytes `{"a":`. After 64 levels, 320 bytes are used,
                  // so the brace that opens level 65 is at column 321. The text goes on to 100000
                  // levels, far past the point where reading has to stop.
                  std::string text;
                  for (int i = 0; i < 100000; ++i) text += "{\"a\":";
                  return text;
                }(),
                "corrupt: line 1 column 321: nested deeper than 64 levels"}),
    [](const auto& param) {
      // GoogleTest allows only letters, digits and underscores here, so "cut short" becomes
      // cut_short. The cast is needed because isalnum is undefined for negative char values.
      std::string name = param.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(SettingsTest, WhatIsNoRegularFileIsMovedAsideWithoutOpeningIt) {
  fs::create_directory(file());  // a directory in the file's place cannot be read as one
  WriteBytes(file() / "inside", "kept");
  Engine& e = Restart();
  ASSERT_EQ(ErrorCount(e.log()), 1u);
  EXPECT_THAT(e.log().lines().back().text,
              ::testing::HasSubstr("unreadable: a directory, not a file"));
  auto aside = MovedAside(dir_.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0] / "inside"), "kept");
  // Removes the first copy so that the second half again finds exactly one file aside.
  fs::remove_all(aside[0]);

  // Opening a FIFO for reading would wait for a writer for ever.
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  Engine& again = Restart();
  ASSERT_EQ(ErrorCount(again.log()), 1u);
  EXPECT_THAT(again.log().lines().back().text,
              ::testing::HasSubstr("unreadable: not a regular file"));
  aside = MovedAside(dir_.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(fs::is_fifo(aside[0]));
}

TEST_F(SettingsTest, AFileWithoutReadPermissionIsLeftInPlaceAndNotSavedOver) {
  const std::string kept = R"({"coins": 7})";
  WriteBytes(file(), kept);
  // Renaming needs write permission on the directory, not on the file. With that granted, a file
  // that stays in place was left there by choice and not because the move failed.
  fs::permissions(dir_.path(), fs::perms::all);  // the move aside would be allowed
  fs::permissions(file(), fs::perms::none);
  // Root may read a file whatever its mode, so the checks have to run without root rights. They
  // report by returned text, empty for success, which is then compared outside.
  std::string failures = test_support::WithoutRoot([&]() -> std::string {
    Engine e;
    e.log().SetSink({});
    SettingsStore::Install(e, dir_.path());
    if (PlayerPrefs::GetInt("coins", 3) != 3) return "not started from defaults";
    if (ErrorCount(e.log()) != 1) return "expected one error line";
    const std::string& line = e.log().lines().back().text;
    if (line.find(file().string() + " cannot be read (Permission denied)") == std::string::npos ||
        line.find("not be saved") == std::string::npos)
      return "unexpected line: " + line;
    // A changed value and two occasions to save: neither may replace the unreadable file, and
    // neither may add another error line.
    PlayerPrefs::SetInt("coins", 4);
    PlayerPrefs::Save();
    e.NotifyQuit();
    if (ErrorCount(e.log()) != 1) return "the refused saves were logged again";
    return "";
  });
  EXPECT_EQ(failures, "");
  // Read permission is restored so that the test itself can compare the contents.
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(file()), kept);
  EXPECT_THAT(FilesIn(dir_.path()), ::testing::ElementsAre("settings.json"));
}

// Only settings.json.tmp- followed by exactly six letters or digits is removed. The names that
// stay have five or seven characters, a dot among them, or another file's prefix.
TEST_F(SettingsTest, StaleTemporaryFilesOfASaveAreRemovedAtStart) {
  for (const char* name :
       {"settings.json.tmp-a1B2c3", "settings.json.tmp-a1B2c", "other.tmp-a1B2c3",
        "settings.json.tmp-a1B2c3x", "settings.json.tmp-a1.2c3"})
    WriteBytes(dir_.path() / name, "x");
  // This name fits the pattern, but it is a symlink and not a regular file, so it stays.
  fs::create_symlink(dir_.path() / "other.tmp-a1B2c3", dir_.path() / "settings.json.tmp-zzzzzz");
  Engine& e = Restart();
  EXPECT_EQ(ErrorCount(e.log()), 0u);
  EXPECT_THAT(FilesIn(dir_.path()),
              ::testing::ElementsAre("other.tmp-a1B2c3", "settings.json.tmp-a1.2c3",
                                     "settings.json.tmp-a1B2c", "settings.json.tmp-a1B2c3x",
                                     "settings.json.tmp-zzzzzz"));
}

TEST_F(SettingsTest, ASaveKeepsTheFilesModeAndWritesThroughASymlink) {
  fs::create_directory(dir_.path() / "real");
  const fs::path target = dir_.path() / "real" / "mine.json";
  WriteBytes(target, R"({"coins": 1})");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The relative target is resolved from the directory that holds the link.
  fs::create_symlink("real/mine.json", file());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
  PlayerPrefs::SetInt("coins", 2);
  PlayerPrefs::Save();
  // Renaming a new file onto the link's own path would have replaced the link and left the target
  // with the old value.
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
  EXPECT_THAT(FilesIn(dir_.path() / "real"), ::testing::ElementsAre("mine.json"));
}

TEST_F(SettingsTest, EveryBadFileGetsItsOwnNameAside) {
  for (int i = 0; i < 3; ++i) {
    // The previous bad file has been moved away, so this creates a new one. If two copies got the
    // same name aside, fewer than three would remain.
    WriteBytes(file(), "bad " + std::to_string(i));
    Restart();
  }
  auto aside = MovedAside(dir_.path());
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& p : aside) contents.push_back(ReadBytes(p));
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre("bad 0", "bad 1", "bad 2"));
}

TEST_F(SettingsTest, AnEngineWithoutAStoreKeepsValuesInMemory) {
  Engine e;
  e.log().SetSink({});
  PlayerPrefs::SetInt("x", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
  PlayerPrefs::Save();
  EXPECT_EQ(ErrorCount(e.log()), 0u);
  EXPECT_TRUE(e.log().Contains("No settings store installed: settings are kept in memory only"));
}

TEST_F(SettingsTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  Restart();
  PlayerPrefs::SetInt("coins", 1);
  PlayerPrefs::Save();
  const std::string saved = ReadBytes(file());
  // A store whose directory vanished cannot write its temporary file.
  SettingsStore lost(engine_->log(), dir_.path() / "missing");
  // Set on this store directly; PlayerPrefs would reach the one installed in the engine.
  lost.SetInt("coins", 2);
  EXPECT_FALSE(lost.Save());
  EXPECT_THAT(engine_->log().lines().back().text,
              ::testing::HasSubstr("Could not save settings to " +
                                   (dir_.path() / "missing" / "settings.json").string()));
  EXPECT_TRUE(lost.dirty()) << "still unsaved, so a later save tries again";
  // The log length is compared, not the error count, so a repeated message at any level would be
  // noticed.
  const size_t lines = engine_->log().lines().size();
  EXPECT_FALSE(lost.Save());
  EXPECT_FALSE(lost.SaveIfChanged());
  EXPECT_EQ(engine_->log().lines().size(), lines) << "a failing save is said once per run";
  EXPECT_EQ(ReadBytes(file()), saved);
}

}  // namespace
