// content/characters.json: the character sprite catalogue, six lists of sprite names.
#pragma once

#include <string>

#include "game/content/asset_folders.h"
#include "game/content/content_error.h"
#include "game/props/character_sprite_database.h"

namespace game {

// Every list is required (it may be empty); every name a sprite file.
Result<CharacterSpriteDatabaseRef> ParseCharacterSpriteDatabase(const std::string& text,
                                                                const std::string& file,
                                                                AssetFolders& assets);

}  // namespace game
