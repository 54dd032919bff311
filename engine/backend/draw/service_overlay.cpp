/*
 * Draws a full-screen test ad and a consent dialog over the game, and turns taps on them into
 * calls on the services behind them. No state is kept here: the engine's subsystems are asked
 * afresh on each call. Drawing and tapping both build a Layout from the logical screen size, so a
 * button answers where it is drawn as long as both get the same size. The dialog is painted after
 * the ad but tapped before it.
 */
#include "engine/backend/draw/service_overlay.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/draw/digest.h"
#include "engine/backend/draw/draw_internal.h"
#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/services/consent.h"
#include "engine/services/covering_screen.h"
#include "engine/services/test_ad_network.h"

namespace engine::backend {

namespace {

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;  // logical pixels, y down
  // All four edges count as inside.
  bool Contains(double px, double py) const {
    return px >= x && px <= x + w && py >= y && py <= y + h;
  }
};

// One layout for drawing and for taps.
struct Layout {
  // The card keeps 36 pixels from each side and is centred in height; the buttons share its width
  // with three equal gaps. On a 720 x 1280 screen the card is 648 wide from y = 475, each button
  // is (648 - 72) / 2 = 288 wide at y = 713, Refuse starts at x = 60 and Accept at x = 372.
  explicit Layout(double width, double height) {
    close = {width - 84, 12, 72, 72};
    double cardH = 330;
    card = {36, (height - cardH) / 2, width - 72, cardH};
    double gap = 24, bw = (card.w - 3 * gap) / 2, bh = 68;
    refuse = {card.x + gap, card.y + card.h - gap - bh, bw, bh};
    accept = {card.x + 2 * gap + bw, refuse.y, bw, bh};
  }
  Rect close, card, refuse, accept;
};

// An engine without the service counts as showing no form, so true also means that FindSubsystem
// finds it; TapServiceOverlay relies on that.
bool ConsentFormShowing(Engine& engine) {
  auto* consent = engine.FindSubsystem<consent::ConsentService>();
  return consent && consent->formShowing();
}

std::optional<ads::ShowingAd> ShowingAd(Engine& engine) {
  auto* network = engine.FindSubsystem<ads::TestAdNetwork>();
  return network ? network->showing() : std::nullopt;
}

const char* KindTitle(ads::AdKind kind) {
  switch (kind) {
    case ads::AdKind::Interstitial:
      return "Interstitial ad";
    case ads::AdKind::Rewarded:
      return "Rewarded ad";
    case ads::AdKind::RewardedInterstitial:
      return "Rewarded interstitial ad";
    case ads::AdKind::AppOpen:
      return "App open ad";
    case ads::AdKind::Banner:
      return "Banner ad";
  }
  // Reached only by a value outside the cases above.
  return "Ad";
}

bool HasReward(ads::AdKind kind) {
  return kind == ads::AdKind::Rewarded || kind == ads::AdKind::RewardedInterstitial;
}

void Font(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Centred lines from the baseline `y`; returns the baseline after the last line.
double CentredText(cairo_t* cr, const std::string& text, double centreX, double y, double width,
                   Color color) {
  // Wrapping and measuring use the font already set on `cr`, so callers choose it with Font first.
  detail::SetColor(cr, color);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  for (const auto& line : detail::WrapLines(cr, text, width, true)) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, line.c_str(), &e);
    // Centred by the advance, which counts the space around the glyphs, not just their ink.
    cairo_move_to(cr, centreX - e.x_advance / 2, y);
    cairo_show_text(cr, line.c_str());
    y += fe.height;
  }
  return y;
}

void Button(cairo_t* cr, const Rect& r, const char* label, Color fill, Color ink) {
  // A caption drawn earlier leaves a current point, which must not join this outline.
  cairo_new_path(cr);
  detail::RoundedRectPath(cr, r.x, r.y, r.w, r.h, 14);
  detail::SetColor(cr, fill);
  cairo_fill(cr);
  Font(cr, 26, true);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Text is placed by its baseline, so it is moved down from the middle by half of ascent minus
  // descent: with 24 and 6 the baseline lies 9 below the centre and the line spans 15 each way.
  CentredText(cr, label, r.x + r.w / 2, r.y + r.h / 2 + (fe.ascent - fe.descent) / 2, r.w, ink);
}

// The ad's status line: what changes on its screen while it shows.
std::string AdStatus(const ads::ShowingAd& ad) {
  if (!ad.opened) return "Opening...";
  if (!HasReward(ad.kind)) return "";
  if (ad.rewarded) return "Reward granted";
  // Rounded up and held at 1, so the countdown does not show 0 while the reward is still pending:
  // 2.3 gives 3, and 0 gives 1.
  int seconds = std::max(1, static_cast<int>(std::ceil(ad.secondsToReward)));
  return "Reward in " + std::to_string(seconds) + " s";
}

void DrawAd(cairo_t* cr, const ads::ShowingAd& ad, const Layout& l, double w, double h) {
  const Color ink(0.95f, 0.96f, 0.98f, 1), dim(0.7f, 0.74f, 0.8f, 1);
  cairo_set_source_rgb(cr, 0.11, 0.13, 0.18);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);

  // "TEST AD" badge, top left.
  detail::RoundedRectPath(cr, 16, 24, 118, 44, 10);
  cairo_set_source_rgb(cr, 0.98, 0.75, 0.18);
  cairo_fill(cr);
  Font(cr, 20, true);
  CentredText(cr, "TEST AD", 75, 53, 118, Color(0.12f, 0.1f, 0.05f, 1));

  // The close control, top right: a ring with a cross.
  double cx = l.close.x + l.close.w / 2, cy = l.close.y + l.close.h / 2;
  cairo_new_path(cr);  // text leaves a current point that the ring would join
  cairo_arc(cr, cx, cy, 24, 0, 2 * std::numbers::pi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
  // The path is kept so that the same ring can be stroked after its fill.
  cairo_fill_preserve(cr);
  detail::SetColor(cr, ink);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - 9, cy - 9);
  cairo_line_to(cr, cx + 9, cy + 9);
  cairo_move_to(cr, cx + 9, cy - 9);
  cairo_line_to(cr, cx - 9, cy + 9);
  cairo_stroke(cr);

  // From here `y` is a running baseline: each block starts where the one before ended, so a title
  // or ad-unit id that wraps pushes the rest down.
  double y = h * 0.38;
  Font(cr, 44, true);
  y = CentredText(cr, KindTitle(ad.kind), w / 2, y, w - 48, ink) + 16;
  Font(cr, 18, false);
  y = CentredText(cr, "ad unit", w / 2, y, w - 48, dim);
  y = CentredText(cr, ad.adUnitId, w / 2, y, w - 48, dim) + 40;

  std::string status = AdStatus(ad);
  if (!status.empty()) {
    Font(cr, 30, true);
    y = CentredText(cr, status, w / 2, y, w - 48, ad.rewarded ? Color(0.45f, 0.9f, 0.5f, 1) : ink) +
        8;
  }
  // Shown just while closing would lose something: after the ad has opened and before its reward
  // is granted.
  if (ad.opened && HasReward(ad.kind) && !ad.rewarded) {
    Font(cr, 18, false);
    CentredText(cr, "Closing it now gives no reward", w / 2, y, w - 48, dim);
  }
  Font(cr, 16, false);
  CentredText(cr, "A local test ad: nothing was asked of any network.", w / 2, h - 40, w - 48, dim);
}

void DrawConsent(cairo_t* cr, const Layout& l, double w, double h) {
  // A translucent black sheet dims whatever is already drawn, game or ad, before the opaque card
  // goes on top.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  const Rect& c = l.card;
  detail::RoundedRectPath(cr, c.x, c.y, c.w, c.h, 22);
  cairo_set_source_rgb(cr, 0.98, 0.98, 0.99);
  cairo_fill(cr);
  const Color ink(0.1f, 0.12f, 0.16f, 1), dim(0.35f, 0.38f, 0.44f, 1);
  Font(cr, 32, true);
  double y = CentredText(cr, "Ads and your data", c.x + c.w / 2, c.y + 64, c.w - 48, ink) + 12;
  Font(cr, 20, false);
  y = CentredText(cr, "May this game show ads and measure how they do?", c.x + c.w / 2, y, c.w - 56,
                  ink) +
      10;
  Font(cr, 16, false);
  CentredText(cr, "A local test form: the answer stays in this computer's data folder.",
              c.x + c.w / 2, y, c.w - 56, dim);
  Button(cr, l.refuse, "Refuse", Color(0.86f, 0.87f, 0.9f, 1), ink);
  Button(cr, l.accept, "Accept", Color(0.2f, 0.62f, 0.34f, 1), Color(1, 1, 1, 1));
}

}  // namespace

bool ServiceOverlayShowing(Engine& engine) {
  return !CoveringServiceScreen(engine).empty();
}

bool TapServiceOverlay(Engine& engine, Vector2 screen) {
  const auto& s = engine.Subsystem<ScreenState>();
  Layout l(s.width, s.height);
  // Taps count y from the bottom and the layout from the top: on a 1280 high screen a tap at y =
  // 1200 becomes 80, within the close control's 12 to 84.
  double x = screen.x, y = s.height - screen.y;
  // The dialog lies over an ad, so it answers first.
  if (ConsentFormShowing(engine)) {
    auto& consent = *engine.FindSubsystem<consent::ConsentService>();
    // The buttons lie 24 pixels apart, so one tap cannot give both answers.
    if (l.accept.Contains(x, y)) consent.AnswerForm(true);
    if (l.refuse.Contains(x, y)) consent.AnswerForm(false);
    return true;
  }
  if (!ShowingAd(engine)) return false;
  // A tap that misses the close control still returns true below, which keeps it from reaching the
  // game.
  if (l.close.Contains(x, y)) engine.FindSubsystem<ads::TestAdNetwork>()->CloseShowing();
  return true;
}

namespace detail {

void AddServiceOverlayDigest(Engine& engine, Digest& digest) {
  auto ad = ShowingAd(engine);
  bool consent = ConsentFormShowing(engine);
  digest.Add(consent);
  digest.Add(ad.has_value());
  if (!ad) return;
  digest.Add(static_cast<int>(ad->kind));
  digest.Add(ad->adUnitId);
  digest.Add(ad->opened);
  digest.Add(ad->rewarded);
  // The status text stands in for the raw seconds, so the digest changes when the shown number
  // does and not with every fraction: 2.9 and 2.1 both read 3 s.
  digest.Add(AdStatus(*ad));
}

// `width` and `height` are logical sizes and `k` scales them to the surface. The save and restore
// also undo the fonts, line width and round caps that the drawing leaves set.
void DrawServiceOverlay(Engine& engine, cairo_t* cr, double k, int width, int height) {
  auto ad = ShowingAd(engine);
  bool consent = ConsentFormShowing(engine);
  if (!ad && !consent) return;
  Layout l(width, height);
  cairo_save(cr);
  cairo_scale(cr, k, k);
  if (ad) DrawAd(cr, *ad, l, width, height);
  if (consent) DrawConsent(cr, l, width, height);
  cairo_restore(cr);
}

}  // namespace detail

}  // namespace engine::backend
