/*
 * Builds a level's water tanks, lights, characters and obstacle routes. ResolveLevelPropAssets
 * runs first, once per level: it draws the glass containers and looks up the character sprites,
 * and it is the step that can fail. BuildLevelProps then runs for each copy and pairs those
 * results with the level's lists by index, so both must come from the same level.
 * AttachObstaclePath is called separately for each obstacle. The objects made here end up under
 * the playing state, and their motion is left to the components attached to them.
 */
#include "game/content/level_props_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/props/character_parts.h"
#include "game/props/container_water_particles.h"
#include "game/props/hand_path_follower.h"
#include "game/props/light_fade_2d.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteShape;
using engine::SpriteShapeKind;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

constexpr float kWaterColumnWidth = 0.1f;  // world units between the top edge's vertices
constexpr float kGlassWall = 0.12f;
constexpr float kGlassHeadroom = 0.35f;  // glass above the highest water

GameObject& Child(const std::string& name, Transform& parent, Vector2 at) {
  auto& go = engine::NewGameObject(name, &parent);
  go.transform().SetLocalPosition({at.x, at.y, 0});
  return go;
}

SpriteShape Rect(Vector2 center, Vector2 size, Color fill) {
  SpriteShape s;
  s.kind = SpriteShapeKind::RoundedRect;
  s.center = center;
  s.size = size;
  s.radius = std::min(size.x, size.y) / 2;
  s.fill = fill;
  return s;
}

// An open glass tank around water `width` wide that rises to `height`; origin at the
// middle of the water's floor.
engine::SpriteRef ContainerSprite(float width, float height) {
  // `w` runs from the middle of the tank to the centre line of a side wall. For water 2 wide it is
  // 1 + 0.06 = 1.06, which puts the wall's inner face at 1, right at the water's edge. Water
  // rising to 1 gives a top of 1.35.
  const float w = width / 2 + kGlassWall / 2, top = height + kGlassHeadroom;
  const Color glass(0.85f, 0.93f, 1.0f, 0.85f);
  std::vector<SpriteShape> shapes;
  SpriteShape pane = Rect({0, top / 2}, {width, top}, Color(0.9f, 0.95f, 1.0f, 0.25f));
  pane.radius = 0;
  shapes.push_back(pane);
  // Shifted down by half a wall so that the side reaches from -0.12, the underside of the floor,
  // up to `top`.
  shapes.push_back(Rect({-w, top / 2 - kGlassWall / 2}, {kGlassWall, top + kGlassWall}, glass));
  shapes.push_back(Rect({w, top / 2 - kGlassWall / 2}, {kGlassWall, top + kGlassWall}, glass));
  // The floor lies from -0.12 to 0, so its upper face is where the water begins, and it spans both
  // walls to their outer faces.
  shapes.push_back(Rect({0, -kGlassWall / 2}, {2 * w + kGlassWall, kGlassWall}, glass));
  // The bounds follow the outer faces of the glass: for water 2 wide, x runs from -1.12 to 1.12.
  Vector2 lo{-w - kGlassWall / 2, -kGlassWall}, hi{w + kGlassWall / 2, top};
  std::vector<Vector2> outline{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  return std::make_shared<engine::Sprite>("container", std::move(shapes),
                                          std::vector<std::vector<Vector2>>{outline}, lo, hi);
}

// One unit tall from local y 0 (the floor) to 1 (the top edge, which waves), `width` world
// units wide in columns, lighter toward the surface.
void FillWaterMesh(engine::MeshRenderer& mesh, const WaterSpec& w) {
  // Rounded up so that no column is wider than the constant, with at least two: a width of 0.25
  // gives 3 columns.
  const int columns = std::max(2, static_cast<int>(std::ceil(w.width / kWaterColumnWidth)));
  const Color deep(w.color.r * 0.55f, w.color.g * 0.55f, w.color.b * 0.7f, w.color.a);
  // Each channel moves a fifth of the way to white, so 0.5 becomes 0.6; alpha is kept.
  const Color surface(w.color.r + (1 - w.color.r) * 0.2f, w.color.g + (1 - w.color.g) * 0.2f,
                      w.color.b + (1 - w.color.b) * 0.2f, w.color.a);
  // Runs to `columns` inclusive, since n columns have n + 1 edges. Each edge adds its floor vertex
  // first and its top vertex second, so floor vertices have even indices and top ones odd. The
  // triangles below depend on that order.
  for (int i = 0; i <= columns; ++i) {
    float x = -w.width / 2 + w.width * static_cast<float>(i) / static_cast<float>(columns);
    mesh.vertices.push_back({x, 0, 0});
    mesh.vertices.push_back({x, 1, 0});
    mesh.colors.push_back(deep);
    mesh.colors.push_back(surface);
  }
  for (int i = 0; i < columns; ++i) {
    // Splits a column into two triangles. Column 1 has floor vertices 2 and 4 and top vertices 3
    // and 5, giving 2, 4, 5 and 2, 5, 3.
    int b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    mesh.triangles.insert(mesh.triangles.end(), {b0, b1, t1, b0, t1, t0});
  }
}

void BuildWater(const WaterSpec& w, const engine::SpriteRef& container, Transform& playing,
                int index) {
  auto& go = Child("Water" + std::to_string(index), playing, w.position);
  // The mesh is one unit tall, so the y scale is the water's height in world units: 0.2 puts the
  // surface at 0.2.
  go.transform().SetLocalScale({1, w.startHeight, 1});
  auto& mesh = go.AddComponent<engine::MeshRenderer>();
  mesh.sortingLayerName = "Default";
  mesh.sortingOrder = 2;
  FillWaterMesh(mesh, w);
  auto& water = go.AddComponent<ContainerWaterParticles>();
  water.fillSpeed = w.fillSpeed;
  water.maxHeight = w.maxHeight;
  water.waveCount = w.waveCount;
  water.waveSpeed = w.waveSpeed;
  water.waveHeight = w.waveHeight;
  water.waveLength = w.waveLength;
  if (container) {
    // A sibling of the water and not its child, because the water's y scale would squash the
    // glass.
    auto& glass = Child("Container" + std::to_string(index), playing, w.position);
    auto& sr = glass.AddComponent<engine::SpriteRenderer>();
    sr.sprite = container;
    sr.sortingLayerName = "Default";
    sr.sortingOrder = 1;  // behind the water: the glass pane must not wash it out
  }
}

void BuildLight(const LightSpec& l, Transform& playing, int index) {
  auto& go = Child("Light" + std::to_string(index), playing, l.position);
  auto& light = go.AddComponent<engine::Light2D>();
  light.radius = l.radius;
  light.color = l.color;
  light.intensity = 0;  // dark until the fade starts on the first frame
  light.sortingLayerName = "Default";
  light.sortingOrder = 10;
  go.AddComponent<LightFade2D>().duration = l.duration;
}

// Parts without a sprite are skipped. The scale is set on the root, so it applies to every part.
void BuildCharacter(const CharacterSpec& c, const std::array<engine::SpriteRef, 7>& sprites,
                    Transform& playing, int index) {
  auto& root = Child("Character" + std::to_string(index), playing, c.position);
  root.transform().SetLocalScale({c.scale, c.scale, 1});
  static constexpr const char* kNames[7] = {"Body", "LeftEye", "RightEye", "Mouth",
                                            "Nose", "Hair",    "Clothes"};
  // Clothes under the face's features, hair over them.
  static constexpr int kOrder[7] = {60, 63, 63, 63, 64, 65, 61};
  // Indexed like kNames: 0 is the body, 6 the clothes. Entries for skipped parts stay null, and
  // the holder below receives those nulls.
  engine::SpriteRenderer* parts[7] = {};
  for (size_t i = 0; i < 7; ++i) {
    if (!sprites[i]) continue;
    // The body is drawn on the root itself; the other parts are children at its origin, so their
    // sprites must carry their own offsets. Without a body the root still exists and holds the
    // parts.
    auto& go = i == 0 ? root : Child(kNames[i], root.transform(), {});
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.sprite = sprites[i];
    sr.sortingLayerName = "Background";
    sr.sortingOrder = kOrder[i];
    parts[i] = &sr;
  }
  auto& holder = root.AddComponent<CharacterParts>();
  holder.leftEye = parts[1];
  holder.rightEye = parts[2];
  holder.mouth = parts[3];
  holder.nose = parts[4];
  holder.hair = parts[5];
  holder.clothes = parts[6];
}

}  // namespace

// Stops at the first sprite that cannot be found and returns that error.
Result<LevelPropAssets> ResolveLevelPropAssets(const LevelSpec& level, AssetFolders& folders) {
  LevelPropAssets assets;
  // Adds an entry for each water, null where no glass is wanted, so that indices keep matching the
  // level's list.
  for (const auto& w : level.water)
    assets.containers.push_back(w.container ? ContainerSprite(w.width, w.maxHeight) : nullptr);
  static constexpr const char* kFields[7] = {"body", "leftEye", "rightEye", "mouth",
                                             "nose", "hair",    "clothes"};
  for (size_t i = 0; i < level.characters.size(); ++i) {
    const CharacterSpec& c = level.characters[i];
    // Must list the parts in the order of kFields, so that an error names the right field, such as
    // "/characters/0/hair", and in the order BuildCharacter expects.
    const std::string* names[7] = {&c.body, &c.leftEye, &c.rightEye, &c.mouth,
                                   &c.nose, &c.hair,    &c.clothes};
    std::array<engine::SpriteRef, 7> sprites;
    for (size_t j = 0; j < 7; ++j) {
      // An empty name leaves a null sprite, which BuildCharacter skips.
      if (names[j]->empty()) continue;
      auto sprite = folders.Sprite(*names[j], level.file,
                                   "/characters/" + std::to_string(i) + "/" + kFields[j]);
      if (!sprite) return sprite.error();
      sprites[j] = sprite.value();
    }
    assets.characters.push_back(sprites);
  }
  return assets;
}

void AttachObstaclePath(GameObject& obstacle, const PropSpec& spec, Transform& playing) {
  // A route needs two points to move between; with fewer, the obstacle gets no follower and no
  // line.
  if (spec.path.size() < 2) return;
  auto& path = Child(spec.name + "Path", playing, {});
  auto& follower = obstacle.AddComponent<HandPathFollower>();
  follower.moveSpeed = spec.moveSpeed;
  follower.rotateSpeed = spec.rotateSpeed;
  std::vector<Vector3> track;
  for (size_t i = 0; i < spec.path.size(); ++i) {
    auto& point = Child("PathPoint" + std::to_string(i), path.transform(), spec.path[i]);
    // The follower is given the transforms of these point objects, so they must stay in place as
    // long as it runs.
    follower.pathPoints.push_back(&point.transform());
    track.push_back({spec.path[i].x, spec.path[i].y, 0});
  }
  // The route drawn faintly under the obstacle, so a player can read where it goes.
  auto& line = path.AddComponent<engine::LineRenderer>();
  line.SetPositions(track);
  line.startWidth = line.endWidth = 0.1f;
  line.numCornerVertices = line.numCapVertices = 4;
  // Halfway from the obstacle's colour to white: a channel of 0.8 becomes 0.9.
  line.startColor = line.endColor = Color(spec.color.r * 0.5f + 0.5f, spec.color.g * 0.5f + 0.5f,
                                          spec.color.b * 0.5f + 0.5f, 0.45f);
  line.sortingLayerName = "Default";
  line.sortingOrder = 4;
}

// `assets` must have been resolved from this same level, because entries are taken by index
// without a check.
void BuildLevelProps(const LevelSpec& level, const LevelPropAssets& assets, Transform& playing) {
  for (size_t i = 0; i < level.water.size(); ++i)
    BuildWater(level.water[i], assets.containers[i], playing, static_cast<int>(i));
  for (size_t i = 0; i < level.lights.size(); ++i)
    BuildLight(level.lights[i], playing, static_cast<int>(i));
  for (size_t i = 0; i < level.characters.size(); ++i)
    BuildCharacter(level.characters[i], assets.characters[i], playing, static_cast<int>(i));
}

}  // namespace game
