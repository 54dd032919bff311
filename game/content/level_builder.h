// Turns a checked LevelSpec into a level template:
//   child 0 "Playing" (its child 0 the hint route), child 1 "Won", child 2 "Failed",
//   and exactly one DragHand2D (on "Hand" inside the playing state).
#pragma once

#include <memory>

#include "engine/core/template.h"
#include "game/content/asset_folders.h"
#include "game/content/content_error.h"
#include "game/content/level_definition.h"
#include "game/controller/drag_hand_config_so.h"
#include "game/controller/hand_setter_so.h"

namespace game {

struct LevelAssets {
  DragHandConfigRef config;  // shared by every level
  HandSetterRef hands;
};

// Resolves the level's named sprites (decor) now, so a missing one is an error at load time.
Result<engine::TemplateRef> BuildLevelTemplate(std::shared_ptr<const LevelSpec> level,
                                               const LevelAssets& assets, AssetFolders& folders);

}  // namespace game
