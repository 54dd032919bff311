#include "engine/backend/draw/item_bounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/draw/draw_internal.h"
#include "engine/backend/draw/service_overlay.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/test_ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::backend::detail {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Anti-aliasing reaches a pixel past an edge; sub-pixel placement of cached sprites a little.
constexpr double kEdge = 2;
// Text is measured at this size and scaled.
constexpr double kMeasureSize = 64;

// Grows as points go in; device pixels.
struct Extent {
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  void Add(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  // The box of a user-space box through `m`.
  void AddBox(const cairo_matrix_t& m, double ux0, double uy0, double ux1, double uy1) {
    for (double x : {ux0, ux1})
      for (double y : {uy0, uy1}) {
        double px = x, py = y;
        cairo_matrix_transform_point(&m, &px, &py);
        Add(px, py);
      }
  }
};

// How far one user unit reaches on the surface at most through `m`.
double Reach(const cairo_matrix_t& m) {
  return std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
}

PixelRect ToPixels(const Extent& e, double margin, const PixelRect& limit) {
  if (!(e.x0 <= e.x1) || !(e.y0 <= e.y1)) return {};  // nothing added: nothing drawn
  const double m = margin + kEdge;
  double x0 = std::floor(e.x0 - m), y0 = std::floor(e.y0 - m);
  double x1 = std::ceil(e.x1 + m), y1 = std::ceil(e.y1 + m);
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
      !std::isfinite(margin))
    return limit;  // an unbounded item may touch the whole screen
  PixelRect r{static_cast<int>(std::max<double>(x0, limit.x0)),
              static_cast<int>(std::max<double>(y0, limit.y0)),
              static_cast<int>(std::min<double>(x1, limit.x1)),
              static_cast<int>(std::min<double>(y1, limit.y1))};
  return r.empty() ? PixelRect{} : r;
}

cairo_matrix_t ToCairo(const Matrix4x4& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]);
  return c;
}

double StrokeMargin(const Sprite& sprite) {
  double margin = 0;
  for (const SpriteShape& s : sprite.shapes())
    if (s.stroke) margin = std::max(margin, static_cast<double>(s.stroke->width));
  return margin;
}

PixelRect SpriteBounds(const SpriteRenderer& sr, const cairo_matrix_t& world,
                       const PixelRect& limit) {
  if (!sr.sprite) return {};
  cairo_matrix_t object = ToCairo(sr.transform().localToWorldMatrix());
  cairo_matrix_t m;
  cairo_matrix_multiply(&m, &object, &world);
  if (sr.flipX || sr.flipY) {
    cairo_matrix_t flip;
    cairo_matrix_init_scale(&flip, sr.flipX ? -1 : 1, sr.flipY ? -1 : 1);
    cairo_matrix_multiply(&m, &flip, &m);
  }
  const Sprite& s = *sr.sprite;
  double stroke = StrokeMargin(s);
  Extent e;
  e.AddBox(m, s.boundsMin().x - stroke, s.boundsMin().y - stroke, s.boundsMax().x + stroke,
           s.boundsMax().y + stroke);
  double margin = 0;
  if (sr.material().IsKeywordEnabled("OUTLINE_ON")) {
    // The ring is stroked 4 outline widths wide in world units about the outline.
    double w = std::max(0.0f, sr.EffectiveFloat("_OutlineSize")) * SpriteRenderer::kOutlineUnit;
    margin = 2 * w * Reach(world);
  }
  return ToPixels(e, margin, limit);
}

PixelRect LineBounds(const LineRenderer& line, const cairo_matrix_t& world,
                     const PixelRect& limit) {
  std::vector<Vector3> pts = line.WorldPositions();
  if (pts.size() < 2) return {};
  double width = (line.startWidth + line.endWidth) / 2.0;
  if (!(width > 0)) return {};
  Extent e;
  for (Vector3 p : pts) e.AddBox(world, p.x, p.y, p.x, p.y);
  // Cairo's miter limit lets a sharp corner reach five widths out.
  double reach = width / 2 * (line.numCornerVertices > 0 ? 1 : 10);
  return ToPixels(e, reach * Reach(world), limit);
}

PixelRect MeshBounds(const MeshRenderer& mesh, const cairo_matrix_t& world,
                     const PixelRect& limit) {
  Matrix4x4 m = mesh.transform().localToWorldMatrix();
  Extent e;
  for (Vector3 v : mesh.vertices) {
    Vector3 p = m.MultiplyPoint(v);
    e.AddBox(world, p.x, p.y, p.x, p.y);
  }
  return ToPixels(e, 0, limit);
}

PixelRect LightBounds(const Light2D& light, const cairo_matrix_t& world, const PixelRect& limit) {
  if (!(light.radius > 0) || !(light.intensity > 0)) return {};
  Vector3 c = light.transform().position();
  Extent e;
  e.AddBox(world, c.x - light.radius, c.y - light.radius, c.x + light.radius, c.y + light.radius);
  return ToPixels(e, 0, limit);
}

PixelRect ParticleBounds(const ParticleSystem& ps, const cairo_matrix_t& world,
                         const PixelRect& limit) {
  Extent e;
  for (const Particle& p : ps.particles()) {
    double r = ps.SizeAt(p) / 2.0;
    if (!(r > 0)) continue;
    e.AddBox(world, p.position.x - r, p.position.y - r, p.position.x + r, p.position.y + r);
  }
  return ToPixels(e, 0, limit);
}

PixelRect WidgetBounds(const FramePlan& plan, const UIElement& w, TextExtents& texts,
                       const PixelRect& limit) {
  const ScreenPlacement& place = plan.place;
  const double k = place.k;
  const int screenHeight = place.screenHeight;
  Box b = ToSurface(w.rect, w.scale, k, screenHeight);
  const double unit = w.scale * k, sized = unit * w.contentScale;
  // The widget's box, grown where its drawing may pass it; nothing for what draws nothing.
  double gx = 0, gy = 0;
  // (As the drawing tests them, a NaN colour included.)
  const bool image =
      w.image &&
      !((w.button ? w.image->color.a * w.button->stateColor().a : w.image->color.a) <= 0);
  const bool text =
      w.text && !w.text->text.empty() && !(w.text->color.a <= 0) && w.text->fontSize > 0;
  if (!image && !text) return {};
  if (image && w.image->sprite) {
    Vector2 size = w.image->sprite->size();
    if (size.x > 0 && size.y > 0) {
      double sx = b.w / size.x, sy = b.h / size.y;
      double g = StrokeMargin(*w.image->sprite) * std::max(std::abs(sx), std::abs(sy));
      gx = std::max(gx, g);
      gy = std::max(gy, g);
    }
  }
  if (text) {
    double font = w.text->fontSize * sized;
    if (!(font > 0) || !std::isfinite(font)) return limit;
    TextExtents::Extent t = texts.Measure(*w.text, b.w / font);
    // Overflow is taken on both sides whatever the alignment; glyphs may stand a little
    // past their advance and a line may break differently at a hair's other width, unless
    // the text is one line clearly narrower than its box (a button's caption).
    const bool roomy = t.height <= t.line && t.widest * font <= b.w - 0.05 * font;
    const double spare = w.text->wrap && !roomy ? 1.3 : 0.3;
    gx = std::max(gx, std::max(0.0, t.widest * font - b.w) + 0.3 * font);
    gy = std::max(gy, std::max(0.0, t.height * font - b.h) + spare * t.line * font);
  }
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, place.ox, place.oy);
  for (const UITurn& turn : w.turns) {
    double px = turn.pivot.x * unit, py = screenHeight * k - turn.pivot.y * unit;
    cairo_matrix_translate(&m, px, py);
    cairo_matrix_rotate(&m, -turn.degrees * kPi / 180);
    cairo_matrix_translate(&m, -px, -py);
  }
  Extent e;
  e.AddBox(m, b.x - gx, b.y - gy, b.x + b.w + gx, b.y + b.h + gy);
  return ToPixels(e, 0, limit);
}

PixelRect BannerBounds(Engine& engine, const FramePlan& plan, const PixelRect& limit) {
  auto* network = engine.FindSubsystem<ads::TestAdNetwork>();
  if (!network) return {};
  const ScreenPlacement& place = plan.place;
  Extent e;
  for (const ads::BannerView* view : network->bannersOnScreen()) {
    BannerRect r =
        PlaceBanner(view->size(), view->position(), place.screenWidth, place.screenHeight);
    // Its border is stroked 2 wide about the strip's edge.
    e.Add(place.ox + (r.x - 1) * place.k, place.oy + (r.y - 1) * place.k);
    e.Add(place.ox + (r.x + r.w + 1) * place.k, place.oy + (r.y + r.h + 1) * place.k);
  }
  return ToPixels(e, 0, limit);
}

}  // namespace

cairo_matrix_t WorldMatrix(const FramePlan& plan) {
  // The same steps, in the same order, as a context's translate, scale and rotate would
  // take, so that the world lands on the same pixels either way.
  const ScreenPlacement& p = plan.place;
  cairo_matrix_t m;
  cairo_matrix_init_identity(&m);
  cairo_matrix_translate(&m, p.ox, p.oy);
  if (!plan.worldDrawn) return m;
  const Camera& cam = *plan.camera;
  double unitsPerPixel = 2.0 * cam.orthographicSize / p.screenHeight;
  cairo_matrix_scale(&m, p.k, p.k);
  cairo_matrix_translate(&m, p.screenWidth / 2.0, p.screenHeight / 2.0);
  cairo_matrix_scale(&m, 1 / unitsPerPixel, -1 / unitsPerPixel);
  cairo_matrix_rotate(&m, -cam.transform().eulerZ() * kPi / 180);
  Vector3 cp = cam.transform().position();
  cairo_matrix_translate(&m, -cp.x, -cp.y);
  return m;
}

TextExtents::TextExtents()
    : scratch_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr_(cairo_create(scratch_)) {
  SetFontOptions(cr_);
}

TextExtents::~TextExtents() {
  cairo_destroy(cr_);
  cairo_surface_destroy(scratch_);
}

TextExtents::Extent TextExtents::Measure(const Text& text, double wrapWidth) {
  // A wrapped text depends on its width in font units; kept to a 64th of the font size.
  long width = text.wrap && std::isfinite(wrapWidth)
                   ? std::lround(std::clamp(wrapWidth, 0.0, 1e6) * kMeasureSize)
                   : -1;
  std::string key = text.text;
  key += '\0';
  key += text.bold ? 'b' : 'n';
  key += std::to_string(width);
  if (auto it = known_.find(key); it != known_.end()) return it->second;
  if (known_.size() > 4096) known_.clear();
  SetFont(cr_, text, kMeasureSize / text.fontSize);  // callers pass a positive size
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  std::vector<std::string> lines =
      WrapLines(cr_, text.text, width >= 0 ? static_cast<double>(width) : 0, text.wrap);
  Extent out;
  for (const std::string& line : lines) {
    cairo_text_extents_t e;
    cairo_text_extents(cr_, line.c_str(), &e);
    out.widest = std::max({out.widest, e.x_advance, e.x_bearing + e.width});
  }
  out.line = (fe.ascent + fe.descent) / kMeasureSize;
  out.widest /= kMeasureSize;
  out.height = out.line * static_cast<double>(lines.size());
  known_.emplace(std::move(key), out);
  return out;
}

PixelRect ItemBounds(Engine& engine, const FramePlan& plan, const PlanItem& item,
                     const cairo_matrix_t& world, TextExtents& texts) {
  const PixelRect limit = plan.place.area();
  switch (item.kind) {
    case ItemKind::Sprite:
      return SpriteBounds(*item.sprite, world, limit);
    case ItemKind::Line:
      return LineBounds(*item.line, world, limit);
    case ItemKind::Mesh:
      return MeshBounds(*item.mesh, world, limit);
    case ItemKind::Light:
      return LightBounds(*item.light, world, limit);
    case ItemKind::Particles:
      return ParticleBounds(*item.particles, world, limit);
    case ItemKind::Widget:
      return WidgetBounds(plan, plan.ui[static_cast<size_t>(item.widget)], texts, limit);
    case ItemKind::Banners:
      return BannerBounds(engine, plan, limit);
    case ItemKind::Overlay:
      return ServiceOverlayShowing(engine) ? limit : PixelRect{};
  }
  return limit;
}

}  // namespace engine::backend::detail
