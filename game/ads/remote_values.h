// Named value records that the first ad manager keeps in its editor lists. Nothing in the
// game fills `value` from a remote source; it holds what the scene stores.
#pragma once

#include <string>

namespace game {

struct FloatValues {
  std::string Name;
  float value = 0;
  float defaultValue = 0;
};

struct StringValues {
  std::string Name;
  std::string value;
  std::string defaultValue;
};

struct BoleanValues {
  std::string Name;
  bool value = false;
  bool defaultValue = false;
};

}  // namespace game
