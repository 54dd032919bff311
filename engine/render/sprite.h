// Vector sprites: filled shapes in local units (1 unit = 1 world unit at scale 1) and closed
// outline paths that colliders are made from. Loaded from JSON files in content/sprites;
// engine/render/README.md describes the format.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class SpriteShapeKind { Polygon, Circle, RoundedRect };

struct SpriteStroke {
  Color color;
  float width = 0;  // local units
};

struct SpriteShape {
  SpriteShapeKind kind = SpriteShapeKind::Polygon;
  std::vector<Vector2> points;  // polygon vertices, closed implicitly
  Vector2 center;               // circle and rounded rect
  float radius = 0;             // circle radius, or the rect's corner radius
  Vector2 size;                 // rounded rect width and height
  Color fill;
  bool hasFill = true;
  std::optional<SpriteStroke> stroke;
};

class Sprite {
 public:
  Sprite(std::string name, std::vector<SpriteShape> shapes,
         std::vector<std::vector<Vector2>> outline, Vector2 boundsMin, Vector2 boundsMax);

  const std::string& name() const { return name_; }
  const std::vector<SpriteShape>& shapes() const { return shapes_; }
  // Closed collider paths in local units.
  const std::vector<std::vector<Vector2>>& outline() const { return outline_; }
  // Width and height of the shapes' bounds in world units at scale 1.
  Vector2 size() const { return boundsMax_ - boundsMin_; }
  Vector2 boundsMin() const { return boundsMin_; }
  Vector2 boundsMax() const { return boundsMax_; }

 private:
  std::string name_;
  std::vector<SpriteShape> shapes_;
  std::vector<std::vector<Vector2>> outline_;
  Vector2 boundsMin_, boundsMax_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Bounds on a sprite's lists, far above what any sprite needs (the shipped ones have at most
// 16 shapes of 22 points and one outline of 7): every point is drawn in every frame, and the
// checks of a path compare its points with each other. More is an error naming the list.
struct SpriteBounds {
  static constexpr size_t kShapes = 256;
  static constexpr size_t kShapePoints = 1024;  // a polygon's points
  static constexpr size_t kOutlinePaths = 64;
  static constexpr size_t kOutlinePoints = 1024;  // one path's; colliders take as many in all
};

struct SpriteLoadResult {
  SpriteRef sprite;
  std::string error;  // "file: JSON path: what is wrong" when sprite is null
  explicit operator bool() const { return sprite != nullptr; }
};

// Parses a sprite document; `fileName` names it in errors. The sprite's name is the "name"
// member, else the file's stem.
SpriteLoadResult ParseSprite(std::string_view json, const std::string& fileName);
SpriteLoadResult LoadSpriteFile(const std::filesystem::path& path);

// Sprites by name from one folder, each file read once per process and shared.
class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}
  // Loads "<directory>/<name>.json" on first use.
  SpriteLoadResult Get(std::string_view name);
  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
  std::vector<std::pair<std::string, SpriteRef>> loaded_;
};

}  // namespace engine
