// Any bytes as a headless script: parsed and scheduled, or one error naming a line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/play/script.h"
#include "game/play/script_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto script = game::ParseScript(text, "fuzz.txt");
  if (!script) {
    if (script.error().where.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
  }
  // Scheduling must hold up too (long drags, frame numbers near the limit).
  if (script.value().commands.size() < 64) (void)game::ScriptPlayer::Make(script.value(), 1.0 / 60);
  return 0;
}
