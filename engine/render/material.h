// Materials: named keywords and colour/float properties, one instance per renderer, plus the
// per-renderer property block whose values override the material's when drawing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  Material();  // has "_Color" = white

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& enabledKeywords() const { return keywords_; }

  void SetColor(std::string_view name, Color value);
  // The colour property, or clear (0, 0, 0, 0) when the material has none of that name.
  Color GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // The float property, or 0 when the material has none of that name.
  float GetFloat(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  // Shortcut for "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetMainColor(Color value) { SetColor("_Color", value); }

 private:
  std::set<std::string, std::less<>> keywords_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;  // clear when unset
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when unset
  bool HasProperty(std::string_view name) const;
  void Clear();
  bool isEmpty() const { return colors_.empty() && floats_.empty(); }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
