// Bad input given to the program itself: every case ends with its exit code and a short
// line that names the file or flag, never a crash, a hang, a sanitizer report or a file
// touched by a run that was refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/shell.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Case {
  const char* what;
  // Makes the case's files in `dir` and returns the arguments after the program's name.
  std::function<std::string(const fs::path& dir)> setup;
  int code;
  std::string says;
  bool leavesDataAlone = false;  // a refused run: the data directory is never made
};

class BadInput : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

TEST_P(BadInput, EndsWithItsCodeAndOneClearLine) {
  const Case& c = GetParam();
  const fs::path dir = test_support::FreshDir(
      "bad_input", std::to_string(getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->value_param());
  const std::string args = c.setup(dir);
  const fs::path data = dir / "data";
  // A hang is a failure too: the run is stopped after a minute.
  auto [code, out] = test_support::Shell("timeout 60 " + std::string(HANDLINE_BINARY) + " " + args);
  EXPECT_EQ(code, c.code) << out;
  EXPECT_THAT(out, HasSubstr(c.says));
  for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer", "terminate"})
    EXPECT_THAT(out, Not(HasSubstr(report)));
  EXPECT_LT(out.size(), 20000u) << "quoted input is cut short";
  if (c.leavesDataAlone) {
    EXPECT_FALSE(fs::exists(data)) << out;
  }
  if (fs::exists(dir / "report.json")) {
    std::ifstream in(dir / "report.json");
    EXPECT_FALSE(nlohmann::json::parse(in, nullptr, false).is_discarded());
  }
  fs::remove_all(dir);
}

std::string Level(const fs::path& dir, const std::string& script) {
  Write(dir / "run.txt", script);
  return "--headless --level 0 --script " + (dir / "run.txt").string() + " --report " +
         (dir / "report.json").string() + " --data-dir " + (dir / "data").string();
}

std::string WithSettings(const fs::path& dir, const std::function<void(const fs::path&)>& make) {
  fs::create_directories(dir / "data");
  make(dir / "data" / "settings.json");
  return Level(dir, "0.2 down 0 -5\n1 end\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    ::testing::Values(
        Case{"settings_not_utf8",
             [](const fs::path& d) {
               return WithSettings(d, [](const fs::path& f) { Write(f, "{\"c\x80\": 1}"); });
             },
             0, "corrupt: parse error"},
        Case{"tap_name_not_utf8", [](const fs::path& d) { return Level(d, "1 tap \x80\n2 end\n"); },
             0, "no active button named"},
        Case{"settings_fifo",
             [](const fs::path& d) {
               return WithSettings(d, [](const fs::path& f) { mkfifo(f.c_str(), 0600); });
             },
             0, "unreadable: not a regular file"},
        Case{"script_dev_zero",
             [](const fs::path& d) {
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
               std::string text = "0.2 down 0 -5\n";
               for (int i = 0; i < 200; ++i) text += "0.2..3600 drag 0 -5 0 2\n";
               return Level(d, text + "0.3 down 0 0\n");
             },
             2, "finger 0 is already down", true},
        Case{"script_long_number",
             [](const fs::path& d) {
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
             "handline: --seconds 1e+10 is 6e+11 frames", true}));

// A data directory the program may not write to: one line says so for the settings and one
// for the analytics file, however often the run tries.
TEST(ReadOnlyDataDirectory, IsOneLineForTheSettingsAndOneForAnalytics) {
  const fs::path dir = test_support::FreshDir("bad_input", "read_only");
  fs::create_directories(dir / "data");
  Write(dir / "run.txt",
        "0.2 down 0 -5\n0.2..1.4 drag 0 -5 0 2\n1.4 up\n2 pause\n2.5 resume\n3 pause\n4 end\n");
  fs::permissions(dir, fs::perms::all);
  fs::permissions(dir / "data", fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  // Root may write anywhere, so the run is made as the user nobody.
  std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  if (geteuid() != 0)
    fs::permissions(dir / "data", fs::perms::owner_write, fs::perm_options::remove);
  auto [code, out] = test_support::Shell(
      "timeout 60 " + as + HANDLINE_BINARY + " --headless --level 0 --script " +
      (dir / "run.txt").string() + " --report " + (dir / "report.json").string() + " --data-dir " +
      (dir / "data").string());
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(Count(out, "Could not save settings"), 1u) << out;
  EXPECT_EQ(Count(out, "cannot be opened for analytics events"), 1u) << out;
  fs::remove_all(dir);
}

}  // namespace
