/*
 * Turns the JSON text of a level into a LevelSpec and checks it on the way. Most problems are not
 * returned where they are found: they are recorded in the reader, the list loops stop once it has
 * failed, and ParseLevel looks at it once more at the end. The caller therefore gets either a
 * complete level or an error, never a half-filled one. ReadProp, ReadShape and ReadLayer serve the
 * pegs, obstacles and target alike, differing by the defaults passed in.
 */
#include "game/content/level_parser.h"

#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/text.h"
#include "game/content/json_reader.h"
#include "game/content/layers.h"
#include "game/content/level_props_parser.h"
#include "game/content/shape_checks.h"

namespace game {

namespace {

using Node = JsonReader::Node;

// Seconds; the earliest time at which a solution may press. The error text in ParseLevel spells
// the number out, so change both together.
constexpr double kFirstSolutionTime = 0.1;

// A missing node means the fallback name. On failure the result is 0, which only keeps the field
// valid, since the recorded error rejects the level anyway.
int ReadLayer(const Node& node, const char* fallback) {
  std::string name = node.present() ? node.String() : std::string(fallback);
  if (node.failed()) return 0;
  int layer = engine::LayerMask::NameToLayer(name);
  if (layer < 0) node.Fail("unknown layer \"" + engine::Excerpt(name) + "\"");
  return layer < 0 ? 0 : layer;
}

// Exactly one of "points", "circle", "box".
ShapeSpec ReadShape(const Node& object, bool allowShapes) {
  ShapeSpec shape;
  Node points = object.Optional("points"), circle = object.Optional("circle"),
       box = object.Optional("box");
  // Each flag counts as 0 or 1, so an object with both "points" and "box" gives 2 and one with no
  // shape gives 0; the two cases get different messages.
  int count = points.present() + circle.present() + box.present();
  if (count != 1) {
    object.Fail(count == 0
                    ? "needs a shape: \"points\", \"circle\" or \"box\""
                    : "has more than one shape: give one of \"points\", \"circle\", \"box\"");
    return shape;
  }
  if (!allowShapes && !points.present()) {
    object.Fail("must be a polygon (\"points\")");
    return shape;
  }
  if (points.present()) {
    shape.kind = ShapeSpec::Kind::Polygon;
    size_t n = points.ArraySize();
    // Stops at the first bad point. The polygon check that follows runs only on a fully read list,
    // so it never judges a partial outline.
    for (size_t i = 0; i < n && !points.failed(); ++i) shape.points.push_back(points.At(i).Vec2());
    if (!points.failed())
      if (auto problem = PolygonProblem(shape.points)) points.Fail(*problem);
  } else if (circle.present()) {
    shape.kind = ShapeSpec::Kind::Circle;
    shape.radius = circle.Positive();
  } else {
    shape.kind = ShapeSpec::Kind::Box;
    shape.size = box.Vec2();
    // Both sides must be positive: a size of [2, 0] is refused.
    if (!box.failed() && !(shape.size.x > 0 && shape.size.y > 0))
      box.Fail("needs a width and a height above 0");
  }
  return shape;
}

// `obstacle` widens the set of accepted keys, so a "spin" or "path" on a peg or on the target is
// an error instead of being silently ignored.
PropSpec ReadProp(const Node& node, const char* defaultLayer, const std::string& defaultName,
                  engine::Color defaultColor, bool obstacle) {
  PropSpec prop;
  if (obstacle)
    node.AllowOnly({"name", "at", "rotation", "points", "circle", "box", "layer", "color", "spin",
                    "path", "moveSpeed", "rotateSpeed"});
  else
    node.AllowOnly({"name", "at", "rotation", "points", "circle", "box", "layer", "color"});
  prop.name = node.Optional("name").String(defaultName);
  // An obstacle with a path may leave out "at". Its position is then still the default when
  // ReadObstaclePath receives the prop below.
  if (!(obstacle && node.Optional("path").present())) prop.position = node.Required("at").Vec2();
  prop.rotation = node.Optional("rotation").Float(0);
  prop.shape = ReadShape(node, true);
  prop.layer = ReadLayer(node.Optional("layer"), defaultLayer);
  prop.color = node.Optional("color").Color(defaultColor);
  if (obstacle) prop.spin = node.Optional("spin").Float(0);
  if (obstacle) ReadObstaclePath(node, prop);
  return prop;
}

}  // namespace

// Returns early only for text that is not valid JSON or a root that is not an object. Later
// problems go through the reader.
Result<LevelSpec> ParseLevel(const std::string& text, const std::string& file) {
  auto parsed = ParseJsonText(text, file);
  if (!parsed) return parsed.error();
  JsonReader reader(parsed.value(), file);
  Node root = reader.root();
  if (!root.IsObject()) return ContentError{file, "/", "expected an object"};
  // Any key not listed is an error, which catches misspelt names. A new field has to be added here
  // as well as read below.
  root.AllowOnly({"title",          "FinishrewardCoins",
                  "isHint",         "CompleteImediatelyOnStick",
                  "sounds",         "armStart",
                  "handPivot",      "handScale",
                  "endPoint",       "shield",
                  "turnPointLayer", "pegs",
                  "obstacles",      "target",
                  "hint",           "decor",
                  "solution",       "water",
                  "lights",         "characters"});

  LevelSpec level;
  level.file = file;
  level.title = root.Required("title").String();
  level.FinishrewardCoins = root.Required("FinishrewardCoins").Int();
  // The range is tested only if nothing has failed so far, so a value that could not be read is
  // not also reported as negative.
  if (!root.failed() && level.FinishrewardCoins < 0)
    root.Required("FinishrewardCoins").Fail("expected 0 or more coins");
  level.isHint = root.Optional("isHint").Bool(false);
  level.CompleteImediatelyOnStick = root.Optional("CompleteImediatelyOnStick").Bool(false);

  Node sounds = root.Required("sounds");
  sounds.AllowOnly({"gameplay", "fail", "complete"});
  level.gameplaySound = sounds.Required("gameplay").String();
  level.failSound = sounds.Required("fail").String();
  level.completeSound = sounds.Required("complete").String();

  level.armStart = root.Required("armStart").Vec2();
  level.handPivot = root.Required("handPivot").Vec2();
  // Must stay above 0, because the level builder divides by it to size the shield.
  level.handScale = root.Optional("handScale").Positive(1);
  level.endPoint = root.Required("endPoint").Vec2();
  if (Node shield = root.Optional("shield"); shield.present()) {
    shield.AllowOnly({"radius", "color"});
    // The current value is passed as the default, so a shield that gives only a colour keeps the
    // radius of 0.9 from LevelSpec.
    level.shieldRadius = shield.Optional("radius").Positive(level.shieldRadius);
    level.shieldColor = shield.Optional("color").Color(level.shieldColor);
  }
  // This is the layer the arm wraps around. Pegs name their own layer separately, so changing this
  // one does not move them.
  level.turnPointLayer = ReadLayer(root.Optional("turnPointLayer"), kTurnPointLayer);

  Node pegs = root.Required("pegs");
  // The limit goes to ArraySize along with the name to use in the message. Unnamed pegs are
  // numbered from 0: "Peg0", "Peg1" and so on.
  for (size_t i = 0, n = pegs.ArraySize(LevelBounds::kPegs, "pegs"); i < n && !root.failed(); ++i)
    level.pegs.push_back(ReadProp(pegs.At(i), kTurnPointLayer, "Peg" + std::to_string(i),
                                  engine::Color(0.55f, 0.42f, 0.32f), false));
  if (Node obstacles = root.Optional("obstacles"); obstacles.present())
    for (size_t i = 0, n = obstacles.ArraySize(LevelBounds::kObstacles, "obstacles");
         i < n && !root.failed(); ++i)
      level.obstacles.push_back(ReadProp(obstacles.At(i), kObstacleLayer,
                                         "Obstacle" + std::to_string(i),
                                         engine::Color(0.85f, 0.2f, 0.2f), true));

  Node target = root.Required("target");
  level.target = ReadProp(target, kStickLayer, "Target", engine::Color(1.0f, 0.8f, 0.15f), false);

  Node hint = root.Required("hint");
  for (size_t i = 0, n = hint.ArraySize(LevelBounds::kPathPoints, "points");
       i < n && !root.failed(); ++i)
    level.hint.push_back(hint.At(i).Vec2());
  // A route needs two ends. A list cut short by an earlier error is not measured.
  if (!root.failed() && level.hint.size() < 2) hint.Fail("needs at least 2 points");

  if (Node decor = root.Optional("decor"); decor.present())
    for (size_t i = 0, n = decor.ArraySize(LevelBounds::kDecor, "decor items");
         i < n && !root.failed(); ++i) {
      Node d = decor.At(i);
      d.AllowOnly({"sprite", "at", "rotation", "scale"});
      DecorSpec spec;
      spec.sprite = d.Required("sprite").String();
      spec.position = d.Required("at").Vec2();
      spec.rotation = d.Optional("rotation").Float(0);
      spec.scale = d.Optional("scale").Positive(1);
      level.decor.push_back(spec);
    }

  if (Node water = root.Optional("water"); water.present()) ReadWater(water, level.water);
  if (Node lights = root.Optional("lights"); lights.present()) ReadLights(lights, level.lights);
  if (Node characters = root.Optional("characters"); characters.present())
    ReadCharacters(characters, level.characters);

  // [[time, x, y], ...]: pressed at the first point, dragged through the others, lifted at
  // the last one.
  Node solution = root.Required("solution");
  for (size_t i = 0, n = solution.ArraySize(LevelBounds::kSolutionPoints, "points");
       i < n && !root.failed(); ++i) {
    Node p = solution.At(i);
    // The size is checked before the three elements are read by index below.
    if (!p.IsArray() || p.ArraySize() != 3) {
      p.Fail("expected [time, x, y]");
      break;
    }
    TimedPoint point{p.At(0).NonNegative(), {p.At(1).Float(), p.At(2).Float()}};
    // Equal times are accepted: 0.5 after 0.5 passes, 0.4 after 0.5 fails.
    if (!root.failed() && !level.solution.empty() && point.time < level.solution.back().time)
      p.At(0).Fail("times must not go backwards");
    // The level appears at the end of the scene's first frame; a touch before that is lost.
    if (!root.failed() && level.solution.empty() && point.time < kFirstSolutionTime)
      p.At(0).Fail("the level appears after the first frame: start at 0.1 s or later");
    // A point that has just failed is stored too, but the loop then ends and the level is
    // discarded.
    level.solution.push_back(point);
  }
  // The press and the lift each need a point of their own.
  if (!root.failed() && level.solution.size() < 2) solution.Fail("needs at least 2 points");

  // Here the recorded failures become the result. Anything that reads or checks the file must come
  // before this line.
  if (reader.failed()) return reader.error();
  return level;
}

// The path serves both to open the file and to name it in messages, and it becomes the level's
// `file`.
Result<LevelSpec> LoadLevelFile(const std::string& path) {
  auto text = ReadTextFile(path);
  if (!text) return text.error();
  return ParseLevel(text.value(), path);
}

}  // namespace game
