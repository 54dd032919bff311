/*
 * Holds one process-wide table of 32 layer names and turns names into indices and bit masks. Each
 * access to the table takes its mutex for that one lookup or change, so building a mask locks once
 * per name.
 */
#include "engine/core/layers.h"

#include <array>
#include <mutex>

namespace engine {

namespace {
struct LayerTable {
  std::mutex mutex;
  std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast",
                                    "",        "Water",         "UI"};
};
LayerTable& table() {
  static LayerTable t;
  return t;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  // Unnamed layers hold "", so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (t.names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  auto& t = table();
  std::lock_guard lock(t.mutex);
  return t.names[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // With the starting names, {"Water", "UI"} sets bits 4 and 5, giving 48.
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask.value |= 1u << l;
  return mask;
}

bool LayerMask::DefineLayer(int layer, std::string name) {
  if (layer < 0 || layer > 31 || name.empty()) return false;
  auto& t = table();
  std::lock_guard lock(t.mutex);
  // Skipping `layer` itself lets it be given its present name again.
  for (int i = 0; i < 32; ++i)
    if (i != layer && t.names[static_cast<size_t>(i)] == name) return false;
  t.names[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace engine
