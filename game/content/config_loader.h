// The hand controller's configuration asset and the hand-skin list, read from their files.
#pragma once

#include <cstddef>
#include <string>

#include "game/content/asset_folders.h"
#include "game/content/content_error.h"
#include "game/controller/drag_hand_config_so.h"
#include "game/controller/hand_setter_so.h"

namespace game {

// content/config/drag_hand_config.json. Layers must be defined first (DefineGameLayers).
Result<DragHandConfigRef> ParseDragHandConfig(const std::string& text, const std::string& file,
                                              AssetFolders& assets);
// Far above the shop's few skins: a list of thousands only costs loading time and buttons.
constexpr size_t kMaxHandSkins = 64;

// content/hands.json: one to kMaxHandSkins skins; every name a sprite with an outline.
Result<HandSetterRef> ParseHandSkins(const std::string& text, const std::string& file,
                                     AssetFolders& assets);

}  // namespace game
