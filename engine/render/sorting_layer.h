// Sorting layers: named bands drawn back to front, each ordered inside by sortingOrder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  // The layers in drawing order: "Background", "Default", "Foreground", "UI".
  static const std::vector<std::string>& names();
  // The position of a layer in the drawing order, or -1 for an unknown name.
  static int GetLayerValueFromName(std::string_view name);
  // Like GetLayerValueFromName, with unknown names drawn as "Default".
  static int DrawValue(std::string_view name);
};

}  // namespace engine
