// The data directory rule and its creation.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/data_dir.h"
#include "temp_dir.h"

using namespace engine;

namespace {

// Checks how ResolveDataDir chooses the data directory and how EnsureDataDir creates it. The
// choice is driven by rows of a flag, a made-up environment and the expected path, so the
// process's own variables play no part; the creation works on real folders in a TempDir.
struct DirCase {
  std::optional<std::string> flag;
  std::map<std::string, std::string> env;
  std::string expected;  // empty: an error
};

TEST(DataDir, FlagThenVariablesThenHome) {
  const DirCase cases[] = {
      {"/flag",
       {{"HANDLINE_DATA_DIR", "/h"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}},
       "/flag"},
      {{}, {{"HANDLINE_DATA_DIR", "/h"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/h"},
      {{}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/x/handline"},
      {{},
       {{"HANDLINE_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
       "/home/p/.local/share/handline"},
      {{}, {}, ""},
      {"", {{"HOME", "/home/p"}}, ""},
  };
  for (const auto& c : cases) {
    // Answers as getenv does: null for a name that is not set, an empty string for one set to
    // nothing. The rows expect both to fall through to the next variable.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    DataDirResult r = ResolveDataDir(c.flag, env);
    // An absent flag falls through to the variables, but an empty one is an error even when HOME
    // is set, as the last row shows.
    if (c.expected.empty()) {
      EXPECT_FALSE(r) << r.path;
      EXPECT_FALSE(r.error.empty());
    } else {
      EXPECT_TRUE(r) << r.error;
      EXPECT_EQ(r.path, c.expected);
    }
  }
}

TEST(DataDir, MissingDirectoriesAreMadeAndAFileInTheWayIsAnError) {
  testing_support::TempDir tmp;
  auto nested = tmp.path() / "a" / "b";
  EXPECT_TRUE(EnsureDataDir(nested));
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(EnsureDataDir(nested)) << "an existing directory is fine";

  testing_support::WriteBytes(tmp.path() / "file", "x");
  DataDirResult r = EnsureDataDir(tmp.path() / "file");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find((tmp.path() / "file").string()), std::string::npos) << r.error;
  // Here the file stands where a parent folder would be needed, so creation itself fails.
  r = EnsureDataDir(tmp.path() / "file" / "below");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("cannot create data directory"), std::string::npos) << r.error;
}

}  // namespace
