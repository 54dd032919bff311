/*
 * Turns the obstacle path, water, light and character entries of a level file into spec structs,
 * with absent optional numbers and colours falling back to defaults. The list readers share one
 * pattern: loop until the list node fails, restrict the keys, read the fields, append a spec.
 * Problems are reported through the node and not returned, so a caller has to look there before
 * using the result.
 */
#include "game/content/level_props_parser.h"

#include <cmath>

#include "game/content/level_parser.h"
#include "game/props/container_water_particles.h"

namespace game {

namespace {

using Node = JsonReader::Node;

}  // namespace

// On failure the prop may already hold some points, but its position and speeds are set only once
// the whole path has been accepted.
void ReadObstaclePath(const Node& obstacle, PropSpec& prop) {
  Node path = obstacle.Optional("path");
  if (!path.present()) {
    // Without a path these speeds would never be read, so they are refused instead of being
    // dropped in silence.
    if (obstacle.Optional("moveSpeed").present() || obstacle.Optional("rotateSpeed").present())
      obstacle.Fail("\"moveSpeed\" and \"rotateSpeed\" need a \"path\"");
    return;
  }
  if (obstacle.Optional("at").present()) {
    obstacle.Optional("at").Fail(
        "an obstacle on a path starts at its first point: leave out \"at\"");
    return;
  }
  if (obstacle.Optional("spin").present()) {
    obstacle.Optional("spin").Fail(
        "an obstacle on a path is turned by its travel: leave out \"spin\"");
    return;
  }
  for (size_t i = 0, n = path.ArraySize(LevelBounds::kPathPoints, "points");
       i < n && !path.failed(); ++i)
    prop.path.push_back(path.At(i).Vec2());
  // Leaves before the count check, so a bad point is not reported again as too few points.
  if (path.failed()) return;
  if (prop.path.size() < 2) {
    path.Fail("needs at least 2 points");
    return;
  }
  // Since "at" was refused above, the start comes from the path: points (1, 2) and (4, 2) put the
  // obstacle at (1, 2).
  prop.position = prop.path.front();
  // The speed along the path has to be above zero, while a rotateSpeed of zero is accepted.
  prop.moveSpeed = obstacle.Optional("moveSpeed").Positive(prop.moveSpeed);
  prop.rotateSpeed = obstacle.Optional("rotateSpeed").NonNegative(prop.rotateSpeed);
}

void ReadWater(const Node& list, std::vector<WaterSpec>& out) {
  for (size_t i = 0, n = list.ArraySize(LevelBounds::kWater, "water entries");
       i < n && !list.failed(); ++i) {
    Node w = list.At(i);
    w.AllowOnly({"at", "width", "startHeight", "maxHeight", "fillSpeed", "waveCount", "waveSpeed",
                 "waveHeight", "waveLength", "color", "container"});
    WaterSpec spec;
    spec.position = w.Required("at").Vec2();
    spec.width = w.Required("width").Positive();
    spec.maxHeight = w.Required("maxHeight").Positive();
    spec.startHeight = w.Optional("startHeight").NonNegative(spec.startHeight);
    spec.fillSpeed = w.Optional("fillSpeed").NonNegative(spec.fillSpeed);
    // Kept as a node so that the range error lands on this field, and only when reading the
    // integer has not already failed.
    Node count = w.Optional("waveCount");
    spec.waveCount = count.Int(spec.waveCount);
    if (!count.failed() && (spec.waveCount < ContainerWaterParticles::kMinWaveCount ||
                            spec.waveCount > ContainerWaterParticles::kMaxWaveCount))
      count.Fail("expected a whole number from 1 to 6");
    spec.waveSpeed = w.Optional("waveSpeed").Float(spec.waveSpeed);
    spec.waveHeight = w.Optional("waveHeight").NonNegative(spec.waveHeight);
    spec.waveLength = w.Optional("waveLength").Float(spec.waveLength);
    spec.color = w.Optional("color").Color(spec.color);
    spec.container = w.Optional("container").Bool(spec.container);
    // Appended even if the count was refused, so the list's length says nothing about success.
    out.push_back(spec);
  }
}

void ReadLights(const Node& list, std::vector<LightSpec>& out) {
  for (size_t i = 0, n = list.ArraySize(LevelBounds::kLights, "lights"); i < n && !list.failed();
       ++i) {
    Node l = list.At(i);
    l.AllowOnly({"at", "radius", "color", "duration"});
    LightSpec spec;
    spec.position = l.Required("at").Vec2();
    spec.radius = l.Optional("radius").Positive(spec.radius);
    spec.color = l.Optional("color").Color(spec.color);
    spec.duration = l.Optional("duration").Float(spec.duration);
    out.push_back(spec);
  }
}

void ReadCharacters(const Node& list, std::vector<CharacterSpec>& out) {
  for (size_t i = 0, n = list.ArraySize(LevelBounds::kCharacters, "characters");
       i < n && !list.failed(); ++i) {
    Node c = list.At(i);
    c.AllowOnly({"at", "scale", "body", "leftEye", "rightEye", "mouth", "nose", "hair", "clothes"});
    CharacterSpec spec;
    spec.position = c.Required("at").Vec2();
    spec.scale = c.Optional("scale").Positive(1);
    // Only the position and the body are required. The part names are stored as text and not
    // looked up here.
    spec.body = c.Required("body").String();
    spec.leftEye = c.Optional("leftEye").String();
    spec.rightEye = c.Optional("rightEye").String();
    spec.mouth = c.Optional("mouth").String();
    spec.nose = c.Optional("nose").String();
    spec.hair = c.Optional("hair").String();
    spec.clothes = c.Optional("clothes").String();
    out.push_back(spec);
  }
}

}  // namespace game
