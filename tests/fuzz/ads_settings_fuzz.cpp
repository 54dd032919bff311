// Any bytes as ads.json: the test ad network's settings, or one error naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/ads_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = engine::ads::ParseAdsSettings(text, "ads.json");
  if (!result.ok() && result.error.rfind("ads.json: ", 0) != 0) __builtin_trap();
  return 0;
}
