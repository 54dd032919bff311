// Sprite documents: the shapes, bounds and outline they give, and the errors that name the
// file and the JSON path.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/sprite.h"

using namespace engine;

namespace {

// One document covers the three shape kinds and colours given as hex text, a channel list and
// null. The bounds are the union over the shapes: the rect spans y 0.75 to 1.25 and the polygon
// reaches down to -2, hence the height 3.25.
TEST(SpriteLoader, ReadsShapesColoursBoundsAndOutline) {
  auto r = ParseSprite(R"({
    "name": "peg",
    "shapes": [
      {"type": "circle", "center": [0, 0], "radius": 0.5, "fill": "#ff8000",
       "stroke": {"color": [0, 0, 0, 0.5], "width": 0.05}},
      {"type": "rect", "center": [0, 1], "size": [2, 0.5], "radius": 5, "fill": "#0f08"},
      {"type": "polygon", "points": [[-1, -1], [1, -1], [0, -2]], "fill": null,
       "stroke": {}}
    ],
    "outline": [[[-1, -1], [1, -1], [0, 1]]]
  })",
                       "peg.json");
  ASSERT_TRUE(r) << r.error;
  const Sprite& s = *r.sprite;
  EXPECT_EQ(s.name(), "peg");
  ASSERT_EQ(s.shapes().size(), 3u);
  EXPECT_EQ(s.shapes()[0].kind, SpriteShapeKind::Circle);
  EXPECT_NEAR(s.shapes()[0].fill.g, 128 / 255.0f, 1e-6);
  ASSERT_TRUE(s.shapes()[0].stroke);
  EXPECT_FLOAT_EQ(s.shapes()[0].stroke->color.a, 0.5f);
  EXPECT_FLOAT_EQ(s.shapes()[1].radius, 0.25f);  // corner radius capped at half the height
  // A four-digit colour doubles each digit, alpha last: the 8 of #0f08 becomes 88 hex, which is
  // 136.
  EXPECT_FLOAT_EQ(s.shapes()[1].fill.a, 136 / 255.0f);
  EXPECT_FALSE(s.shapes()[2].hasFill);
  // An empty stroke object still makes a stroke; with a null fill this shape has nothing else to
  // be drawn with.
  ASSERT_TRUE(s.shapes()[2].stroke);
  EXPECT_FLOAT_EQ(s.size().x, 2);
  EXPECT_FLOAT_EQ(s.size().y, 3.25f);  // -2 .. 1.25
  ASSERT_EQ(s.outline().size(), 1u);
  EXPECT_EQ(s.outline()[0].size(), 3u);
}

// The two shapes share one hull rather than getting a path each. Points (0,0) and (2,0) lie on its
// sides, so collinear points have to be dropped for the count to be 4 and not 6. Neither shape
// names a fill, yet the document loads: leaving it out differs from setting it to null.
TEST(SpriteLoader, WithoutAnOutlineTheShapesConvexHullIsUsed) {
  auto r = ParseSprite(R"({"shapes": [
      {"type": "polygon", "points": [[0, 0], [2, 0], [2, 2], [1, 0.5], [0, 2]]},
      {"type": "rect", "center": [1, -1], "size": [2, 2]}]})",
                       "content/sprites/block.json");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.sprite->name(), "block");  // from the file name
  ASSERT_EQ(r.sprite->outline().size(), 1u);
  // (0,-2) (2,-2) (2,2) (0,2): the notch and rect edge points fall inside the hull.
  EXPECT_EQ(r.sprite->outline()[0].size(), 4u);
}

// Syntax errors are placed by line and column, errors in a well-formed document by JSON path. The
// unclosed list is 12 characters long and is reported one past them, at column 13. Large numbers
// fall on either side: 1e309 overflows a double and fails in the parser, while 1e300 parses but is
// beyond a float and is reported at its path.
TEST(SpriteLoader, ErrorsNameTheFileAndJsonPath) {
  struct Case {
    const char* json;
    // Looked for as a substring, so an entry may give just the part after the file name or stop
    // before the end of the message.
    const char* want;
  } cases[] = {
      {R"({"shapes": [)", "s.json: line 1 column 13: syntax error"},
      {R"([1, 2])", "s.json: /: expected an object"},
      {R"({})", "s.json: /shapes: expected a non-empty list"},
      {R"({"shapes": [], "extra": 1})", "s.json: /extra: unknown member"},
      {R"({"shapes": [{"type": "star"}]})", "s.json: /shapes/0/type: unknown shape type \"star\""},
      {R"({"shapes": [{"points": []}]})", "s.json: /shapes/0/type: expected"},
      {R"({"shapes": [{"type": "circle"}]})", "s.json: /shapes/0/radius: missing"},
      {R"({"shapes": [{"type": "circle", "radius": -1}]})",
       "/shapes/0/radius: must be greater than 0"},
      {R"({"shapes": [{"type": "circle", "radius": "big"}]})",
       "/shapes/0/radius: expected a number"},
      {R"({"shapes": [{"type": "rect", "size": [1, 0]}]})",
       "/shapes/0/size: must be greater than 0"},
      {R"({"shapes": [{"type": "polygon", "points": [[0, 0], [1, 0], [0, 0]]}]})",
       "/shapes/0/points: needs at least 3 distinct points"},
      {R"({"shapes": [{"type": "polygon", "points": [[0, 0], [1, 0], [0, 1, 2]]}]})",
       "/shapes/0/points/2: expected a point"},
      {R"({"shapes": [{"type": "circle", "radius": 1, "fill": "#12345"}]})",
       "/shapes/0/fill: expected a colour"},
      {R"({"shapes": [{"type": "circle", "radius": 1, "fill": [1, 2, 0]}]})",
       "/shapes/0/fill/1: colour channels"},
      {R"({"shapes": [{"type": "circle", "radius": 1, "fill": null}]})",
       "/shapes/0: a shape needs a fill or a stroke"},
      {R"({"shapes": [{"type": "circle", "radius": 1, "stroke": {"width": 0}}]})",
       "/shapes/0/stroke/width"},
      {R"({"shapes": [{"type": "circle", "radius": 1e300}]})",
       "/shapes/0/radius: number out of range"},
      {R"({"shapes": [{"type": "circle", "radius": 1e309}]})",
       "s.json: line 1 column 46: number overflow parsing '1e309'"},
      {R"({"shapes": [{"type": "circle", "radius": 1, "radius": 2}]})",
       "s.json: /shapes/0/radius: the key \"radius\" is given twice"},
      {R"({"shapes": [{"type": "circle", "radius": 1}], "outline": [[[0, 0], [1, 1]]]})",
       "/outline/0: needs at least 3 distinct points"},
      {R"({"name": 3, "shapes": [{"type": "circle", "radius": 1}]})",
       "/name: expected a non-empty string"},
  };
  // The unknown member is reported ahead of the empty shapes list. Text quoted from the document
  // is cut to 40 bytes plus its full size, so a huge key cannot flood the message.
  auto longKey = ParseSprite("{\"shapes\": [], \"" + std::string(100000, 'm') + "\": 1}", "s.json");
  EXPECT_EQ(longKey.error,
            "s.json: /" + std::string(40, 'm') + "... (100000 bytes): unknown member");
  auto longType =
      ParseSprite("{\"shapes\": [{\"type\": \"" + std::string(100000, 't') + "\"}]}", "s.json");
  EXPECT_EQ(longType.error, "s.json: /shapes/0/type: unknown shape type \"" + std::string(40, 't') +
                                "... (100000 bytes)\"");
  for (const Case& c : cases) {
    auto r = ParseSprite(c.json, "s.json");
    EXPECT_FALSE(r) << c.json;
    EXPECT_NE(r.error.find(c.want), std::string::npos) << c.json << "\n  gave: " << r.error;
    // rfind from position 0 can match only at the start, so this is a prefix test; it covers the
    // entries whose wanted text leaves the file name out.
    EXPECT_EQ(r.error.rfind("s.json", 0), 0u) << r.error;
  }
}

// `n` distinct points on a circle, as a JSON list.
std::string Ring(size_t n) {
  std::string out = "[";
  for (size_t i = 0; i < n; ++i) {
    // 6.283 is just under a full turn, so the last point stops short of the first and stays
    // distinct from it.
    const double a = 6.283 * static_cast<double>(i) / static_cast<double>(n);
    out +=
        (i ? ", [" : "[") + std::to_string(std::cos(a)) + ", " + std::to_string(std::sin(a)) + "]";
  }
  return out + "]";
}

// Joins n copies of an item into a JSON list; an n of 0 gives [].
std::string Repeated(const std::string& item, size_t n) {
  std::string out = "[";
  for (size_t i = 0; i < n; ++i) out += (i ? ", " : "") + item;
  return out + "]";
}

// Shapes, shape points and outline paths are tried at the exact limit, which loads, and above it,
// which fails; outline points only above it. The messages spell out 256, 1024 and 64, so a changed
// limit in SpriteBounds needs its text changed here too.
TEST(SpriteLoader, ListsPastTheirBoundsAreErrorsNamingTheList) {
  const std::string circle = R"({"type": "circle", "radius": 1})";
  auto polygon = [](size_t n) { return R"({"type": "polygon", "points": )" + Ring(n) + "}"; };
  // With an empty outline argument the member is left out altogether, rather than written as an
  // empty list.
  auto doc = [](const std::string& shapes, const std::string& outline = "") {
    return "{\"shapes\": " + shapes + (outline.empty() ? "" : ", \"outline\": " + outline) + "}";
  };
  struct Case {
    std::string json;
    std::string want;  // empty: loads
  } cases[] = {
      {doc(Repeated(circle, SpriteBounds::kShapes)), ""},
      {doc(Repeated(circle, SpriteBounds::kShapes + 1)),
       "s.json: /shapes: has 257 shapes; at most 256"},
      {doc("[" + polygon(SpriteBounds::kShapePoints) + "]"), ""},
      {doc("[" + circle + ", " + polygon(40000) + "]"),
       "s.json: /shapes/1/points: has 40000 points; at most 1024"},
      {doc("[" + circle + "]", Repeated(Ring(3), SpriteBounds::kOutlinePaths)), ""},
      {doc("[" + circle + "]", Repeated(Ring(3), SpriteBounds::kOutlinePaths + 1)),
       "s.json: /outline: has 65 paths; at most 64"},
      {doc("[" + circle + "]", "[" + Ring(3) + ", " + Ring(SpriteBounds::kOutlinePoints + 1) + "]"),
       "s.json: /outline/1: has 1025 points; at most 1024"},
  };
  for (const Case& c : cases) {
    auto r = ParseSprite(c.json, "s.json");
    if (c.want.empty())
      EXPECT_TRUE(r) << r.error;
    else
      EXPECT_EQ(r.error, c.want);
  }
}

TEST(SpriteLibrary, LoadsOnceAndReportsMissingFiles) {
  auto dir = std::filesystem::temp_directory_path() / "handline_sprite_test";
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "dot.json") << R"({"shapes": [{"type": "circle", "radius": 1}]})"; }
  SpriteLibrary library(dir);
  auto a = library.Get("dot");
  ASSERT_TRUE(a) << a.error;
  // With the file gone, the second Get can succeed only from what the library kept.
  std::filesystem::remove(dir / "dot.json");
  auto b = library.Get("dot");
  EXPECT_EQ(a.sprite, b.sprite);  // shared, not read again
  auto missing = library.Get("nothing");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("nothing.json: cannot be read"), std::string::npos);
  // A plain open of a FIFO for reading waits for a writer, so the library has to look at the file
  // type first or this test would hang. mkfifo fails when the name exists, hence the removal of
  // the directory at the end.
  ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  EXPECT_EQ(library.Get("pipe").error,
            (dir / "pipe.json").string() + ": cannot be read (not a regular file)");
  std::filesystem::remove_all(dir);
}

}  // namespace
