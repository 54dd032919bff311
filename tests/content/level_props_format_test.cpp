// The level file's props: obstacles on a path, water, lights and characters, as read from the
// file and as built into a level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/asset_folders.h"
#include "game/content/layers.h"
#include "game/content/level_builder.h"
#include "game/content/level_parser.h"
#include "game/props/character_parts.h"
#include "game/props/container_water_particles.h"
#include "game/props/hand_path_follower.h"
#include "game/props/light_fade_2d.h"

namespace game {
namespace {

using nlohmann::json;

// Builds one small valid level as JSON, lets a test change it, and sends it through the parser
// and, for some tests, on through BuildLevelTemplate into live objects. BaseLevel returns a new
// value on each call, so an edit in one case cannot reach the next. Parse turns the JSON back into
// text, so the tests cover the same text parser as the level file tests. Mistakes in the level's
// own fields are expected from the parser, while a sprite that does not exist is expected only
// from the builder.
json BaseLevel() {
  return json::parse(R"({
    "title": "Props", "FinishrewardCoins": 10,
    "sounds": {"gameplay": "gameplay", "fail": "fail", "complete": "complete"},
    "armStart": [0, -4], "handPivot": [0, -3], "endPoint": [0, -5],
    "pegs": [],
    "obstacles": [{"name": "Mover", "path": [[1, 0], [3, 0], [3, 2]], "moveSpeed": 2,
                   "rotateSpeed": 0, "box": [1, 0.3]}],
    "target": {"at": [0, 3], "circle": 0.4},
    "water": [{"at": [-2, -3], "width": 1.2, "maxHeight": 2, "waveCount": 2}],
    "lights": [{"at": [2, 3], "radius": 1.5, "duration": 0.5}],
    "characters": [{"at": [2, -2], "body": "char_head_round", "mouth": "char_mouth_o"}],
    "hint": [[0, -3], [0, 3]],
    "solution": [[0.2, 0, -3], [1, 0, 3]]
  })");
}

// The name given here starts the error texts, which is why the expected messages begin with
// "props.json: ".
Result<LevelSpec> Parse(const json& level) {
  DefineGameLayers();
  return ParseLevel(level.dump(), "props.json");
}

TEST(LevelPropsFormat, ReadsEveryProp) {
  auto level = Parse(BaseLevel());
  ASSERT_TRUE(level) << level.error().text();
  const PropSpec& mover = level->obstacles[0];
  ASSERT_EQ(mover.path.size(), 3u);
  // The obstacle in BaseLevel has no "at", so this position can only come from its path.
  EXPECT_EQ(mover.position, engine::Vector2(1, 0)) << "it starts at its first point";
  EXPECT_EQ(mover.moveSpeed, 2);
  EXPECT_EQ(mover.rotateSpeed, 0);
  ASSERT_EQ(level->water.size(), 1u);
  const WaterSpec& w = level->water[0];
  // Exact comparison works because the value was narrowed to float, just as the literal is;
  // comparing with the double 1.2 would fail.
  EXPECT_EQ(w.width, 1.2f);
  EXPECT_EQ(w.maxHeight, 2);
  EXPECT_EQ(w.waveCount, 2);
  // BaseLevel leaves out fillSpeed and waveLength, so these two checks cover the defaults rather
  // than values read.
  EXPECT_EQ(w.fillSpeed, 0.3f) << "defaults as the component's";
  EXPECT_EQ(w.waveLength, 1.5f);
  ASSERT_EQ(level->lights.size(), 1u);
  EXPECT_EQ(level->lights[0].duration, 0.5f);
  ASSERT_EQ(level->characters.size(), 1u);
  EXPECT_EQ(level->characters[0].mouth, "char_mouth_o");
  // A character may leave out its hair, which reads as an empty name. Its body is required, as the
  // "faceless" case below shows.
  EXPECT_TRUE(level->characters[0].hair.empty());
}

// One edit that breaks a valid level, with the error it must cause. The edit works in place on the
// level it is given.
struct Broken {
  const char* what;
  std::function<void(json&)> change;
  const char* expected;
};

TEST(LevelPropsFormat, BrokenPropsNameTheirPlace) {
  Broken cases[] = {
      {"at and path",
       [](json& j) {
         j["obstacles"][0]["at"] = {1, 0};
       },
       "/obstacles/0/at: an obstacle on a path starts at its first point: leave out \"at\""},
      {"spin and path", [](json& j) { j["obstacles"][0]["spin"] = 30; },
       "/obstacles/0/spin: an obstacle on a path is turned by its travel: leave out \"spin\""},
      {"one point",
       [](json& j) {
         // A list holding the single point [1, 0]. The inner list starts with a number, not a
         // string, so nlohmann makes arrays of both and not an object.
         j["obstacles"][0]["path"] = {{1, 0}};
       },
       "/obstacles/0/path: needs at least 2 points"},
      {"bad point", [](json& j) { j["obstacles"][0]["path"][1] = 3; },
       "/obstacles/0/path/1: expected a point [x, y]"},
      {"speed 0", [](json& j) { j["obstacles"][0]["moveSpeed"] = 0; },
       "/obstacles/0/moveSpeed: expected a number above 0"},
      {"speed without path",
       [](json& j) {
         // The path is swapped for an "at", so the obstacle has a valid position and the leftover
         // moveSpeed and rotateSpeed are the only mistake.
         j["obstacles"][0].erase("path");
         j["obstacles"][0]["at"] = {1, 0};
       },
       "/obstacles/0: \"moveSpeed\" and \"rotateSpeed\" need a \"path\""},
      {"neither at nor path",
       [](json& j) {
         // Both speeds go along with the path; left in, they would be a second mistake, the one
         // tested in the case above.
         j["obstacles"][0].erase("path");
         j["obstacles"][0].erase("moveSpeed");
         j["obstacles"][0].erase("rotateSpeed");
       },
       "/obstacles/0/at: missing field"},
      {"path on a peg",
       [](json& j) {
         // BaseLevel has no pegs, so one is added whole. It is valid apart from "path", which only
         // obstacles may have.
         j["pegs"] = json::parse(R"([{"at": [0, 0], "circle": 1, "path": [[0, 0], [1, 1]]}])");
       },
       "/pegs/0/path: unknown field"},
      {"no waves", [](json& j) { j["water"][0]["waveCount"] = 0; },
       "/water/0/waveCount: expected a whole number from 1 to 6"},
      {"too many waves", [](json& j) { j["water"][0]["waveCount"] = 7; },
       "/water/0/waveCount: expected a whole number from 1 to 6"},
      {"flat water", [](json& j) { j["water"][0]["width"] = 0; },
       "/water/0/width: expected a number above 0"},
      {"water without a limit", [](json& j) { j["water"][0].erase("maxHeight"); },
       "/water/0/maxHeight: missing field"},
      {"misspelt water", [](json& j) { j["water"][0]["fillspeed"] = 1; },
       "/water/0/fillspeed: unknown field"},
      {"dark light", [](json& j) { j["lights"][0]["radius"] = -1; },
       "/lights/0/radius: expected a number above 0"},
      {"faceless", [](json& j) { j["characters"][0].erase("body"); },
       "/characters/0/body: missing field"},
  };
  for (const auto& c : cases) {
    // A fresh level for each case, so each one holds exactly one edit.
    json level = BaseLevel();
    c.change(level);
    auto parsed = Parse(level);
    ASSERT_FALSE(parsed) << c.what;
    EXPECT_EQ(parsed.error().text(), std::string("props.json: ") + c.expected) << c.what;
  }
}

// Each list of a level is bounded: at its bound the level reads, one more is an error that
// names the list.
TEST(LevelPropsFormat, EveryListIsBounded) {
  const json peg = json::parse(R"({"at": [0, 0], "circle": 0.3})");
  const json obstacle = json::parse(R"({"at": [0, 0], "box": [1, 1]})");
  const json decor = json::parse(R"({"sprite": "peg_round", "at": [0, 0]})");
  const json point = {0, 1};
  const struct {
    const char* key;
    size_t bound;
    // Most lists repeat the same item and ignore i. The solution needs it because its times must
    // not go backwards: item 0 is at 0.2 s, item 1 at 0.21 s and so on.
    std::function<json(size_t)> item;  // the i-th item of the list
    // Must return a reference, hence the explicit return type on the lambdas below; a copy would
    // take the new items and leave the level as it was.
    std::function<json&(json&)> list;  // where the list is in the level
    // The noun in the message is not always the key: "decor" is reported as "decor items" and
    // "water" as "water entries".
    const char* says;                  // after "has N "
  } cases[] = {
      {"pegs", LevelBounds::kPegs, [&](size_t) { return peg; },
       [](json& j) -> json& { return j["pegs"]; }, "pegs"},
      {"obstacles", LevelBounds::kObstacles, [&](size_t) { return obstacle; },
       [](json& j) -> json& { return j["obstacles"]; }, "obstacles"},
      {"decor", LevelBounds::kDecor, [&](size_t) { return decor; },
       [](json& j) -> json& { return j["decor"]; }, "decor items"},
      {"lights", LevelBounds::kLights, [](size_t) { return BaseLevel()["lights"][0]; },
       [](json& j) -> json& { return j["lights"]; }, "lights"},
      {"water", LevelBounds::kWater, [](size_t) { return BaseLevel()["water"][0]; },
       [](json& j) -> json& { return j["water"]; }, "water entries"},
      {"characters", LevelBounds::kCharacters, [](size_t) { return BaseLevel()["characters"][0]; },
       [](json& j) -> json& { return j["characters"]; }, "characters"},
      {"a path", LevelBounds::kPathPoints,
       [](size_t i) {
         return json{i, 0};
       },
       [](json& j) -> json& { return j["obstacles"][0]["path"]; }, "points"},
      {"the hint", LevelBounds::kPathPoints, [&](size_t) { return point; },
       [](json& j) -> json& { return j["hint"]; }, "points"},
      {"the solution", LevelBounds::kSolutionPoints,
       [](size_t i) {
         return json{0.2 + 0.01 * static_cast<double>(i), 0, 1};
       },
       [](json& j) -> json& { return j["solution"]; }, "points"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    json level = BaseLevel();
    json& list = c.list(level);
    // Drops what BaseLevel put in the list, so the count starts at 0. BaseLevel has no "decor" at
    // all: there operator[] has just inserted a null, which this turns into an array.
    list = json::array();
    for (size_t i = 0; i < c.bound; ++i) list.push_back(c.item(i));
    auto atBound = Parse(level);
    EXPECT_TRUE(atBound) << atBound.error().text();
    // Items 0 to bound - 1 are already in, so the extra one takes index bound and a solution's
    // times keep rising. The count is then the only thing wrong.
    c.list(level).push_back(c.item(c.bound));
    auto over = Parse(level);
    ASSERT_FALSE(over);
    // Only the end is compared, because the place in front of it differs from list to list.
    EXPECT_THAT(over.error().text(),
                ::testing::EndsWith(": has " + std::to_string(c.bound + 1) + " " + c.says +
                                    "; at most " + std::to_string(c.bound)));
  }
}

TEST(LevelPropsFormat, AMissingCharacterSpriteIsALoadError) {
  json j = BaseLevel();
  j["characters"][0]["hair"] = "no_such_hair";
  auto level = Parse(j);
  // The parse succeeds even with the unknown name: the parser does not check that sprites exist,
  // so the error has to come from the build below.
  ASSERT_TRUE(level) << level.error().text();
  AssetFolders folders(HANDLINE_CONTENT_DIR);
  auto made =
      BuildLevelTemplate(std::make_shared<const LevelSpec>(std::move(level.value())), {}, folders);
  ASSERT_FALSE(made);
  // The error's place is compared on its own, leaving the wording of the message free to change.
  EXPECT_EQ(made.error().where, "/characters/0/hair");
}

// Searches depth first, testing an object before its children, and returns the first match or null
// when the name is nowhere below t. Where names repeat, child order decides which one is found.
engine::GameObject* Find(engine::Transform& t, const std::string& name) {
  if (t.gameObject().name() == name) return &t.gameObject();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* found = Find(*t.GetChild(i), name)) return found;
  return nullptr;
}

TEST(LevelPropsFormat, BuildsEachPropWithItsFields) {
  auto level = Parse(BaseLevel());
  ASSERT_TRUE(level) << level.error().text();
  AssetFolders folders(HANDLINE_CONTENT_DIR);
  auto made =
      BuildLevelTemplate(std::make_shared<const LevelSpec>(std::move(level.value())), {}, folders);
  ASSERT_TRUE(made) << made.error().text();
  engine::Engine engine;
  engine.log().SetSink({});
  auto& root = engine.Instantiate(*made.value());
  // The first child of the level's root is the parent the props are looked up under, so a prop
  // built anywhere else in the level would not be found.
  engine::Transform& playing = *root.transform().GetChild(0);

  auto* mover = Find(playing, "Mover");
  ASSERT_TRUE(mover);
  auto* follower = mover->GetComponent<HandPathFollower>();
  ASSERT_TRUE(follower);
  EXPECT_EQ(follower->moveSpeed, 2);
  EXPECT_EQ(follower->rotateSpeed, 0);
  ASSERT_EQ(follower->pathPoints.size(), 3u);
  // Path points are transforms of their own rather than plain coordinates; the file's last point
  // [3, 2] becomes one at z 0.
  EXPECT_EQ(follower->pathPoints[2]->position(), engine::Vector3(3, 2, 0));
  EXPECT_TRUE(follower->pathPoints[2]->IsChildOf(playing)) << "the path ends with the level";

  // The file gives water, lights and characters no names, so they are found by kind and index in
  // their list. The obstacle above kept its own name, "Mover".
  auto* water = Find(playing, "Water0");
  ASSERT_TRUE(water);
  auto* waves = water->GetComponent<ContainerWaterParticles>();
  ASSERT_TRUE(waves);
  EXPECT_EQ(waves->maxHeight, 2);
  EXPECT_EQ(waves->waveCount, 2);
  // BaseLevel sets no start height, so 0.2 is the default.
  EXPECT_EQ(water->transform().localScale().y, 0.2f) << "the start height is the y scale";
  auto* mesh = water->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(mesh && mesh->IsValid());
  // Counts the vertices on the upper edge. The mesh is one unit high, with y either 0 or 1, and
  // the object's y scale turns that into the water's height. The width is in the vertices
  // themselves: 1.2 wide and centred on x = 0 gives at most 0.6 to either side, plus a little for
  // rounding.
  int top = 0;
  for (auto v : mesh->vertices) {
    EXPECT_TRUE(v.y == 0 || v.y == 1);
    top += v.y > ContainerWaterParticles::kTopEdge;
    EXPECT_LE(std::abs(v.x), 0.6f + 1e-6f);
  }
  // Four corners would be enough for a still rectangle, but the surface can only bend where it has
  // vertices.
  EXPECT_GE(top, 12) << "a top edge fine enough to wave";
  EXPECT_TRUE(Find(playing, "Container0"));

  auto* light = Find(playing, "Light0");
  ASSERT_TRUE(light);
  // The light's fields end up on two components of the same object: the radius on Light2D and the
  // duration on LightFade2D.
  ASSERT_TRUE(light->GetComponent<engine::Light2D>());
  EXPECT_EQ(light->GetComponent<engine::Light2D>()->radius, 1.5f);
  EXPECT_EQ(light->GetComponent<LightFade2D>()->duration, 0.5f);

  auto* character = Find(playing, "Character0");
  ASSERT_TRUE(character);
  auto* parts = character->GetComponent<CharacterParts>();
  ASSERT_TRUE(parts);
  EXPECT_TRUE(parts->mouth);
  EXPECT_EQ(parts->mouth->sprite->name(), "char_mouth_o");
  // Parts the file does not name stay unset, so code using CharacterParts has to expect null for
  // them.
  EXPECT_FALSE(parts->hair);
  EXPECT_FALSE(parts->leftEye);
}

}  // namespace
}  // namespace game
