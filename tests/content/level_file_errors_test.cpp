// Broken level files each get one error that names the file and the place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "game/content/layers.h"
#include "game/content/level_parser.h"
#include "support/shell.h"

namespace game {
namespace {

// Loads level files from the test data folder, or edits the text of the valid one in memory, and
// compares the parser's whole message with the expected text. On-disk cases go through
// LoadLevelFile, whose errors begin with the full path from DataFile. In-memory cases go through
// ValidWith and ParseLevel, whose errors begin with the name passed in. The layers are defined
// before any text is parsed, because layer names in a level are looked up during the parse.
std::string DataFile(const std::string& name) {
  return std::string(HANDLINE_TEST_DATA_DIR) + "/levels/" + name;
}

TEST(LevelFile, ValidFileReadsEveryPart) {
  DefineGameLayers();
  auto level = LoadLevelFile(DataFile("valid.json"));
  // A fatal check, because the lines below read through the result and there is no level to read
  // after a failed load.
  ASSERT_TRUE(level) << level.error().text();
  // These digits are also the text that OddTextGetsAShortClearMessage swaps out, so changing the
  // number in valid.json breaks those cases too.
  EXPECT_EQ(level->FinishrewardCoins, 250);
  EXPECT_EQ(level->pegs.size(), 4u);
  EXPECT_EQ(level->pegs[3].shape.kind, ShapeSpec::Kind::Circle);
  EXPECT_EQ(level->pegs[0].layer, 8);
  EXPECT_EQ(level->obstacles[0].layer, 9);
  EXPECT_EQ(level->target.layer, 10);
  EXPECT_FLOAT_EQ(level->obstacles[0].spin, 30);
  EXPECT_EQ(level->solution.size(), 2u);
  EXPECT_EQ(level->gameplaySound, "gameplay");
}

struct BrokenCase {
  const char* file;
  const char* expected;  // the whole message after the file name
};
// GoogleTest finds this overload by argument lookup and shows the file name as the parameter,
// instead of a dump of the struct's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.file;
}

class BrokenLevelFile : public ::testing::TestWithParam<BrokenCase> {};

// Runs once per row of the table below. The whole message is compared, so rewording a parser error
// means changing its row as well.
TEST_P(BrokenLevelFile, NamesFileAndPlace) {
  DefineGameLayers();
  const auto& c = GetParam();
  auto level = LoadLevelFile(DataFile(c.file));
  // Stops here if the file loads, since error() is only meaningful on a failed result.
  ASSERT_FALSE(level) << c.file << " loaded";
  EXPECT_EQ(level.error().text(), DataFile(c.file) + ": " + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevelFile,
    ::testing::Values(
        BrokenCase{"syntax.json",
                   "line 3 column 28: syntax error while parsing object key - unexpected ','; "
                   "expected string literal"},
        BrokenCase{"missing_target.json", "/target: missing field"},
        BrokenCase{"wrong_type.json", "/FinishrewardCoins: expected a whole number"},
        BrokenCase{"unknown_layer.json", "/obstacles/0/layer: unknown layer \"Lava\""},
        BrokenCase{"collinear_peg.json", "/pegs/2/points: the points enclose no area"},
        BrokenCase{"two_point_peg.json", "/pegs/2/points: needs at least 3 distinct points"},
        BrokenCase{"crossing_peg.json",
                   "/pegs/0/points: edges 0 and 2 cross: the outline must not cross itself"},
        BrokenCase{"zero_circle.json", "/pegs/3/circle: expected a number above 0"},
        BrokenCase{"flat_box.json", "/obstacles/0/box: needs a width and a height above 0"},
        BrokenCase{"two_shapes.json",
                   "/target: has more than one shape: give one of \"points\", \"circle\", "
                   "\"box\""},
        BrokenCase{"misspelt_field.json", "/obstacels: unknown field"},
        BrokenCase{"backwards_solution.json", "/solution/1/0: times must not go backwards"},
        BrokenCase{"bad_point.json", "/armStart: expected a point [x, y]"},
        BrokenCase{"no_such_file.json", "cannot open the file"}));

// Opening a FIFO for reading normally blocks until something opens it for writing. If the loader
// opened this one like a plain file, the test would hang rather than fail.
TEST(LevelFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  const auto dir = test_support::FreshDir("level_file", "fifo");
  ASSERT_EQ(mkfifo((dir / "level.json").c_str(), 0600), 0);
  auto level = LoadLevelFile((dir / "level.json").string());
  ASSERT_FALSE(level);
  EXPECT_EQ(level.error().text(), (dir / "level.json").string() + ": is not a regular file");
  std::filesystem::remove_all(dir);
}

// The valid test level with one piece of its text replaced.
std::string ValidWith(const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced. A piece that is not found records a failure and returns
  // the text unchanged; the check is non-fatal because ASSERT macros cannot be used in a function
  // that returns a value.
  std::ifstream in(DataFile("valid.json"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A peg entry whose n points lie on a circle of radius 0.5, starting at (0.5, 0) and going
// counterclockwise. With 257 points the neighbours are about 0.012 apart, so the six decimals of
// to_string keep them distinct. The trailing comma is part of the result because it replaces a
// list entry together with its comma.
std::string RoundPeg(int n) {
  std::string points;
  for (int i = 0; i < n; ++i) {
    double a = 6.283185307 * i / n;
    points += (i ? ", [" : "[") + std::to_string(0.5 * std::cos(a)) + ", " +
              std::to_string(0.5 * std::sin(a)) + "]";
  }
  return R"({"at": [-1, 0], "points": [)" + points + "]},";
}

TEST(LevelFile, OddTextGetsAShortClearMessage) {
  DefineGameLayers();
  // A million digits is far past the largest double, about 1.8e308. The reported column is that of
  // the number's last character: the number starts at column 24, so 1e309 ends at 28 and this one
  // at 24 + 1000000 - 1 = 1000023. The message quotes 40 digits and gives the length instead of
  // repeating the rest.
  const std::string bigNumber(1'000'000, '1');
  const struct {
    const char* what;
    std::string text;
    std::string expected;
  } cases[] = {
      {"a key twice", ValidWith(R"("isHint": false,)", R"("isHint": false, "isHint": true,)"),
       "/isHint: the key \"isHint\" is given twice"},
      {"a key twice in a peg",
       ValidWith(R"({"at": [-2, -2], "circle": 0.5})",
                 R"({"at": [-2, -2], "circle": 0.5, "at": [1, 1]})"),
       "/pegs/3/at: the key \"at\" is given twice"},
      {"past double", ValidWith("250", "1e309"),
       "line 3 column 28: number overflow parsing '1e309'"},
      {"a huge bad number", ValidWith("250", bigNumber + "x"),
       "line 3 column 1000023: number overflow parsing '" + std::string(40, '1') +
           "... (1000000 bytes)'"},
      {"a long unknown field",
       ValidWith(R"("isHint": false,)",
                 "\"" + std::string(100000, 'f') + "\": 1, \"isHint\": false,"),
       "/" + std::string(40, 'f') + "... (100000 bytes): unknown field"},
      {"a peg of too many points",
       ValidWith(
           R"({"at": [-1, 0], "points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]]},)",
           RoundPeg(257)),
       "/pegs/0/points: has 257 points; at most 256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Nothing is read from disk here: the second argument only supplies the name that starts the
    // message.
    auto level = ParseLevel(c.text, "odd.json");
    ASSERT_FALSE(level);
    EXPECT_EQ(level.error().text(), "odd.json: " + c.expected);
  }
  // The same pieces once each load.
  ASSERT_TRUE(ParseLevel(ValidWith("250", "250"), "odd.json"));
  // 256 points still load while 257 are refused above, so the limit is inclusive.
  ASSERT_TRUE(ParseLevel(
      ValidWith(
          R"({"at": [-1, 0], "points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]]},)",
          RoundPeg(256)),
      "odd.json"));
}

}  // namespace
}  // namespace game
