/*
 * Finds sprites and sounds by name under the content root and turns each failure into a
 * ContentError carrying the caller's file and place. Both lookups test for the file first, so a
 * missing file is reported differently from one that fails to load.
 */
#include "game/content/asset_folders.h"

#include "engine/core/text.h"

namespace game {

// root_ is declared before sprites_ and so is initialised first; sprites_ must read root_, since
// the parameter has been moved from.
AssetFolders::AssetFolders(std::filesystem::path contentRoot)
    : root_(std::move(contentRoot)), sprites_(root_ / "sprites") {}

Result<engine::SpriteRef> AssetFolders::Sprite(const std::string& name, const std::string& file,
                                               const std::string& where) {
  auto path = root_ / "sprites" / (name + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return ContentError{file, where,
                        "no sprite \"" + engine::Excerpt(name) + "\" (" + path.string() + ")"};
  auto loaded = sprites_.Get(name);
  if (!loaded)
    return ContentError{file, where, "sprite \"" + engine::Excerpt(name) + "\": " + loaded.error};
  return loaded.sprite;
}

Result<engine::AudioClipRef> AssetFolders::Clip(const std::string& name, const std::string& file,
                                                const std::string& where) {
  // Only successful loads are stored, so a name that failed is tried again on the next call.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto path = root_ / "sounds" / (name + ".wav");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return ContentError{file, where,
                        "no sound \"" + engine::Excerpt(name) + "\" (" + path.string() + ")"};
  auto loaded = engine::LoadAudioClip(path);
  if (!loaded)
    return ContentError{file, where, "sound \"" + engine::Excerpt(name) + "\": " + loaded.error};
  clips_[name] = loaded.clip;
  return loaded.clip;
}

}  // namespace game
