/*
 * Loads the whole content folder into one GameContent: configuration, hand skins and characters,
 * then the level list, the loading sound and each level in list order. The first error ends the
 * load and is returned, so a caller gets complete content or none. SharedGameContent keeps one
 * such result for the whole process.
 */
#include "game/content/game_content.h"

#include <cstdlib>
#include <optional>
#include <set>

#include "engine/core/text.h"
#include "game/content/character_database_loader.h"
#include "game/content/config_loader.h"
#include "game/content/json_reader.h"
#include "game/content/layers.h"
#include "game/content/level_builder.h"
#include "game/content/level_parser.h"

namespace game {

// An environment variable that is set but empty counts as unset, and the path compiled in through
// the macro is used.
std::filesystem::path DefaultContentRoot() {
  if (const char* env = std::getenv("HANDLINE_CONTENT_DIR"); env && *env) return env;
  return HANDLINE_CONTENT_DIR;
}

Result<std::vector<std::string>> ParseLevelList(const std::string& text, const std::string& file) {
  auto parsed = ParseJsonText(text, file);
  if (!parsed) return parsed.error();
  JsonReader reader(parsed.value(), file);
  auto root = reader.root();
  if (!root.IsObject()) return ContentError{file, "/", "expected an object"};
  root.AllowOnly({"levels"});
  auto list = root.Required("levels");
  std::vector<std::string> names;
  std::set<std::string> seen;
  size_t n = list.ArraySize();
  if (!reader.failed() && n == 0) list.Fail("needs at least one level");
  for (size_t i = 0; i < n && !reader.failed(); ++i) {
    auto item = list.At(i);
    std::string name = item.String();
    if (reader.failed()) break;
    // Names are joined to the levels folder, so "level1.json" passes while "sub/a.json",
    // "../a.json" and ".a.json" are refused.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.starts_with("."))
      item.Fail("expected a file name in the list's folder");
    else if (!seen.insert(name).second)
      item.Fail("\"" + engine::Excerpt(name) + "\" is listed twice");
    // A name refused above is pushed as well, but the failure ends the loop and the check below
    // returns the error instead of the list.
    names.push_back(name);
  }
  if (reader.failed()) return reader.error();
  return names;
}

namespace {

// T appears only in the return type, so callers must name it. The path is passed on as the file
// name used in parse errors.
template <class T, class Parse>
Result<T> LoadWith(const std::filesystem::path& path, Parse parse) {
  auto text = ReadTextFile(path.string());
  if (!text) return text.error();
  return parse(text.value(), path.string());
}

}  // namespace

Result<GameContentRef> LoadGameContent(const std::filesystem::path& root) {
  // Must come before the configuration is parsed, because its layer masks are resolved by name and
  // an undefined layer is an error.
  DefineGameLayers();
  auto content = std::make_shared<GameContent>();
  content->root = root;
  content->assets = std::make_shared<AssetFolders>(root);
  AssetFolders& assets = *content->assets;

  auto config = LoadWith<DragHandConfigRef>(root / "config" / "drag_hand_config.json",
                                            [&](const std::string& t, const std::string& f) {
                                              return ParseDragHandConfig(t, f, assets);
                                            });
  if (!config) return config.error();
  content->config = config.value();

  auto hands = LoadWith<HandSetterRef>(
      root / "hands.json",
      [&](const std::string& t, const std::string& f) { return ParseHandSkins(t, f, assets); });
  if (!hands) return hands.error();
  content->hands = hands.value();

  auto characters = LoadWith<CharacterSpriteDatabaseRef>(
      root / "characters.json", [&](const std::string& t, const std::string& f) {
        return ParseCharacterSpriteDatabase(t, f, assets);
      });
  if (!characters) return characters.error();
  content->characters = characters.value();

  auto listPath = root / "levels" / "list.json";
  auto names = LoadWith<std::vector<std::string>>(listPath, ParseLevelList);
  if (!names) return names.error();

  // No content file names this sound, so the sounds folder stands in as the error's file. The clip
  // is required: without it the load fails.
  auto loading = assets.Clip("loading", (root / "sounds").string(), "");
  if (!loading) return loading.error();
  content->loadingSound = loading.value();

  content->levelList = std::make_shared<LevelDataSo>();
  LevelAssets shared{content->config, content->hands};
  for (const auto& name : names.value()) {
    auto spec = LoadLevelFile((root / "levels" / name).string());
    if (!spec) return spec.error();
    // The same immutable spec goes to the template builder and into content->levels.
    auto level = std::make_shared<const LevelSpec>(std::move(spec.value()));
    auto made = BuildLevelTemplate(level, shared, assets);
    if (!made) return made.error();
    LevelData entry;
    entry.level = made.value();
    entry.FinishrewardCoins = level->FinishrewardCoins;
    entry.isHint = level->isHint;
    // Pairs a name in the spec with the field of `entry` it fills. The members are references, so
    // the loop must finish before `entry` is moved into the list.
    struct Sound {
      const std::string& name;
      const char* key;
      std::shared_ptr<const engine::AudioClip>& out;
    };
    for (Sound s : {Sound{level->gameplaySound, "/sounds/gameplay", entry.gameplaySound},
                    Sound{level->failSound, "/sounds/fail", entry.failSound},
                    Sound{level->completeSound, "/sounds/complete", entry.completeSound}}) {
      auto clip = assets.Clip(s.name, level->file, s.key);
      if (!clip) return clip.error();
      s.out = clip.value();
    }
    // Both lists grow together, so index i means the same level in levelList->levels and in
    // levels.
    content->levelList->levels.push_back(std::move(entry));
    content->levels.push_back(level);
  }
  return content;
}

Result<GameContentRef> SharedGameContent() {
  // Filled on the first call and kept, errors included: after a failed load, later calls return
  // the same error without reading the files again.
  static std::optional<Result<GameContentRef>> shared;
  if (!shared) shared.emplace(LoadGameContent(DefaultContentRoot()));
  return *shared;
}

}  // namespace game
