// Sprites and sound clips by name from the content folder, each file read once per library
// and shared by everything that names it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "game/content/content_error.h"

namespace game {

class AssetFolders {
 public:
  explicit AssetFolders(std::filesystem::path contentRoot);

  const std::filesystem::path& root() const { return root_; }
  // "<root>/sprites/<name>.json"; `file` and `where` name the reference in errors.
  Result<engine::SpriteRef> Sprite(const std::string& name, const std::string& file,
                                   const std::string& where);
  // "<root>/sounds/<name>.wav".
  Result<engine::AudioClipRef> Clip(const std::string& name, const std::string& file,
                                    const std::string& where);

 private:
  std::filesystem::path root_;
  engine::SpriteLibrary sprites_;
  std::map<std::string, engine::AudioClipRef> clips_;
};

}  // namespace game
