// The level's props inside its playing state: the path and follower of a moving obstacle,
// water in its container, fading lights and characters made of sprite parts.
#pragma once

#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "game/content/asset_folders.h"
#include "game/content/content_error.h"
#include "game/content/level_definition.h"

namespace game {

// Made once per template and shared by its copies.
struct LevelPropAssets {
  std::vector<engine::SpriteRef> containers;  // parallel to the level's water (null: none)
  // Per character: body, leftEye, rightEye, mouth, nose, hair, clothes (null: left out).
  std::vector<std::array<engine::SpriteRef, 7>> characters;
};

// Resolves the characters' named sprites now, so a missing one is an error at load time.
Result<LevelPropAssets> ResolveLevelPropAssets(const LevelSpec& level, AssetFolders& folders);

// A "Path" object with one "PathPoint" child per point and a faint track along it, and a
// HandPathFollower on `obstacle` that travels it. Nothing for an obstacle without a path.
void AttachObstaclePath(engine::GameObject& obstacle, const PropSpec& spec,
                        engine::Transform& playing);

// Water, lights and characters as children of `playing`.
void BuildLevelProps(const LevelSpec& level, const LevelPropAssets& assets,
                     engine::Transform& playing);

}  // namespace game
