// Any bytes as a sprite file: a sprite with an outline, or one error naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = engine::ParseSprite(text, "fuzz.json");
  if (!result) {
    if (result.error.rfind("fuzz.json: ", 0) != 0) __builtin_trap();
    return 0;
  }
  if (!result.sprite || result.sprite->outline().empty()) __builtin_trap();
  return 0;
}
