// Bad input given to the program itself: every case ends with its exit code and a short
// line that names the file or flag, never a crash, a hang, a sanitizer report or a file
// touched by a run that was refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "support/shell.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// The temporary stream is closed at the end of the statement, so the bytes are on disk before a
// run starts. Binary mode and a sized string keep a NUL or a stray byte such as 0x80 as it is. An
// existing file is emptied first, which ContentWith relies on.
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The search resumes one character after the last match, so overlapping matches count too: "aa" is
// found twice in "aaa". `part` must not be empty, or each position would count as a match.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The rows below fill this by position, so the order of the fields matters. A row may stop after
// `says`, but one that gives `after` has to spell out both flags before it.
struct Case {
  // Also the last part of the test folder's name, so it must be unique in the table and fit for a
  // path.
  const char* what;
  // Makes the case's files in `dir` and returns the arguments after the program's name.
  std::function<std::string(const fs::path& dir)> setup;
  // In the table 0 is a run that went on in spite of the input, 2 one that was refused, and 1 one
  // that started and then failed.
  int code;
  std::string says;
  bool leavesDataAlone = false;   // a refused run: the data directory is never made
  bool namesItsPathOnce = false;  // the case's folder appears once in all that is printed
  // Further checks on what the run left in `dir`.
  std::function<void(const fs::path& dir)> after = nullptr;
};

// Needs no state of its own: each row's folder and command are made in the test body.
class BadInput : public ::testing::TestWithParam<Case> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Its text is what value_param() returns in the test below; without it the folder name would be
// built from a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

TEST_P(BadInput, EndsWithItsCodeAndOneClearLine) {
  const Case& c = GetParam();
  // The process id keeps two test processes apart and the row's name keeps rows apart: process
  // 4711 on the row "settings_fifo" asks for "4711_settings_fifo".
  const fs::path dir = test_support::FreshDir(
      "bad_input", std::to_string(getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->value_param());
  // Has to come before the look for DIR/content below, because ContentWith makes that folder from
  // inside `setup`.
  const std::string args = c.setup(dir);
  const fs::path data = dir / "data";
  // A case that brings its own content folder (DIR/content) runs on it.
  const std::string content =
      fs::exists(dir / "content") ? "HANDLINE_CONTENT_DIR=" + (dir / "content").string() + " " : "";
  // A hang is a failure too: the run is stopped after a minute.
  auto [code, out] =
      test_support::Shell(content + "timeout 60 " + std::string(HANDLINE_BINARY) + " " + args);
  // `timeout` itself exits with 124 when it stops a run, a code no row expects, so a hang shows up
  // here.
  EXPECT_EQ(code, c.code) << out;
  EXPECT_THAT(out, HasSubstr(c.says));
  // The first three are how sanitizer reports announce themselves; "terminate" begins the C++
  // runtime's message for an uncaught exception. A row could otherwise pass on its exit code and
  // text while a report was printed beside them.
  for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer", "terminate"})
    EXPECT_THAT(out, Not(HasSubstr(report)));
  // Some rows feed in half a megabyte or a megabyte of one character; echoing such a value whole
  // would go far past this limit.
  EXPECT_LT(out.size(), 20000u) << "quoted input is cut short";
  if (c.leavesDataAlone) {
    EXPECT_FALSE(fs::exists(data)) << out;
  }
  // Exactly one: zero would mean the message does not say which path is wrong, two that it repeats
  // itself. Rows with this flag must expect a message that holds the full path.
  if (c.namesItsPathOnce) {
    EXPECT_EQ(Count(out, dir.string()), 1u) << out;
  }
  // Must run before the folder is removed below, since it looks at the files the run left there.
  if (c.after) c.after(dir);
  // A refused run may leave no report, which is fine; one that exists must be whole JSON. With
  // exceptions turned off, parse returns a discarded value for broken text, so a bad report is a
  // failed check and not a throw.
  if (fs::exists(dir / "report.json")) {
    std::ifstream in(dir / "report.json");
    EXPECT_FALSE(nlohmann::json::parse(in, nullptr, false).is_discarded());
  }
  // The checks above are EXPECTs, which do not leave the function, so the folder is removed after
  // a failed row as well.
  fs::remove_all(dir);
}

// `report` is joined to `dir`, so "none/report.json" and "." both land in or under the case's
// folder. The data directory is named in the arguments but not made here, which is what lets
// leavesDataAlone tell whether the program made it.
std::string Level(const fs::path& dir, const std::string& script,
                  const fs::path& report = "report.json") {
  Write(dir / "run.txt", script);
  return "--headless --level 0 --script " + (dir / "run.txt").string() + " --report " +
         (dir / report).string() + " --data-dir " + (dir / "data").string();
}

// A run whose report cannot be written is refused before it starts.
std::string ReportTo(const fs::path& dir, const fs::path& report) {
  // The same script runs through to exit code 0 in other rows, so a refusal here comes from the
  // report path and not from the script.
  return Level(dir, "0.2 down 0 -5\n1 end\n", report);
}

// `make` gets the full path and not a stream, so a row can put something other than a regular file
// there, such as a FIFO. The data directory is made first, so rows built on this cannot also ask
// for leavesDataAlone.
std::string WithDataFile(const fs::path& dir, const char* name,
                         const std::function<void(const fs::path&)>& make,
                         const std::string& script = "0.2 down 0 -5\n1 end\n") {
  fs::create_directories(dir / "data");
  make(dir / "data" / name);
  return Level(dir, script);
}

std::string WithSettings(const fs::path& dir, const std::function<void(const fs::path&)>& make) {
  fs::create_directories(dir / "data");
  make(dir / "data" / "settings.json");
  return Level(dir, "0.2 down 0 -5\n1 end\n");
}

// From the first scene to the level the settings hold as "CurrentLevel".
std::string FromStoredLevel(const fs::path& dir, const std::string& level) {
  // No --level is passed, unlike in Level, so the level comes from the settings file and not from
  // a flag.
  fs::create_directories(dir / "data");
  // `level` is pasted without quotes, so "2147483647" is stored as a JSON integer. That is the
  // largest 32-bit int, where adding even one would overflow.
  Write(dir / "data" / "settings.json", "{\"CurrentLevel\": " + level + "}");
  Write(dir / "run.txt", "4 tap PlayButton\n11.5 tap PlayButton\n16 end\n");
  return "--headless --script " + (dir / "run.txt").string() + " --report " +
         (dir / "report.json").string() + " --data-dir " + (dir / "data").string();
}

// A string literal converts to std::string but not to std::function, and a lambda the other way
// round, so the last argument alone picks the overload. Capturing `text` by reference is fine
// because the lambda is called before this returns.
std::string WithDataFile(const fs::path& dir, const char* name, const std::string& text) {
  return WithDataFile(dir, name, [&](const fs::path& file) { Write(file, text); });
}

// A copy of the shipped content with one file replaced.
void ContentWith(const fs::path& dir, const std::string& file, const std::string& text) {
  // The copy has to come first: fs::copy without an overwrite option throws on a file that is
  // already there. All other files stay as shipped, so an error can be traced to the replaced one.
  fs::copy(HANDLINE_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
  Write(dir / "content" / file, text);
}

// A report aimed at a player's file of the data directory, holding `text` (missing when
// empty), by its name or, given `link`, through a link of that name beside the data folder.
std::string ReportOverPlayerFile(const fs::path& dir, const std::string& name,
                                 const std::string& text, const std::string& link = "") {
  // The data folder is made even when the file is to be missing, so that the target's folder
  // exists and the refusal must be about the file itself.
  fs::create_directories(dir / "data");
  // An empty `text` means "no such file", not an empty file; KeptAsItWas reads it the same way, so
  // a row must pass the same text to both.
  if (!text.empty()) Write(dir / "data" / name, text);
  if (link.empty()) return ReportTo(dir, fs::path("data") / name);
  // A relative link target is resolved from the link's own folder: DIR/events.json holding
  // "data/analytics.jsonl" leads to DIR/data/analytics.jsonl. The link may dangle, and one row
  // depends on that.
  fs::create_symlink(fs::path("data") / name, dir / link);
  return ReportTo(dir, link);
}

// The refused run left the data folder as it was: `name` holds `text`, or is still missing.
std::function<void(const fs::path&)> KeptAsItWas(const std::string& name, const std::string& text) {
  // Captured by copy, because the check is stored in the table and runs long after the arguments
  // of this call are gone.
  return [name, text](const fs::path& d) {
    if (text.empty())
      EXPECT_FALSE(fs::exists(d / "data" / name));
    else
      EXPECT_EQ(test_support::ReadAll(d / "data" / name), text);
    // Counts the folder's entries, so a lock, log or temporary file left beside the player's file
    // is caught too: one entry when the file was there, none when it was missing.
    EXPECT_EQ(std::distance(fs::directory_iterator(d / "data"), fs::directory_iterator()),
              text.empty() ? 0 : 1)
        << "nothing made in the data folder";
  };
}

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// Codes and messages are matched as written, columns and byte counts included, so a change of
// wording in the program has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    ::testing::Values(
        Case{"settings_not_utf8",
             [](const fs::path& d) {
               // The bad byte is the fourth one, after the brace, the quote and the c, which gives
               // the column 4 expected below.
               return WithSettings(d, [](const fs::path& f) { Write(f, "{\"c\x80\": 1}"); });
             },
             0, "corrupt: line 1 column 4: syntax error"},
        Case{"tap_name_not_utf8", [](const fs::path& d) { return Level(d, "1 tap \x80\n2 end\n"); },
             0, "no active button named"},
        Case{"settings_fifo",
             [](const fs::path& d) {
               // An ordinary blocking open of a FIFO for reading waits for a writer, and none
               // comes here, so a program that opened it that way would hang until the timeout.
               return WithSettings(d, [](const fs::path& f) { mkfifo(f.c_str(), 0600); });
             },
             0, "unreadable: not a regular file"},
        Case{"script_dev_zero",
             [](const fs::path& d) {
               // /dev/zero has no end, so reading it to the end of the file would not finish.
               return "--headless --level 0 --script /dev/zero --data-dir " + (d / "data").string();
             },
             2, "handline: /dev/zero: is not a regular file", true},
        Case{"script_directory",
             [](const fs::path& d) {
               return "--headless --level 0 --script " + d.string() + " --data-dir " +
                      (d / "data").string();
             },
             2, ": is a directory", true},
        Case{"script_finger_order",
             [](const fs::path& d) { return Level(d, "0.2 down 0 -5\n0.5 up\n0.6 move 0 0\n"); }, 2,
             "run.txt: line 3: finger 0 is not down", true},
        Case{"script_hour_long_drags",
             [](const fs::path& d) {
               // The drags overlap one another, yet the message expected is about the second
               // "down" on the last line. Each drag covers about 216000 frames at 60 a second, so
               // handling 200 of them frame by frame would mean some 43 million steps.
               std::string text = "0.2 down 0 -5\n";
               for (int i = 0; i < 200; ++i) text += "0.2..3600 drag 0 -5 0 2\n";
               return Level(d, text + "0.3 down 0 0\n");
             },
             2, "finger 0 is already down", true},
        Case{"script_overlapping_drags",
             [](const fs::path& d) {
               std::string text = "0.1 down 0 -5\n";
               for (int i = 0; i < 200; ++i) text += "0.2..3599 drag 0 -5 1 1\n";
               return Level(d, text);
             },
             2, "run.txt: line 3: finger 0's drag (frames 13-215940) overlaps its drag on line 2",
             true},
        Case{"script_long_number",
             [](const fs::path& d) {
               // The message gives the length of the number, 500000 bytes, in place of all its
               // digits.
               return Level(d, "0.2 down 0 " + std::string(500000, '7') + "\n");
             },
             2, "(500000 bytes)\"", true},
        Case{"dt_past_float",
             [](const fs::path& d) { return Level(d, "1 end\n") + " --dt 1e-300"; }, 2,
             "handline: --dt needs a frame time", true},
        Case{"dt_too_small_for_the_frames",
             [](const fs::path& d) { return Level(d, "1 end\n") + " --dt 1e-40"; }, 2,
             "handline: --dt needs a frame time", true},
        Case{"seconds_past_the_frames",
             [](const fs::path& d) { return Level(d, "1 end\n") + " --seconds 1e10"; }, 2,
             "handline: --seconds 1e+10 is 6e+11 frames", true},
        // Flags: a file where a folder is to be made, a flag the run would ignore, two that
        // contradict each other, one given twice.
        Case{"screenshot_is_a_file",
             [](const fs::path& d) {
               // --screenshot takes a folder, so a regular file of that name stands in its way.
               Write(d / "shot.png", "");
               return Level(d, "1 end\n") + " --screenshot " + (d / "shot.png").string();
             },
             2, "shot.png: is not a folder", true},
        Case{"data_dir_is_a_file",
             [](const fs::path& d) {
               Write(d / "data.json", "");
               return "--headless --level 0 --frames 3 --data-dir " + (d / "data.json").string();
             },
             2, "handline: --data-dir ", true},
        Case{"check_levels_with_a_script",
             [](const fs::path& d) {
               Write(d / "run.txt", "1 end\n");
               return "--check-levels --headless --script " + (d / "run.txt").string();
             },
             2, "handline: --script does not go with --check-levels", true},
        Case{"seconds_and_frames",
             [](const fs::path& d) { return Level(d, "1 end\n") + " --seconds 1 --frames 10"; }, 2,
             "handline: --seconds and --frames contradict each other", true},
        Case{
            "ads_flag_twice",
            [](const fs::path& d) { return Level(d, "1 end\n") + " --ads-fill=on --ads-fill=off"; },
            2, "handline: --ads-fill is given more than once", true},
        // An index outside the list plays the first level under its own number.
        Case{"stored_level_largest_int",
             [](const fs::path& d) { return FromStoredLevel(d, "2147483647"); }, 0,
             "scene \"Vorba\", level 2147483647 ("},
        // JSON that once aborted, crashed or ate gigabytes: one clear line, and play goes on
        // from the defaults where the file is the player's, or the run is refused where it is
        // the game's.
        Case{"ads_past_double",
             [](const fs::path& d) { return WithDataFile(d, "ads.json", R"({"latency":1e309})"); },
             0, "ads.json: line 1 column 16: number overflow parsing '1e309'"},
        Case{"settings_deep_nesting",
             [](const fs::path& d) {
               // One level is the five characters {"a": so 64 levels fill columns 1 to 320 and the
               // 65th brace stands in column 321. The limit has to act while parsing, before the
               // missing closing braces could be noticed.
               return WithDataFile(d, "settings.json", Repeat("{\"a\":", 100000));
             },
             0, "corrupt: line 1 column 321: nested deeper than 64 levels"},
        Case{"consent_key_twice",
             [](const fs::path& d) {
               // Both answers are well formed, so a plain parse would keep one of them without a
               // word.
               return WithDataFile(d, "consent.json",
                                   R"({"answer": "accepted", "answer": "refused"})");
             },
             0, "consent.json: /answer: the key \"answer\" is given twice"},
        Case{"level_deep_brackets",
             [](const fs::path& d) {
               // The brackets balance, so the depth is the fault to be found: the 65th bracket is
               // in column 65.
               ContentWith(d, "levels/level01.json", Repeat("[", 100000) + Repeat("]", 100000));
               return Level(d, "1 end\n");
             },
             2, "level01.json: line 1 column 65: nested deeper than 64 levels", true},
        Case{"sprite_past_double",
             [](const fs::path& d) {
               // A double ends near 1.8e308. The column is that of the number's last character:
               // 1e309 fills columns 42 to 46.
               ContentWith(d, "sprites/hand_classic.json",
                           R"({"shapes": [{"type": "circle", "radius": 1e309}]})");
               return std::string("--check-levels");
             },
             2, "hand_classic.json: line 1 column 46: number overflow parsing '1e309'"},
        Case{"sprite_of_forty_thousand_points",
             [](const fs::path& d) {
               std::string points;
               // The points form a grid of 200 by 200, all different: 201 becomes [1,1]. Nothing
               // is wrong with them but their number.
               for (int i = 0; i < 40000; ++i)
                 points += (i ? ",[" : "[") + std::to_string(i % 200) + "," +
                           std::to_string(i / 200) + "]";
               ContentWith(d, "sprites/hand_classic.json",
                           "{\"shapes\": [{\"type\": \"polygon\", \"points\": [" + points +
                               "]}]}");
               return std::string("--check-levels");
             },
             2, "hand_classic.json: /shapes/0/points: has 40000 points; at most 1024"},
        Case{"level_many_lights",
             [](const fs::path& d) {
               std::ifstream in(fs::path(HANDLINE_CONTENT_DIR) / "levels" / "level01.json");
               auto level = nlohmann::json::parse(in);
               // Replaces the shipped lights, so the count in the message is exactly the 100000
               // added below. The rest of the level stays valid.
               level["lights"] = nlohmann::json::array();
               // The nested braces make an object with one key, {"at": [0,0]}, because the inner
               // pair starts with a string.
               for (int i = 0; i < 100000; ++i) level["lights"].push_back({{"at", {0, 0}}});
               ContentWith(d, "levels/level01.json", level.dump());
               return Level(d, "1 end\n");
             },
             2, "level01.json: /lights: has 100000 lights; at most 64", true},
        Case{"report_in_a_missing_folder",
             [](const fs::path& d) { return ReportTo(d, "none/report.json"); }, 2,
             "report.json: its folder does not exist\n", true, true,
             [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "none")); }},
        Case{"report_is_a_directory", [](const fs::path& d) { return ReportTo(d, "."); }, 2,
             ": is a directory\n", true, true},
        Case{"report_under_a_file",
             [](const fs::path& d) { return ReportTo(d, "run.txt/report.json"); }, 2,
             "report.json: its folder is not a directory\n", true, true},
        Case{"report_is_the_settings_file",
             [](const fs::path& d) {
               fs::create_directories(d / "data");
               Write(d / "data" / "settings.json", "{\"Level0\": 1}");
               // The path given to --report does not look like the settings file, so comparing
               // names is not enough; the link has to be followed.
               fs::create_symlink("data/settings.json", d / "settings-link.json");
               return ReportTo(d, "settings-link.json");
             },
             2, "settings-link.json: is the data directory's settings file", false, true,
             [](const fs::path& d) {
               EXPECT_EQ(test_support::ReadAll(d / "data" / "settings.json"), "{\"Level0\": 1}");
               EXPECT_EQ(std::distance(fs::directory_iterator(d / "data"), fs::directory_iterator()), 1)
                   << "nothing but the settings file";
             }},
        Case{"report_is_the_consent_answer",
             [](const fs::path& d) {
               return ReportOverPlayerFile(d, "consent.json", "{\"answer\": \"refused\"}\n");
             },
             2, "consent.json: is the data directory's consent answer", false, true,
             KeptAsItWas("consent.json", "{\"answer\": \"refused\"}\n")},
        Case{"report_links_to_the_analytics_log_not_yet_made",
             [](const fs::path& d) {
               // The log does not exist, so the link dangles. A check that compares two existing
               // files finds nothing to compare here; the target's path has to be worked out
               // instead.
               return ReportOverPlayerFile(d, "analytics.jsonl", "", "events.json");
             },
             2, "events.json: is the data directory's analytics log", false, true,
             KeptAsItWas("analytics.jsonl", "")},
        Case{"report_is_the_ads_settings",
             [](const fs::path& d) {
               return ReportOverPlayerFile(d, "ads.json", "{\"fill\": false}", "ads-link.json");
             },
             2, "ads-link.json: is the data directory's ads settings", false, true,
             KeptAsItWas("ads.json", "{\"fill\": false}")},
        Case{"report_is_the_set_aside_consent_answer",
             [](const fs::path& d) {
               // The file is named directly, without a link. A set-aside answer is protected like
               // the live one.
               return ReportOverPlayerFile(d, "consent.json.bad", "{\"answer\": 3}");
             },
             2, "consent.json.bad: is the data directory's unreadable consent answer", false, true,
             KeptAsItWas("consent.json.bad", "{\"answer\": 3}")},
        Case{"json_in_a_missing_folder",
             [](const fs::path& d) {
               return "--check-levels --json " + (d / "none" / "table.json").string();
             },
             2, "handline: --json ", false, true},
        Case{"script_fifo",
             [](const fs::path& d) {
               // The same trap as the settings FIFO, but a script is asked for on the command
               // line, so the run is refused instead of going on without it.
               mkfifo((d / "run.fifo").c_str(), 0600);
               return "--headless --level 0 --script " + (d / "run.fifo").string() +
                      " --data-dir " + (d / "data").string();
             },
             2, "run.fifo: is not a regular file", true},
        Case{"analytics_fifo",
             [](const fs::path& d) {
               // A blocking open for writing would wait for a reader. The run has to go on without
               // analytics, and the check at the end sees that the FIFO was not replaced by a
               // regular file.
               return WithDataFile(d, "analytics.jsonl",
                                   [](const fs::path& f) { mkfifo(f.c_str(), 0600); });
             },
             0, "analytics.jsonl: cannot be opened for analytics events: not a regular file", false,
             false, [](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "data" / "analytics.jsonl")); }},
        Case{"screenshot_over_a_fifo",
             [](const fs::path& d) {
               fs::create_directories(d / "shots");
               // The script ends at one second, 60 frames, so frame 30 is reached. The run has
               // already started by then, hence code 1 and not 2.
               mkfifo((d / "shots" / "frame-00030.png").c_str(), 0600);
               return ReportTo(d, "report.json") + " --screenshot " + (d / "shots").string();
             },
             1, "frame-00030.png: cannot write PNG: opening it: nothing reads from it", false,
             false,
             [](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "shots" / "frame-00030.png")); }},
        Case{"tap_name_of_a_megabyte",
             [](const fs::path& d) {
               // An unknown button is not fatal, so the code is 0; what matters here is that the
               // name is shortened in the message.
               return Level(d, "1 tap " + std::string(1000000, 'n') + "\n2 end\n");
             },
             0, "no active button named \"nnnnnnnnnn"},
        Case{"tap_name_with_a_nul",
             [](const fs::path& d) { return Level(d, std::string("1 tap ab") + '\0' + "cd\n2 end\n"); },
             0, "no active button named \"ab\\0cd\" to tap"},
        Case{"ads_load_error_of_half_a_megabyte",
             [](const fs::path& d) {
               return WithDataFile(d, "ads.json", [](const fs::path& f) {
                 Write(f, "{\"interstitial\": {\"fill\": false, \"loadError\": \"" +
                              std::string(500000, 'e') + "\"}}");
               });
             },
             0, "(500000 bytes)"},
        Case{"settings_value_null",
             [](const fs::path& d) {
               // Valid JSON with a value of the wrong type: the complaint names the key, and the
               // run goes on.
               return WithSettings(d, [](const fs::path& f) { Write(f, "{\"Level0\": null}"); });
             },
             0, "key \"Level0\" holds null, not an integer;"}));

// A data directory the program may not write to: one line says so for the settings and one
// for the analytics file, however often the run tries.
TEST(ReadOnlyDataDirectory, IsOneLineForTheSettingsAndOneForAnalytics) {
  const fs::path dir = test_support::FreshDir("bad_input", "read_only");
  fs::create_directories(dir / "data");
  Write(dir / "run.txt",
        "0.2 down 0 -5\n0.2..1.4 drag 0 -5 0 2\n1.4 up\n2 pause\n2.5 resume\n3 pause\n4 end\n");
  // The folder itself is open to all, so the user nobody can still write report.json there and the
  // data folder is the one obstacle.
  fs::permissions(dir, fs::perms::all);
  fs::permissions(dir / "data", fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  // Root may write anywhere, so the run is made as the user nobody.
  std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  // Without root the run is made by the folder's owner, whose write permission was kept above, so
  // it has to be taken away too.
  if (geteuid() != 0)
    fs::permissions(dir / "data", fs::perms::owner_write, fs::perm_options::remove);
  auto [code, out] = test_support::Shell(
      "timeout 60 " + as + HANDLINE_BINARY + " --headless --level 0 --script " +
      (dir / "run.txt").string() + " --report " + (dir / "report.json").string() + " --data-dir " +
      (dir / "data").string());
  // Being unable to save is no reason to fail: the run still completes.
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(Count(out, "Could not save settings"), 1u) << out;
  EXPECT_EQ(Count(out, "cannot be opened for analytics events"), 1u) << out;
  fs::remove_all(dir);
}

// The machine's /dev/null and /dev/stdout stand here as a device node of the same numbers and
// a link to the run's own standard output: the report goes into them and both stay as they were.
TEST(ReportTarget, ADeviceNodeStandardOutputAndAFifoAreWrittenToAndLeftAsTheyWere) {
  const fs::path dir = test_support::FreshDir("bad_input", "report_targets");
  Write(dir / "run.txt", "0.2 down 0 -5\n1 end\n");
  // Standard error goes to a log so that standard output holds nothing but the report. `before`
  // and `after` are pasted around the command inside the braces: the last use below gives "{ cat
  // FIFO >read.json & timeout 60 ... 2>log.txt; wait; }".
  auto run = [&](const fs::path& report, const std::string& before, const std::string& after) {
    return test_support::Shell(
        "{ " + before + "timeout 60 " + HANDLINE_BINARY + " --headless --level 0 --script " +
        (dir / "run.txt").string() + " --data-dir " + (dir / "data").string() + " --report " +
        report.string() + " 2>" + (dir / "log.txt").string() + after + "; }");
  };
  // Parsed text alone is not enough, since a bare number is JSON too; contains() is false for
  // anything that is not an object.
  auto isReport = [](const std::string& text) {
    auto report = nlohmann::json::parse(text, nullptr, false);
    return !report.is_discarded() && report.contains("frames");
  };

  const fs::path null = dir / "null";
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    auto [code, out] = run(null, "", "");
    EXPECT_EQ(code, 0) << test_support::ReadAll(dir / "log.txt");
    struct stat st;
    // lstat looks at the path itself. It is an ASSERT because `st` would hold no values after a
    // failure.
    ASSERT_EQ(lstat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "still a device";
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
  } else if (errno == EPERM) {
    // Only this target is left out; the link and the FIFO below need no privileges and are still
    // tried.
    std::fprintf(stderr, "making a device node needs privileges: that target is left out\n");
  } else {
    ADD_FAILURE() << "no device node could be made here: " << std::strerror(errno);
  }

  const fs::path stdoutLink = dir / "stdout";
  // /proc/self is resolved by the process that opens it, so the link leads to the program's own
  // standard output, whatever the shell connected it to.
  fs::create_symlink("/proc/self/fd/1", stdoutLink);
  auto [toPipe, piped] = run(stdoutLink, "", "");
  EXPECT_EQ(toPipe, 0) << test_support::ReadAll(dir / "log.txt");
  EXPECT_TRUE(isReport(piped)) << piped.substr(0, 200);
  // Here standard output is a regular file, which a program could more easily mistake for one to
  // be replaced; the report must still arrive through the link.
  auto [toFile, filed] = run(stdoutLink, "", " >" + (dir / "captured.json").string());
  EXPECT_EQ(toFile, 0) << filed;
  EXPECT_TRUE(isReport(test_support::ReadAll(dir / "captured.json")));
  // Writing a temporary file and renaming it over the target would have left a regular file here.
  EXPECT_TRUE(fs::is_symlink(stdoutLink));
  EXPECT_EQ(fs::read_symlink(stdoutLink), "/proc/self/fd/1");

  const fs::path fifo = dir / "report.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader is started in the background first, because a FIFO opened for writing needs one.
  // `wait` lets cat finish read.json before it is examined below.
  auto [toFifo, fifoOut] =
      run(fifo, "cat " + fifo.string() + " >" + (dir / "read.json").string() + " & ", "; wait");
  EXPECT_EQ(toFifo, 0) << test_support::ReadAll(dir / "log.txt");
  EXPECT_TRUE(isReport(test_support::ReadAll(dir / "read.json")));
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::remove_all(dir);
}

// Root may write anywhere, so the run is made as the user nobody.
TEST(ReportTarget, AFolderThatCannotBeWrittenIsRefusedBeforeTheRun) {
  const fs::path dir = test_support::FreshDir("bad_input", "report_read_only");
  Write(dir / "run.txt", "0.2 down 0 -5\n1 end\n");
  fs::create_directory(dir / "ro");
  fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // Nobody could make the data directory if this folder were closed, and its absence at the end
  // would then prove nothing about the refusal coming early.
  fs::permissions(dir, fs::perms::all);
  std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  auto [code, out] = test_support::Shell(
      "timeout 60 " + as + HANDLINE_BINARY + " --headless --level 0 --script " +
      (dir / "run.txt").string() + " --report " + (dir / "ro" / "report.json").string() +
      " --data-dir " + (dir / "data").string());
  EXPECT_EQ(code, 2) << out;
  // Compares all of the output, so a second message or any sign of a started run fails the test.
  EXPECT_EQ(out, "handline: --report " + (dir / "ro" / "report.json").string() +
                     ": its folder cannot be written: Permission denied\n");
  EXPECT_FALSE(fs::exists(dir / "data"));
  fs::remove_all(dir);
}

}  // namespace
