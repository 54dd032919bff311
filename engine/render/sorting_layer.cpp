/*
 * Maps layer names to their index in one fixed list.
 */
#include "engine/render/sorting_layer.h"

namespace engine {

const std::vector<std::string>& SortingLayer::names() {
  static const std::vector<std::string> kNames{"Background", "Default", "Foreground", "UI"};
  return kNames;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  const auto& all = names();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayer::DrawValue(std::string_view name) {
  int value = GetLayerValueFromName(name);
  // The 1 is the index of "Default" in names(), so reordering that list means changing this number
  // too.
  return value < 0 ? 1 : value;
}

}  // namespace engine
