// content/characters.json: the character sprite catalogue, six lists of sprite names.
#pragma once

#include <cstddef>
#include <string>

#include "game/content/asset_folders.h"
#include "game/content/content_error.h"
#include "game/props/character_sprite_database.h"

namespace game {

// Far above the few of each that are shipped: a list of thousands only costs loading time.
constexpr size_t kMaxCharacterParts = 64;

// Every list is required (it may be empty, and holds at most kMaxCharacterParts); every name
// a sprite file.
Result<CharacterSpriteDatabaseRef> ParseCharacterSpriteDatabase(const std::string& text,
                                                                const std::string& file,
                                                                AssetFolders& assets);

}  // namespace game
