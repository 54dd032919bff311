// Any bytes as a headless script: parsed and scheduled, or one error naming a line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/play/script.h"
#include "game/play/script_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto script = game::ParseScript(text, "fuzz.txt");
  if (!script) {
    if (script.error().where.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
  }
  // Scheduling is checked from the commands' frame ranges, so any script can be scheduled;
  // the first frames are handed out too (long drags, frame numbers near the limit).
  auto schedule = game::ScriptSchedule::Make(script.value(), 1.0 / 60);
  if (!schedule) return 0;
  int previous = 0;
  for (int frame = 1; frame <= std::min(schedule->lastFrame(), 600); ++frame)
    for (const auto& e : schedule->Due(frame)) {
      if (e.frame < previous || e.frame > frame) __builtin_trap();  // out of order or early
      previous = e.frame;
    }
  return 0;
}
