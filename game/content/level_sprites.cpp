/*
 * Builds vector sprites in code from a level's shape specs and from plain radii. PropSprite starts
 * with a body shape, adds the marks of the chosen look sized by the shape's extent, and passes the
 * list to Make together with an outline path. Disc and ring sprites take the same last step with a
 * circle path. The outline comes from the shape alone, so neither the marks nor the stroke widths
 * change a sprite's outline or bounds.
 */
#include "game/content/level_sprites.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Color;
using engine::SpriteShape;
using engine::SpriteShapeKind;
using engine::Vector2;

// Darkens by scaling the colour channels and keeps alpha: a factor of 0.55 leaves 55 percent of
// each channel.
Color Shade(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}
Color Tint(Color c, float f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// Points run counter-clockwise from the positive x axis. The first is not repeated at the end, so
// the path closes implicitly.
std::vector<Vector2> CirclePath(Vector2 center, float radius, int segments = 32) {
  std::vector<Vector2> out;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
  }
  return out;
}

// The outline must not be empty, because its first point seeds the bounds. The bounds are worked
// out before the outline is moved into the sprite.
engine::SpriteRef Make(const char* name, std::vector<SpriteShape> shapes,
                       std::vector<Vector2> outline) {
  Vector2 lo = outline.front(), hi = outline.front();
  for (auto p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return std::make_shared<engine::Sprite>(
      name, std::move(shapes), std::vector<std::vector<Vector2>>{std::move(outline)}, lo, hi);
}

SpriteShape Base(const ShapeSpec& shape, Color fill) {
  SpriteShape s;
  s.fill = fill;
  switch (shape.kind) {
    case ShapeSpec::Kind::Polygon:
      s.kind = SpriteShapeKind::Polygon;
      s.points = shape.points;
      break;
    case ShapeSpec::Kind::Circle:
      s.kind = SpriteShapeKind::Circle;
      s.radius = shape.radius;
      break;
    case ShapeSpec::Kind::Box:
      s.kind = SpriteShapeKind::RoundedRect;
      s.size = shape.size;
      // The corner radius is capped at half the shorter side so that the corners fit: a 0.1 by 1
      // box gets 0.05, a 1 by 1 box gets 0.08.
      s.radius = std::min(0.08f, std::min(shape.size.x, shape.size.y) / 2);
      break;
  }
  return s;
}

// Corners are listed around the shape's own origin. A box gives its four sharp corners although
// Base draws them rounded.
std::vector<Vector2> Outline(const ShapeSpec& shape) {
  switch (shape.kind) {
    case ShapeSpec::Kind::Polygon:
      return shape.points;
    case ShapeSpec::Kind::Circle:
      return CirclePath({0, 0}, shape.radius);
    case ShapeSpec::Kind::Box: {
      Vector2 h = shape.size / 2;
      return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }
  }
  return {};
}

// A rough half-size used to scale the marks: the radius of a circle, or half the shorter side of a
// box, so 2 by 1 gives 0.5.
float Extent(const ShapeSpec& shape) {
  switch (shape.kind) {
    case ShapeSpec::Kind::Circle:
      return shape.radius;
    case ShapeSpec::Kind::Box:
      return std::min(shape.size.x, shape.size.y) / 2;
    case ShapeSpec::Kind::Polygon: {
      float m = 10;
      // Takes the point nearest the origin, measured by its larger coordinate, so that marks suit
      // the narrowest reach. The start value of 10 caps the result and the next line keeps it at
      // 0.1 or more.
      for (auto p : shape.points) m = std::min(m, std::max(std::fabs(p.x), std::fabs(p.y)));
      return std::max(m, 0.1f);
    }
  }
  return 0.2f;
}

}  // namespace

engine::SpriteRef PropSprite(const ShapeSpec& shape, Color color, PropLook look) {
  std::vector<SpriteShape> shapes;
  SpriteShape body = Base(shape, color);
  body.stroke = engine::SpriteStroke{Shade(color, 0.55f), 0.06f};
  shapes.push_back(body);
  float e = Extent(shape);
  switch (look) {
    case PropLook::Peg: {
      // A round nail head in the middle: something to hook the arm around.
      SpriteShape head;
      head.kind = SpriteShapeKind::Circle;
      // Half the extent until the cap takes over at 0.32: an extent of 0.2 gives 0.1, an extent of
      // 0.5 gives 0.16.
      head.radius = std::min(0.16f, e * 0.5f);
      head.fill = Tint(color, 0.35f);
      head.stroke = engine::SpriteStroke{Shade(color, 0.5f), 0.03f};
      shapes.push_back(head);
      break;
    }
    case PropLook::ForbiddenPeg: {
      // A "no entry" sign: the arm may bend around polygons only.
      SpriteShape ring;
      ring.kind = SpriteShapeKind::Circle;
      ring.radius = e * 0.62f;
      ring.hasFill = false;
      // The lower limits on ring and bar thickness keep the sign visible on small pegs: an extent
      // of 0.2 would give a ring stroke of 0.028, so 0.04 is used.
      ring.stroke = engine::SpriteStroke{Color(1, 1, 1, 0.9f), std::max(0.04f, e * 0.14f)};
      shapes.push_back(ring);
      SpriteShape bar;
      bar.kind = SpriteShapeKind::RoundedRect;
      bar.size = {e * 1.0f, std::max(0.05f, e * 0.22f)};
      bar.radius = bar.size.y / 2;
      bar.fill = Color(1, 1, 1, 0.95f);
      shapes.push_back(bar);
      break;
    }
    case PropLook::Obstacle: {
      // A lighter copy of the body at 60 percent, shrunk about the origin. Each kind keeps its
      // size in a different field, so each is scaled separately.
      SpriteShape inner = Base(shape, Tint(color, 0.25f));
      if (inner.kind == SpriteShapeKind::Circle) inner.radius *= 0.6f;
      if (inner.kind == SpriteShapeKind::RoundedRect) inner.size = inner.size * 0.6f;
      if (inner.kind == SpriteShapeKind::Polygon)
        for (auto& p : inner.points) p = p * 0.6f;
      shapes.push_back(inner);
      break;
    }
    case PropLook::Target: {
      // A gem with a shine.
      SpriteShape shine;
      shine.kind = SpriteShapeKind::Circle;
      // The offset and radius keep the shine inside a circle of the same extent: its far edge lies
      // about 0.42 + 0.28 = 0.7 extents from the centre.
      shine.center = {-e * 0.3f, e * 0.3f};
      shine.radius = e * 0.28f;
      shine.fill = Color(1, 1, 1, 0.75f);
      shapes.push_back(shine);
      break;
    }
  }
  return Make("prop", std::move(shapes), Outline(shape));
}

engine::SpriteRef DiscSprite(float radius, Color fill, Color stroke, float strokeWidth) {
  SpriteShape s;
  s.kind = SpriteShapeKind::Circle;
  s.radius = radius;
  s.fill = fill;
  // A width of zero or less leaves the stroke unset.
  if (strokeWidth > 0) s.stroke = engine::SpriteStroke{stroke, strokeWidth};
  return Make("disc", {s}, CirclePath({0, 0}, radius));
}

engine::SpriteRef RingSprite(float radius, Color color, float width) {
  SpriteShape s;
  s.kind = SpriteShapeKind::Circle;
  s.radius = radius;
  s.hasFill = false;
  s.stroke = engine::SpriteStroke{color, width};
  return Make("ring", {s}, CirclePath({0, 0}, radius));
}

}  // namespace game
