/*
 * Reads the six name lists into one shared database, loading each sprite through AssetFolders on
 * the way. Failures are recorded in the reader, which stops the loops, and the check at the end
 * returns the error in place of a partly filled database.
 */
#include "game/content/character_database_loader.h"

#include <memory>
#include <vector>

#include "game/content/json_reader.h"

namespace game {

Result<CharacterSpriteDatabaseRef> ParseCharacterSpriteDatabase(const std::string& text,
                                                                const std::string& file,
                                                                AssetFolders& assets) {
  auto parsed = ParseJsonText(text, file);
  if (!parsed) return parsed.error();
  JsonReader reader(parsed.value(), file);
  JsonReader::Node root = reader.root();
  if (!root.IsObject()) return ContentError{file, "/", "expected an object"};
  root.AllowOnly({"leftEyes", "rightEyes", "mouths", "noses", "hairs", "clothes"});
  auto db = std::make_shared<CharacterSpriteDatabase>();
  // `out` refers to a vector inside *db, so the by-value copy of List in the loop still appends to
  // the database itself.
  struct List {
    const char* key;
    std::vector<engine::SpriteRef>& out;
  };
  for (List l : {List{"leftEyes", db->leftEyes}, List{"rightEyes", db->rightEyes},
                 List{"mouths", db->mouths}, List{"noses", db->noses}, List{"hairs", db->hairs},
                 List{"clothes", db->clothes}}) {
    JsonReader::Node list = root.Required(l.key);
    for (size_t i = 0, n = list.ArraySize(kMaxCharacterParts, "sprites"); i < n && !reader.failed();
         ++i) {
      JsonReader::Node item = list.At(i);
      std::string name = item.String();
      // Tested before the lookup, so that an item that is not a usable string is not also looked
      // up as a sprite name.
      if (reader.failed()) break;
      auto sprite = assets.Sprite(name, file, item.pointer());
      if (!sprite) {
        reader.Fail(item.pointer(), sprite.error().message);
        break;
      }
      l.out.push_back(sprite.value());
    }
  }
  if (reader.failed()) return reader.error();
  return CharacterSpriteDatabaseRef(db);
}

}  // namespace game
