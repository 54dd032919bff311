// Materials: named keywords and colour/float properties, one instance per renderer, plus the
// per-renderer property block whose values override the material's when drawing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// Named colour and float values, shared by materials and property blocks.
class MaterialProperties {
 public:
  void SetColor(std::string_view name, Color value);
  // The colour property, or clear (0, 0, 0, 0) when there is none of that name.
  Color GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // The float property, or 0 when there is none of that name.
  float GetFloat(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

 protected:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

class Material : public MaterialProperties {
 public:
  Material();  // has "_Color" = white

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& enabledKeywords() const { return keywords_; }

  // Shortcut for "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetMainColor(Color value) { SetColor("_Color", value); }

 private:
  std::set<std::string, std::less<>> keywords_;
};

class MaterialPropertyBlock : public MaterialProperties {
 public:
  void Clear();
  bool isEmpty() const { return colors_.empty() && floats_.empty(); }
};

}  // namespace engine
