// Broken level lists, hand-controller configurations, skin lists and character catalogues: one
// error each, naming the file and the place.
#include <gtest/gtest.h>

#include <string>

#include "game/content/asset_folders.h"
#include "game/content/character_database_loader.h"
#include "game/content/config_loader.h"
#include "game/content/game_content.h"
#include "game/content/json_reader.h"
#include "game/content/layers.h"

namespace game {
namespace {

// The start of `file` also decides which parser reads it, see ErrorOf.
struct BrokenFile {
  const char* file;
  const char* expected;  // the message after "<file>: "
};
void PrintTo(const BrokenFile& c, std::ostream* os) {
  *os << c.file;
}

// The parsers are given this same path as the file's name, so it is also the start of the messages
// expected.
std::string DataFile(const std::string& name) {
  return std::string(HANDLINE_TEST_DATA_DIR) + "/content/" + name;
}

// Picks the parser by the name's prefix: "list", "config", "characters", and hand skins for all
// the rest. A new kind of file needs a branch before the last one. A file that parses gives
// "loaded", so one wrongly accepted fails with a readable difference.
std::string ErrorOf(const std::string& name) {
  // The layers are defined before any parsing, since a configuration refers to them by name.
  DefineGameLayers();
  AssetFolders assets(DefaultContentRoot());
  auto text = ReadTextFile(DataFile(name));
  // A test file that cannot be read gives its own error text, which then fails the comparison.
  if (!text) return text.error().text();
  const std::string file = DataFile(name);
  if (name.starts_with("list")) {
    auto r = ParseLevelList(text.value(), file);
    return r ? "loaded" : r.error().text();
  }
  if (name.starts_with("config")) {
    auto r = ParseDragHandConfig(text.value(), file, assets);
    return r ? "loaded" : r.error().text();
  }
  if (name.starts_with("characters")) {
    auto r = ParseCharacterSpriteDatabase(text.value(), file, assets);
    return r ? "loaded" : r.error().text();
  }
  auto r = ParseHandSkins(text.value(), file, assets);
  return r ? "loaded" : r.error().text();
}

class BrokenContentFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenContentFile, NamesFileAndPlace) {
  // Compares the whole message, so extra text after the expected part fails too.
  EXPECT_EQ(ErrorOf(GetParam().file), DataFile(GetParam().file) + ": " + GetParam().expected);
}

// Places are JSON pointers whose indexes start at 0, so "/levels/2" is the third entry. Text that
// is not JSON at all has no such place and gives line and column.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContentFile,
    ::testing::Values(
        BrokenFile{"list_twice.json", "/levels/2: \"level01.json\" is listed twice"},
        BrokenFile{"list_empty.json", "/levels: needs at least one level"},
        BrokenFile{"list_path.json", "/levels/0: expected a file name in the list's folder"},
        BrokenFile{"list_type.json", "/levels: expected an array"},
        BrokenFile{"config_layer.json", "/obstacleLayer/1: unknown layer \"Lava\""},
        BrokenFile{"config_type.json", "/maxDistance: expected a number"},
        BrokenFile{"config_negative.json", "/maxDistance: expected a number above 0"},
        BrokenFile{"config_burst.json",
                   "/hitParticlePrefab/burstCount: expected 1 to 500 particles"},
        BrokenFile{"hands_empty.json", "/HandsSprites: needs at least one hand skin"},
        BrokenFile{"hands_many.json", "/HandsSprites: has 65 hand skins; at most 64"},
        BrokenFile{"characters_many.json", "/mouths: has 65 sprites; at most 64"},
        BrokenFile{
            "hands_syntax.json",
            "line 3 column 15: syntax error while parsing array - unexpected string literal; "
            "expected ']'"}));

TEST(BrokenContentFile, MissingAssetsNameTheReference) {
  std::string sound = ErrorOf("config_sound.json");
  // rfind with position 0 can match only at the start, so this is a test for a prefix; what
  // follows the opening bracket is left unchecked.
  EXPECT_EQ(sound.rfind(DataFile("config_sound.json") + ": /hitSound: no sound \"boom\" (", 0), 0u)
      << sound;
  std::string sprite = ErrorOf("hands_missing.json");
  EXPECT_EQ(
      sprite.rfind(
          DataFile("hands_missing.json") + ": /HandsSprites/1: no sprite \"hand_of_glory\"", 0),
      0u)
      << sprite;
}

TEST(ShippedContent, LoadsOnceAndIsShared) {
  auto first = SharedGameContent();
  ASSERT_TRUE(first) << first.error().text();
  auto second = SharedGameContent();
  ASSERT_TRUE(second);
  // Compares the pointers and not the contents: the second call must hand out the same object.
  EXPECT_EQ(first.value().get(), second.value().get());
  const auto& content = *first.value();
  // Lower bounds, so adding levels or skins does not break the test.
  EXPECT_GE(content.levels.size(), 15u);
  EXPECT_EQ(content.levels.size(), content.levelList->levels.size());
  EXPECT_GE(content.hands->HandsSprites.size(), 6u);
  for (const auto& entry : content.levelList->levels) {
    EXPECT_TRUE(entry.level);
    EXPECT_TRUE(entry.gameplaySound && entry.failSound && entry.completeSound);
  }
  for (const auto& skin : content.hands->HandsSprites) EXPECT_FALSE(skin->outline().empty());
  // A layer value is a mask with one bit set: 1 shifted by 9 is 512, and the stick's bit 10 is
  // 1024, so the two do not overlap.
  EXPECT_EQ(content.config->obstacleLayer.value, 1u << 9);
  EXPECT_EQ(content.config->stickLayer.value, 1u << 10);
  EXPECT_TRUE(content.config->hitParticlePrefab);
}

}  // namespace
}  // namespace game
