// Any bytes as consent.json: a stored answer, or none and the reason; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/consent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  auto answer = engine::consent::ReadStoredAnswer(text, "consent.json", problem);
  if ((answer == engine::consent::StoredAnswer::None) == problem.empty()) __builtin_trap();
  return 0;
}
