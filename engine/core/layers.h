// Layer names and masks. Layers 0-31; names are registered once per process, like an
// editor's layer table.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t v) : value(v) {}
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }
  constexpr bool operator==(const LayerMask&) const = default;

  static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
  // The layer with this name, or -1 when none has it.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" when it has none.
  static std::string LayerToName(int layer);
  // A mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (0-31). Returns false (and changes nothing) for a bad index or a name
  // already given to another layer.
  static bool DefineLayer(int layer, std::string name);
};

}  // namespace engine
