// Any bytes as hands.json: the hand skins, found among the shipped sprites, or one error
// naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/content/asset_folders.h"
#include "game/content/config_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static game::AssetFolders assets(HANDLINE_CONTENT_DIR);
  std::string text(reinterpret_cast<const char*>(data), size);
  auto skins = game::ParseHandSkins(text, "hands.json", assets);
  if (!skins) {
    if (skins.error().file != "hands.json" || skins.error().message.empty()) __builtin_trap();
    return 0;
  }
  if (skins.value()->HandsSprites.empty()) __builtin_trap();
  return 0;
}
