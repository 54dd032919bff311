/*
 * Turns JSON text into an immutable shared Sprite, or into a message naming the file and the place
 * of the first problem. SpriteLibrary::Get looks in its cache first; otherwise LoadSpriteFile
 * reads the file and ParseSprite checks it through a Reader, whose methods carry the JSON path
 * along for error messages. Each accepted shape adds edge points to one shared list, which gives
 * the bounds and, when the document has no outline, the outline as well.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/text.h"
#include "engine/platform/small_file.h"

#include "engine/core/json_reader.h"

namespace engine {

using nlohmann::json;

// Stores its arguments unchecked; ParseSprite validates them before it builds a sprite.
Sprite::Sprite(std::string name, std::vector<SpriteShape> shapes,
               std::vector<std::vector<Vector2>> outline, Vector2 boundsMin, Vector2 boundsMax)
    : name_(std::move(name)),
      shapes_(std::move(shapes)),
      outline_(std::move(outline)),
      boundsMin_(boundsMin),
      boundsMax_(boundsMax) {}

namespace {

// The first error wins; later checks see `failed` and stop.
struct Reader {
  std::string file;
  std::string error;

  bool Fail(const std::string& path, const std::string& what) {
    // An empty path means the document root and is shown as "/". The false result lets callers
    // write `return Fail(...)`.
    if (error.empty()) error = file + ": " + (path.empty() ? "/" : path) + ": " + what;
    return false;
  }

  bool Number(const json& j, const std::string& path, float& out) {
    if (!j.is_number()) return Fail(path, "expected a number");
    double v = j.get<double>();
    // The check runs on the double, before narrowing to float, and a refused number leaves `out`
    // untouched.
    if (!std::isfinite(v) || std::abs(v) > 1e6) return Fail(path, "number out of range");
    out = static_cast<float>(v);
    return true;
  }

  bool Point(const json& j, const std::string& path, Vector2& out) {
    if (!j.is_array() || j.size() != 2) return Fail(path, "expected a point [x, y]");
    return Number(j[0], path + "/0", out.x) && Number(j[1], path + "/1", out.y);
  }

  // An error ("has 2000 points; at most 1024") unless `j` is an array of at most `atMost`.
  bool Sized(const json& j, const std::string& path, size_t atMost, const char* items) {
    // Only the size is tested here, so callers confirm first that `j` is an array.
    if (j.size() <= atMost) return true;
    return Fail(path, "has " + std::to_string(j.size()) + " " + items + "; at most " +
                          std::to_string(atMost));
  }

  bool Points(const json& j, const std::string& path, size_t atMost, std::vector<Vector2>& out) {
    if (!j.is_array()) return Fail(path, "expected a list of points");
    // Checked before the loop so that an overlong list is refused without converting its points.
    if (!Sized(j, path, atMost, "points")) return false;
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
      Vector2 p;
      if (!Point(j[i], path + "/" + std::to_string(i), p)) return false;
      out.push_back(p);
    }
    // Collecting stops at three, so long lists stay cheap. The list [0,0], [1,0], [0,0] has only
    // two distinct points and is refused.
    std::vector<Vector2> distinct;
    for (size_t i = 0; i < out.size() && distinct.size() < 3; ++i)
      if (std::find(distinct.begin(), distinct.end(), out[i]) == distinct.end())
        distinct.push_back(out[i]);
    if (distinct.size() < 3) return Fail(path, "needs at least 3 distinct points");
    return true;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool ColorValue(const json& j, const std::string& path, Color& out) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      std::vector<int> digits;
      // A lone "#" passes this test but yields no digits, so it matches neither length below and
      // ends in the error.
      bool ok = !s.empty() && s[0] == '#';
      for (size_t i = 1; ok && i < s.size(); ++i) {
        int d = Hex(s[i]);
        ok = d >= 0;
        digits.push_back(d);
      }
      if (ok && (digits.size() == 3 || digits.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        // Multiplying by 17 repeats the hex digit: 8 becomes 136, which is 0x88, and f becomes
        // 255. With three digits the alpha stays 1.
        for (size_t i = 0; i < digits.size(); ++i)
          c[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        out = {c[0], c[1], c[2], c[3]};
        return true;
      }
      if (ok && (digits.size() == 6 || digits.size() == 8)) {
        float c[4] = {1, 1, 1, 1};
        // Two digits make one channel: "80" gives 8 * 16 + 0 = 128, about 0.502 after the
        // division.
        for (size_t i = 0; i < digits.size() / 2; ++i)
          c[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        out = {c[0], c[1], c[2], c[3]};
        return true;
      }
      return Fail(path, "expected a colour \"#rgb\", \"#rrggbb\" or \"#rrggbbaa\"");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
      float c[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < j.size(); ++i) {
        if (!Number(j[i], path + "/" + std::to_string(i), c[i])) return false;
        if (c[i] < 0 || c[i] > 1)
          return Fail(path + "/" + std::to_string(i), "colour channels lie in 0..1");
      }
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
    return Fail(path, "expected a colour \"#rrggbb\" or [r, g, b, a] in 0..1");
  }

  // Unknown members are errors rather than being ignored, so a misspelt key is reported instead of
  // silently leaving a default in place.
  bool OnlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> keys) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) return Fail(path + "/" + Excerpt(it.key()), "unknown member");
    }
    return true;
  }

  // Expects a freshly constructed `out`: an omitted center, stroke or rect radius leaves that
  // field as it was, and hasFill is only ever cleared here.
  bool Shape(const json& j, const std::string& path, SpriteShape& out) {
    if (!j.is_object()) return Fail(path, "expected a shape object");
    // contains() must come first, because operator[] on a const json object requires the key to
    // exist.
    if (!j.contains("type") || !j["type"].is_string())
      return Fail(path + "/type", "expected \"polygon\", \"circle\" or \"rect\"");
    std::string type = j["type"].get<std::string>();
    if (type == "polygon") {
      out.kind = SpriteShapeKind::Polygon;
      // Each shape type has its own key list, so a "radius" on a polygon is refused.
      if (!OnlyKeys(j, path, {"type", "points", "fill", "stroke"})) return false;
      if (!j.contains("points")) return Fail(path + "/points", "missing");
      if (!Points(j["points"], path + "/points", SpriteBounds::kShapePoints, out.points))
        return false;
    } else if (type == "circle") {
      out.kind = SpriteShapeKind::Circle;
      if (!OnlyKeys(j, path, {"type", "center", "radius", "fill", "stroke"})) return false;
      if (j.contains("center") && !Point(j["center"], path + "/center", out.center)) return false;
      if (!j.contains("radius")) return Fail(path + "/radius", "missing");
      if (!Number(j["radius"], path + "/radius", out.radius)) return false;
      if (out.radius <= 0) return Fail(path + "/radius", "must be greater than 0");
    } else if (type == "rect") {
      out.kind = SpriteShapeKind::RoundedRect;
      if (!OnlyKeys(j, path, {"type", "center", "size", "radius", "fill", "stroke"})) return false;
      if (j.contains("center") && !Point(j["center"], path + "/center", out.center)) return false;
      if (!j.contains("size")) return Fail(path + "/size", "missing");
      if (!Point(j["size"], path + "/size", out.size)) return false;
      if (out.size.x <= 0 || out.size.y <= 0) return Fail(path + "/size", "must be greater than 0");
      if (j.contains("radius")) {
        if (!Number(j["radius"], path + "/radius", out.radius)) return false;
        if (out.radius < 0) return Fail(path + "/radius", "must not be negative");
        // Limits the radius to half the shorter side, so the corner centres in EdgePoints cannot
        // cross over. A 2 x 1 rect with radius 3 ends up with 0.5.
        out.radius = std::min(out.radius, std::min(out.size.x, out.size.y) / 2);
      }
    } else {
      return Fail(path + "/type", "unknown shape type \"" + Excerpt(type) + "\"");
    }
    if (j.contains("fill")) {
      // An explicit null turns the fill off, whereas leaving the member out gives a white fill.
      if (j["fill"].is_null())
        out.hasFill = false;
      else if (!ColorValue(j["fill"], path + "/fill", out.fill))
        return false;
    } else {
      out.fill = Color::white();
    }
    if (j.contains("stroke")) {
      const json& s = j["stroke"];
      std::string sp = path + "/stroke";
      if (!s.is_object()) return Fail(sp, "expected {\"color\": ..., \"width\": ...}");
      if (!OnlyKeys(s, sp, {"color", "width"})) return false;
      // Either member may be omitted, so an empty object is a valid stroke: black and 0.05 wide.
      SpriteStroke stroke{Color::black(), 0.05f};
      if (s.contains("color") && !ColorValue(s["color"], sp + "/color", stroke.color)) return false;
      if (s.contains("width")) {
        if (!Number(s["width"], sp + "/width", stroke.width)) return false;
        if (stroke.width <= 0) return Fail(sp + "/width", "must be greater than 0");
      }
      out.stroke = stroke;
    }
    if (!out.hasFill && !out.stroke) return Fail(path, "a shape needs a fill or a stroke");
    return true;
  }
};

// Points around a shape's edge, used for bounds and the default outline.
void EdgePoints(const SpriteShape& s, std::vector<Vector2>& out) {
  constexpr int kSegments = 32;
  switch (s.kind) {
    case SpriteShapeKind::Polygon:
      out.insert(out.end(), s.points.begin(), s.points.end());
      break;
    case SpriteShapeKind::Circle:
      // The 32 points include the four axis directions (i = 0, 8, 16, 24), so the bounds reach the
      // full radius apart from float rounding.
      for (int i = 0; i < kSegments; ++i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / kSegments;
        out.push_back(s.center + Vector2{std::cos(a), std::sin(a)} * s.radius);
      }
      break;
    case SpriteShapeKind::RoundedRect: {
      Vector2 h = s.size / 2;
      float r = s.radius;
      // Centres of the corner arcs, counter-clockwise from the top right, so that arc c starts at
      // c * 90 degrees. A 4 x 2 rect with radius 0.5 has its first centre at (1.5, 0.5).
      Vector2 corners[4] = {
          {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
      for (int c = 0; c < 4; ++c) {
        // A rounded corner gets 8 steps and thus 9 points, both ends included. With radius 0 the
        // inner loop runs once and adds the bare corner.
        int steps = r > 0 ? kSegments / 4 : 0;
        for (int i = 0; i <= steps; ++i) {
          float a = (static_cast<float>(c) +
                     (steps ? static_cast<float>(i) / static_cast<float>(steps) : 0)) *
                    3.14159265f / 2;
          out.push_back(s.center + corners[c] + Vector2{std::cos(a), std::sin(a)} * r);
        }
      }
      break;
    }
  }
}

// Counter-clockwise convex hull (monotone chain).
std::vector<Vector2> ConvexHull(std::vector<Vector2> pts) {
  // The chain needs the points ordered by x, then y; sorting also brings equal points together,
  // which std::unique relies on.
  std::sort(pts.begin(), pts.end(),
            [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  // A point enters the lower and the upper chain at most once each, so twice the count is enough
  // room.
  std::vector<Vector2> hull(2 * pts.size());
  size_t k = 0;
  // Builds the lower chain from left to right. A cross product of 0 or less is a right turn or a
  // straight line, so the middle point goes: of (0,0), (1,0), (2,0) only the ends remain.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Vector2::Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Builds the upper chain from right to left. The limit t keeps the popping from reaching into
  // the finished lower chain.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Vector2::Cross(hull[k - 1] - hull[k - 2], pts[i - 1] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The upper chain ends on the starting point again, so that repeated last entry is cut off.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

SpriteLoadResult ParseSprite(std::string_view text, const std::string& fileName) {
  Reader r{fileName, {}};
  auto parsed = ParseJsonText(text, fileName);
  if (!parsed) return {nullptr, parsed.error().text()};
  const json& doc = parsed.value();
  if (!doc.is_object()) {
    r.Fail("", "expected an object with \"shapes\"");
    return {nullptr, r.error};
  }
  if (!r.OnlyKeys(doc, "", {"name", "shapes", "outline"})) return {nullptr, r.error};

  // The file's stem is the default name, so "hero.json" gives "hero" unless the document has its
  // own "name".
  std::string name = std::filesystem::path(fileName).stem().string();
  if (doc.contains("name")) {
    // The type test comes first because get<std::string>() throws on any other JSON type.
    if (!doc["name"].is_string() || doc["name"].get<std::string>().empty()) {
      r.Fail("/name", "expected a non-empty string");
      return {nullptr, r.error};
    }
    name = doc["name"].get<std::string>();
  }

  if (!doc.contains("shapes") || !doc["shapes"].is_array() || doc["shapes"].empty()) {
    r.Fail("/shapes", "expected a non-empty list of shapes");
    return {nullptr, r.error};
  }
  if (!r.Sized(doc["shapes"], "/shapes", SpriteBounds::kShapes, "shapes"))
    return {nullptr, r.error};
  std::vector<SpriteShape> shapes;
  // Gathers the edge points of all shapes together, so the bounds and the default outline span the
  // whole sprite.
  std::vector<Vector2> edge;
  for (size_t i = 0; i < doc["shapes"].size(); ++i) {
    SpriteShape s;
    if (!r.Shape(doc["shapes"][i], "/shapes/" + std::to_string(i), s)) return {nullptr, r.error};
    EdgePoints(s, edge);
    shapes.push_back(std::move(s));
  }

  std::vector<std::vector<Vector2>> outline;
  if (doc.contains("outline")) {
    const json& o = doc["outline"];
    if (!o.is_array() || o.empty()) {
      r.Fail("/outline", "expected a non-empty list of closed paths");
      return {nullptr, r.error};
    }
    if (!r.Sized(o, "/outline", SpriteBounds::kOutlinePaths, "paths")) return {nullptr, r.error};
    for (size_t i = 0; i < o.size(); ++i) {
      std::vector<Vector2> path;
      // Paths keep the document's point order; they are not turned into hulls.
      if (!r.Points(o[i], "/outline/" + std::to_string(i), SpriteBounds::kOutlinePoints, path))
        return {nullptr, r.error};
      outline.push_back(std::move(path));
    }
  } else {
    // A single convex path around everything, which also covers gaps between separate shapes.
    outline.push_back(ConvexHull(edge));
  }

  // front() needs a non-empty list. That holds because there is at least one shape and each adds
  // points: a polygon 3 or more, a circle 32, a rect at least 4. The bounds follow the shapes even
  // when an outline is given.
  Vector2 lo = edge.front(), hi = edge.front();
  for (Vector2 p : edge) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {std::make_shared<const Sprite>(std::move(name), std::move(shapes), std::move(outline), lo,
                                         hi),
          {}};
}

SpriteLoadResult LoadSpriteFile(const std::filesystem::path& path) {
  SmallFile read = ReadSmallFile(path);
  if (read.status == SmallFile::Status::Missing)
    return {nullptr, path.string() + ": cannot be read"};
  if (read.status == SmallFile::Status::Refused)
    return {nullptr, path.string() + ": cannot be read (" + read.error + ")"};
  return ParseSprite(read.text, path.string());
}

SpriteLoadResult SpriteLibrary::Get(std::string_view name) {
  // A linear search by name; a hit returns the shared sprite without touching the file.
  for (const auto& [n, sprite] : loaded_)
    if (n == name) return {sprite, {}};
  SpriteLoadResult result = LoadSpriteFile(directory_ / (std::string(name) + ".json"));
  // Only successful loads are stored, so a name that failed is read from disk again on the next
  // call.
  if (result) loaded_.emplace_back(std::string(name), result.sprite);
  return result;
}

}  // namespace engine
