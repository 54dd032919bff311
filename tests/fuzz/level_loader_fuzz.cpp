// Any bytes as a level file: the loader returns a level or one error, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/content/layers.h"
#include "game/content/level_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool layers = (game::DefineGameLayers(), true);
  (void)layers;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto level = game::ParseLevel(text, "fuzz.json");
  if (!level && level.error().message.empty()) __builtin_trap();
  return 0;
}
