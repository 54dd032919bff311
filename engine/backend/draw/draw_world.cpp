// The world's items, each in world units through the main camera: sprites, lines, meshes,
// lights and particle systems (the frame plan orders them by sorting layer and order).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/draw/draw_internal.h"
#include "engine/backend/draw/frame_plan.h"
#include "engine/backend/draw/sprite_cache.h"
#include "engine/core/engine.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine::backend::detail {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Takes only the x and y rows: columns 0 and 1 become the linear part, column 3 the translation,
// and z is dropped. A transform that doubles and moves by (3, 4) gives xx = yy = 2, x0 = 3, y0 =
// 4.
cairo_matrix_t ToCairo(const Matrix4x4& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]);
  return c;
}

// Cairo puts a context into a lasting error state when handed a singular matrix, and nothing drawn
// through it afterwards shows, so the matrix is tested before use. A NaN or infinity in the linear
// part makes the determinant non-finite and is refused as well.
bool Invertible(const cairo_matrix_t& m) {
  double det = m.xx * m.yy - m.xy * m.yx;
  return std::isfinite(det) && std::abs(det) > 1e-12;
}

void DrawSprite(cairo_t* cr, const SpriteRenderer& sr, SpriteCache& cache) {
  if (!sr.sprite) return;
  cairo_matrix_t world;
  // Kept for two uses: the outline is measured in this space rather than the sprite's own, and the
  // context gets it back at the end so the next item starts from world units again.
  cairo_get_matrix(cr, &world);
  cairo_matrix_t object = ToCairo(sr.transform().localToWorldMatrix());
  if (!Invertible(object)) return;  // a zero scale shows nothing
  cairo_transform(cr, &object);
  // Applied after the object's transform, so the mirroring happens about the sprite's own origin,
  // before its rotation and position.
  if (sr.flipX || sr.flipY) cairo_scale(cr, sr.flipX ? -1 : 1, sr.flipY ? -1 : 1);

  if (sr.material().IsKeywordEnabled("OUTLINE_ON")) {
    // The highlight: a ring around the outline, its width in world units whatever the scale.
    double w = std::max(0.0f, sr.EffectiveFloat("_OutlineSize")) * SpriteRenderer::kOutlineUnit;
    Color c = sr.EffectiveColor("_OutlineColor");
    // The cache is tried first, and the ring is drawn from the shapes only when it returns false.
    // This comes before the sprite itself, which then covers the part of the ring lying under it.
    if (w > 0 && c.a > 0 && !cache.DrawOutline(cr, sr.sprite, world, w, c))
      OutlineRing(cr, *sr.sprite, world, w, c);
  }
  Color tint = Mul(sr.color, sr.material().color());
  if (!cache.Draw(cr, sr.sprite, tint)) DrawSpriteShapes(cr, *sr.sprite, tint);
  cairo_set_matrix(cr, &world);
}

void DrawLine(cairo_t* cr, const LineRenderer& line) {
  std::vector<Vector3> pts = line.WorldPositions();
  if (pts.size() < 2) return;
  // One Cairo stroke has one width, so a tapering line is drawn at its mean: 0.2 to 0.4 gives 0.3
  // throughout.
  double width = (line.startWidth + line.endWidth) / 2.0;
  // Written as a negated test so that a NaN width is refused along with zero and negative ones.
  if (!(width > 0) || !std::isfinite(width)) return;
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  if (line.loop) cairo_close_path(cr);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, line.numCapVertices > 0 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr,
                      line.numCornerVertices > 0 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  Color base = line.EffectiveColor("_Color");
  Color a = Mul(base, line.startColor), b = Mul(base, line.endColor);
  if (a == b) {
    SetColor(cr, a);
    cairo_stroke(cr);
    return;
  }
  // The gradient follows the straight line from the first point to the last, not the length of the
  // path. For (0,0), (5,5), (10,0) the middle point gets the halfway colour.
  cairo_pattern_t* g =
      cairo_pattern_create_linear(pts.front().x, pts.front().y, pts.back().x, pts.back().y);
  cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
}

// Flat triangles of one colour go into one path, so the edges they share are filled whole
// rather than as two half-covered anti-aliased edges; shaded ones are rasterised together.
void DrawMesh(cairo_t* cr, const MeshRenderer& mesh) {
  size_t n = mesh.vertices.size();
  Matrix4x4 m = mesh.transform().localToWorldMatrix();
  Color tint = mesh.EffectiveColor("_Color");
  // Corner colours count only when there is exactly one per vertex; with any other number the
  // whole mesh takes the tint alone.
  bool perVertex = mesh.colors.size() == n;
  std::vector<Vector2> shadedCorners;
  std::vector<Color> shadedColors;
  bool flatPending = false;
  Color flatColor;
  // Triangles wait in a flat path or in the shaded lists, and each kind flushes the other before
  // it adds its own. So only one of the two holds anything at a time, and triangles keep their
  // order in the index list.
  auto flushFlat = [&] {
    if (!flatPending) return;
    SetColor(cr, flatColor);
    cairo_fill(cr);
    flatPending = false;
  };
  auto flushShaded = [&] {
    if (shadedCorners.empty()) return;
    FillGouraudTriangles(cr, shadedCorners, shadedColors);
    shadedCorners.clear();
    shadedColors.clear();
  };
  cairo_new_path(cr);
  // Leftover indices that make no full triangle are ignored: 7 indices give two triangles.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    int idx[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
    bool ok = true;
    for (int i : idx) ok = ok && i >= 0 && static_cast<size_t>(i) < n;
    if (!ok) continue;  // a bad index draws nothing rather than reading past the list
    Vector3 p[3];
    Color c[3];
    for (int j = 0; j < 3; ++j) {
      p[j] = m.MultiplyPoint(mesh.vertices[static_cast<size_t>(idx[j])]);
      c[j] = Mul(tint, perVertex ? mesh.colors[static_cast<size_t>(idx[j])] : Color::white());
    }
    if (c[0] == c[1] && c[1] == c[2]) {
      flushShaded();
      // One path can have only one colour, so red, red, blue becomes two fills.
      if (flatPending && !(flatColor == c[0])) flushFlat();
      flatPending = true;
      flatColor = c[0];
      cairo_move_to(cr, p[0].x, p[0].y);
      cairo_line_to(cr, p[1].x, p[1].y);
      cairo_line_to(cr, p[2].x, p[2].y);
      cairo_close_path(cr);
      continue;
    }
    flushFlat();
    for (int j = 0; j < 3; ++j) {
      shadedCorners.push_back(p[j].xy());
      shadedColors.push_back(c[j]);
    }
  }
  flushFlat();
  flushShaded();
  cairo_new_path(cr);
}

void DrawLight(cairo_t* cr, const Light2D& light, LightCache& cache) {
  if (!(light.radius > 0) || !(light.intensity > 0)) return;
  Vector2 c = light.transform().position().xy();
  // Intensity stops counting at 4 and is then scaled by the colour's alpha: intensity 6 with alpha
  // 0.5 gives strength 2.
  float strength = std::min(light.intensity, 4.0f) * light.color.a;
  if (!cache.Draw(cr, c, light.radius, light.color, strength))
    AddLightGradient(cr, c, light.radius, light.color, strength);
}

void DrawParticles(cairo_t* cr, const ParticleSystem& ps, DotPainter& painter) {
  // Particles of about the same age share one colour and one fill: one shape of many dots is
  // far cheaper than a fill per dot.
  constexpr int kBuckets = 16;
  std::vector<const Particle*> buckets[kBuckets];
  for (const Particle& p : ps.particles()) {
    float t = std::clamp(p.progress(), 0.0f, 1.0f);
    // Progress 0.5 lands in bucket 8; progress 1 would give 16, so it is held to the last bucket,
    // 15.
    buckets[std::min(kBuckets - 1, static_cast<int>(t * kBuckets))].push_back(&p);
  }
  std::vector<Dot> dots;
  for (int b = 0; b < kBuckets; ++b) {
    if (buckets[b].empty()) continue;
    Particle mid = *buckets[b].front();
    // A copy of one particle, set to the middle of the bucket's age range, supplies the colour for
    // all of them: in bucket 8 a lifetime of 2 gives age 2 * 8.5 / 16 = 1.0625. Sizes are still
    // taken per particle below.
    mid.age = mid.lifetime * (static_cast<float>(b) + 0.5f) / kBuckets;
    Color c = ps.ColorAt(mid);
    if (c.a <= 0) continue;
    dots.clear();
    for (const Particle* p : buckets[b]) {
      double r = ps.SizeAt(*p) / 2.0;
      if (r > 0) dots.push_back({p->position.xy(), r});
    }
    if (painter.Fill(cr, dots, c)) continue;
    cairo_new_path(cr);
    for (const Dot& d : dots) {
      // Without a new sub-path, cairo_arc would join each dot to the one before with a straight
      // line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, d.center.x, d.center.y, d.radius, 0, 2 * kPi);
    }
    SetColor(cr, c);
    cairo_fill(cr);
  }
}

}  // namespace

// Expects the context's matrix to map world units to the surface already, and the item's pointer
// for its kind to be set, as CollectWorld leaves it. Widgets, banners and the overlay draw nothing
// here.
void DrawWorldItem(cairo_t* cr, const PlanItem& item, SpriteCache& sprites) {
  switch (item.kind) {
    case ItemKind::Sprite:
      DrawSprite(cr, *item.sprite, sprites);
      break;
    case ItemKind::Line:
      DrawLine(cr, *item.line);
      break;
    case ItemKind::Mesh:
      DrawMesh(cr, *item.mesh);
      break;
    case ItemKind::Light:
      DrawLight(cr, *item.light, sprites.lights());
      break;
    case ItemKind::Particles:
      DrawParticles(cr, *item.particles, sprites.dots());
      break;
    default:
      break;
  }
}

}  // namespace engine::backend::detail
