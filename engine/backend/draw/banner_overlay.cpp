// Banners of the test ad network: a light strip of the banner's size at its anchor, labelled
// as a test ad with its size and ad-unit id, so a screenshot shows what a device would cover.
#include <cairo.h>

#include <algorithm>
#include <string>

#include "engine/backend/draw/digest.h"
#include "engine/backend/draw/draw_internal.h"
#include "engine/backend/draw/service_overlay.h"
#include "engine/core/engine.h"
#include "engine/services/test_ad_network.h"

namespace engine::backend {

// Turns an anchor into a rectangle in screen units, y growing downwards. A 320 x 50 banner at
// Bottom on a 1080 x 1920 screen gets x = (1080 - 320) / 2 = 380 and y = 1920 - 50 = 1870. Drawing
// and digest both call this, so they agree on the place.
BannerRect PlaceBanner(const ads::AdSize& size, ads::AdPosition position, int width, int height) {
  BannerRect r;
  r.w = size.WidthOn(width);
  r.h = size.HeightOn(height);
  const double left = 0, centre = (width - r.w) / 2, right = width - r.w;
  const double top = 0, middle = (height - r.h) / 2, bottom = height - r.h;
  using P = ads::AdPosition;
  switch (position) {
    case P::Top:
      r.x = centre, r.y = top;
      break;
    case P::Bottom:
      r.x = centre, r.y = bottom;
      break;
    case P::TopLeft:
      r.x = left, r.y = top;
      break;
    case P::TopRight:
      r.x = right, r.y = top;
      break;
    case P::BottomLeft:
      r.x = left, r.y = bottom;
      break;
    case P::BottomRight:
      r.x = right, r.y = bottom;
      break;
    case P::Center:
      r.x = centre, r.y = middle;
      break;
  }
  return r;
}

namespace detail {

namespace {

// Draws text centred on x, with its baseline at the given y.
void Label(cairo_t* cr, const std::string& text, double x, double baseline, double maxWidth,
           double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Text 200 wide at size 12 with 150 to fit is set at 12 * 150 / 200 = 9. It is measured again
  // because the centring below needs the new width.
  if (e.x_advance > maxWidth && e.x_advance > 0) {  // shrink a long id to fit its strip
    cairo_set_font_size(cr, size * maxWidth / e.x_advance);
    cairo_text_extents(cr, text.c_str(), &e);
  }
  cairo_move_to(cr, x - e.x_advance / 2, baseline);
  cairo_show_text(cr, text.c_str());
}

void DrawBanner(cairo_t* cr, const ads::BannerView& view, int width, int height) {
  BannerRect r = PlaceBanner(view.size(), view.position(), width, height);
  cairo_new_path(cr);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_set_source_rgb(cr, 0.97, 0.96, 0.9);
  // Keeps the path so that the stroke can outline the same rectangle.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.55, 0.5, 0.35);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  // "TEST AD" badge at the strip's left, the size and the id beside it.
  const double pad = std::min(8.0, r.h / 6);
  // A strip 50 high gets pad 8 and a 78 x 26 badge; one 30 high gets pad 5 and a 60 x 20 badge.
  const double badgeH = std::min(26.0, r.h - 2 * pad), badgeW = badgeH * 3;
  detail::RoundedRectPath(cr, r.x + pad, r.y + (r.h - badgeH) / 2, badgeW, badgeH, badgeH / 4);
  cairo_set_source_rgb(cr, 0.98, 0.75, 0.18);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.12, 0.1, 0.05);
  Label(cr, "TEST AD", r.x + pad + badgeW / 2, r.y + r.h / 2 + badgeH * 0.18, badgeW - 6,
        badgeH * 0.5, true);

  // The text takes what lies between the badge and the right pad: for a 320 x 50 strip it starts
  // 94 in and is 218 wide.
  const double textX = r.x + pad * 2 + badgeW, textW = r.x + r.w - pad - textX;
  const double centreX = textX + textW / 2;
  const std::string size = "Banner " + std::to_string(static_cast<int>(r.w)) + " x " +
                           std::to_string(static_cast<int>(r.h));
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.18);
  // Two lines need height: at 50 the size line is 15 high with its baseline at 23, and the id is
  // 11 high with its baseline at 40. Below 44 the id is left out.
  if (r.h >= 44) {
    Label(cr, size, centreX, r.y + r.h / 2 - 2, textW, std::min(18.0, r.h * 0.3), true);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.45);
    Label(cr, view.adUnitId(), centreX, r.y + r.h / 2 + std::min(18.0, r.h * 0.3), textW,
          std::min(13.0, r.h * 0.22), false);
  } else {
    Label(cr, size, centreX, r.y + r.h / 2 + r.h * 0.15, textW, r.h * 0.4, true);
  }
}

}  // namespace

// Adds the values DrawBanner takes from each view, so a banner that moves, resizes or changes id
// changes the digest. Anything new that the drawing depends on must be added here too, or a kept
// picture could go stale.
void AddBannerDigest(Engine& engine, Digest& digest, int width, int height) {
  auto* network = engine.FindSubsystem<ads::TestAdNetwork>();
  if (!network) return;
  for (const ads::BannerView* view : network->bannersOnScreen()) {
    BannerRect r = PlaceBanner(view->size(), view->position(), width, height);
    digest.Add(r.x);
    digest.Add(r.y);
    digest.Add(r.w);
    digest.Add(r.h);
    digest.Add(view->adUnitId());
  }
}

void DrawBanners(Engine& engine, cairo_t* cr, double k, int width, int height) {
  auto* network = engine.FindSubsystem<ads::TestAdNetwork>();
  if (!network) return;
  auto banners = network->bannersOnScreen();
  if (banners.empty()) return;
  cairo_save(cr);
  // Banners are laid out in screen units; k scales them to the context's units, and the restore
  // undoes it for later drawing.
  cairo_scale(cr, k, k);
  for (const ads::BannerView* view : banners) DrawBanner(cr, *view, width, height);
  cairo_restore(cr);
}

}  // namespace detail

}  // namespace engine::backend
