// Broken level files each get one error that names the file and the place.
#include <gtest/gtest.h>

#include <string>

#include "game/content/layers.h"
#include "game/content/level_parser.h"

namespace game {
namespace {

std::string DataFile(const std::string& name) {
  return std::string(HANDLINE_TEST_DATA_DIR) + "/levels/" + name;
}

TEST(LevelFile, ValidFileReadsEveryPart) {
  DefineGameLayers();
  auto level = LoadLevelFile(DataFile("valid.json"));
  ASSERT_TRUE(level) << level.error().text();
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
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.file;
}

class BrokenLevelFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelFile, NamesFileAndPlace) {
  DefineGameLayers();
  const auto& c = GetParam();
  auto level = LoadLevelFile(DataFile(c.file));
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

}  // namespace
}  // namespace game
