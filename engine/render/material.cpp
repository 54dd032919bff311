/*
 * Keeps named values and keywords in ordered containers whose std::less<> comparison lets a
 * string_view be looked up without building a std::string. Put and Read hold the shared lookup,
 * and the typed setters and getters choose the map.
 */
#include "engine/render/material.h"

namespace engine {

namespace {
template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
  // A std::string key is built only for a new name; an existing entry is overwritten in place.
  auto it = map.find(name);
  if (it != map.end())
    it->second = value;
  else
    map.emplace(std::string(name), value);
}
template <class Map, class V>
V Read(const Map& map, std::string_view name, V fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

Material::Material() {
  // Without this entry, color() on a fresh material would return clear instead of white.
  colors_.emplace("_Color", Color::white());
}

void Material::EnableKeyword(std::string_view keyword) {
  keywords_.emplace(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keywords_.find(keyword) != keywords_.end();
}

void MaterialProperties::SetColor(std::string_view name, Color value) {
  Put(colors_, name, value);
}
Color MaterialProperties::GetColor(std::string_view name) const {
  return Read(colors_, name, Color::clear());
}
void MaterialProperties::SetFloat(std::string_view name, float value) {
  Put(floats_, name, value);
}
float MaterialProperties::GetFloat(std::string_view name) const {
  return Read(floats_, name, 0.0f);
}
bool MaterialProperties::HasProperty(std::string_view name) const {
  return colors_.find(name) != colors_.end() || floats_.find(name) != floats_.end();
}

void MaterialPropertyBlock::Clear() {
  colors_.clear();
  floats_.clear();
}

}  // namespace engine
