// Any bytes as settings.json: integer settings, or what makes the file corrupt; never both,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::ParseSettingsText(text, "settings.json");
  if (!parsed.problem.empty() && !parsed.values.empty()) __builtin_trap();
  return 0;
}
