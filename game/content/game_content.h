// Everything the game loads from content/: the hand controller's configuration, the hand
// skins, the level list with its templates. Loaded once per process and shared, like an
// editor's assets: a field written at run time (the configuration's failOnObstacle) keeps
// its value until the program ends and is never saved back.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/content/asset_folders.h"
#include "game/content/content_error.h"
#include "game/content/level_definition.h"
#include "game/controller/drag_hand_config_so.h"
#include "game/controller/hand_setter_so.h"
#include "game/level/level_data_so.h"
#include "game/props/character_sprite_database.h"

namespace game {

struct GameContent {
  std::filesystem::path root;
  DragHandConfigRef config;
  HandSetterRef hands;
  std::shared_ptr<LevelDataSo> levelList;
  // The files behind the list, in the same order (solutions for the level check).
  std::vector<std::shared_ptr<const LevelSpec>> levels;
  engine::AudioClipRef loadingSound;
  std::shared_ptr<AssetFolders> assets;
  CharacterSpriteDatabaseRef characters;  // characters.json; no game code reads it
};

using GameContentRef = std::shared_ptr<GameContent>;

// The content folder: $HANDLINE_CONTENT_DIR when set, else the source tree's content/.
std::filesystem::path DefaultContentRoot();

// Reads and checks every file; the first problem is the error. Defines the layers first.
Result<GameContentRef> LoadGameContent(const std::filesystem::path& root);

// The process-wide content: loaded on the first call, the same object afterwards.
Result<GameContentRef> SharedGameContent();

// content/levels/list.json: the level file names, in order.
Result<std::vector<std::string>> ParseLevelList(const std::string& text, const std::string& file);

}  // namespace game
