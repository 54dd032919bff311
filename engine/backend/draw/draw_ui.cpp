// The screen-space UI over the world: panels, images with fill, text labels, buttons.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/draw/draw_internal.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace engine::backend::detail {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Clips to the filled part of the box; false when nothing is filled.
bool ClipFill(cairo_t* cr, const Image& image, const Box& b) {
  // A fill amount that isn't finite counts as full; clamp would let a NaN through, and it would
  // pass neither test below.
  float amount = std::isfinite(image.fillAmount) ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
  if (amount <= 0) return false;
  if (amount >= 1) return true;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 grows from the right edge: at 0.25 a box 100 wide shows its last 25 pixels,
      // starting at b.x + 75.
      if (image.fillOrigin == 1)
        cairo_rectangle(cr, b.x + b.w * (1 - amount), b.y, b.w * amount, b.h);
      else
        cairo_rectangle(cr, b.x, b.y, b.w * amount, b.h);
      break;
    case FillMethod::Vertical:
      // With y pointing down, origin 1 fills from the top edge and other origins from the bottom.
      if (image.fillOrigin == 1)
        cairo_rectangle(cr, b.x, b.y, b.w, b.h * amount);
      else
        cairo_rectangle(cr, b.x, b.y + b.h * (1 - amount), b.w, b.h * amount);
      break;
    case FillMethod::Radial360: {
      // The wedge's radius is the box's whole diagonal, so its arc stays outside the corners. It
      // starts at twelve o'clock and runs clockwise, or the other way for origin 1: 0.25 clockwise
      // ends at three o'clock.
      double cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::hypot(b.w, b.h);
      double start = -kPi / 2, sweep = 2 * kPi * amount;
      cairo_move_to(cr, cx, cy);
      if (image.fillOrigin == 1)
        cairo_arc_negative(cr, cx, cy, r, start, start - sweep);
      else
        cairo_arc(cr, cx, cy, r, start, start + sweep);
      cairo_close_path(cr);
      break;
    }
  }
  // The clip outlives this call, so the caller must wrap it in cairo_save and cairo_restore.
  cairo_clip(cr);
  return true;
}

// Tints the image by the button's state colour before the alpha test, so a state with zero alpha
// draws nothing at all.
void DrawImage(cairo_t* cr, const Image& image, const Button* button, const Box& b, double unit) {
  Color c = image.color;
  if (button) c = Mul(c, button->stateColor());
  if (c.a <= 0 || b.w <= 0 || b.h <= 0) return;
  cairo_save(cr);
  if (!ClipFill(cr, image, b)) {
    cairo_restore(cr);
    return;
  }
  if (image.sprite) {
    Vector2 lo = image.sprite->boundsMin(), size = image.sprite->size();
    if (size.x > 0 && size.y > 0) {
      double sx = b.w / size.x, sy = b.h / size.y;
      // The smaller scale fits the sprite whole and centred: a 2 by 2 sprite in a 200 by 100 box
      // has scales 100 and 50, takes 50, and covers 100 by 100.
      if (image.preserveAspect) sx = sy = std::min(sx, sy);
      cairo_translate(cr, b.x + b.w / 2, b.y + b.h / 2);
      // The negative y scale turns the sprite's upward y into the surface's downward one. Points
      // pass through these calls in reverse: centred on the origin, scaled and flipped, then moved
      // to the box's middle.
      cairo_scale(cr, sx, -sy);
      cairo_translate(cr, -(lo.x + size.x / 2), -(lo.y + size.y / 2));
      DrawSpriteShapes(cr, *image.sprite, c);
    }
  } else {
    RoundedRectPath(cr, b.x, b.y, b.w, b.h, image.cornerRadius * unit);
    SetColor(cr, c);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawText(cairo_t* cr, const Text& text, const Box& b, double unit) {
  // Written as a negated comparison so that a NaN font size is rejected too.
  if (text.text.empty() || text.color.a <= 0 || !(text.fontSize > 0)) return;
  cairo_save(cr);
  SetFont(cr, text, unit);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  std::vector<std::string> lines = WrapLines(cr, text.text, b.w, text.wrap);
  double lineHeight = fe.ascent + fe.descent;
  double total = lineHeight * static_cast<double>(lines.size());
  int a = static_cast<int>(text.alignment);
  // Relies on the alignment values running row by row, three to a row: 5 gives row 1, column 2,
  // which is middle right.
  int row = a / 3, col = a % 3;
  // Text taller than its box isn't clipped here: middle rows spill equally above and below, bottom
  // rows upwards.
  double y0 = row == 0 ? b.y : row == 1 ? b.y + (b.h - total) / 2 : b.y + b.h - total;
  SetColor(cr, text.color);
  for (size_t i = 0; i < lines.size(); ++i) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, lines[i].c_str(), &e);
    double x = col == 0 ? b.x : col == 1 ? b.x + (b.w - e.x_advance) / 2 : b.x + b.w - e.x_advance;
    // Cairo places text by its baseline, hence the ascent added to the line's top.
    cairo_move_to(cr, x, y0 + lineHeight * static_cast<double>(i) + fe.ascent);
    cairo_show_text(cr, lines[i].c_str());
  }
  cairo_restore(cr);
}

}  // namespace

// Flips y, so the rectangle's max.y becomes the box's top. With scale 1, k 2 and a screen 600
// high, y from 10 to 60 gives top 1200 - 120 = 1080 and height 100.
Box ToSurface(const UIRectArea& r, double scale, double k, int screenHeight) {
  double s = scale * k;
  return {r.min.x * s, screenHeight * k - r.max.y * s, (r.max.x - r.min.x) * s,
          (r.max.y - r.min.y) * s};
}

void SetFont(cairo_t* cr, const Text& text, double unit) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, text.fontSize * unit);
}

// Hinting off: glyphs land the same wherever the text is, so screenshots repeat.
void SetFontOptions(cairo_t* cr) {
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
}

// Measures with the context's current font, so SetFont must come first. Empty text gives no lines.
std::vector<std::string> WrapLines(cairo_t* cr, const std::string& text, double width, bool wrap) {
  std::vector<std::string> out;
  std::stringstream paragraphs(text);
  std::string para;
  while (std::getline(paragraphs, para, '\n')) {
    if (!wrap) {
      out.push_back(para);
      continue;
    }
    // A paragraph of single-spaced words that fits whole is the one line the words would
    // make one by one (each shorter start of it fits too): measured once, not per word.
    const bool plain = !para.empty() && para.front() != ' ' && para.back() != ' ' &&
                       para.find("  ") == std::string::npos &&
                       para.find_first_of("\t\v\f\r") == std::string::npos;
    if (plain) {
      cairo_text_extents_t e;
      cairo_text_extents(cr, para.c_str(), &e);
      if (e.x_advance <= width) {
        out.push_back(para);
        continue;
      }
    }
    std::stringstream words(para);
    std::string word, line;
    // Greedy filling: words join the line until the next would pass the width. Reading by words
    // drops extra spaces, and a blank paragraph still yields one empty line.
    while (words >> word) {
      std::string candidate = line.empty() ? word : line + " " + word;
      cairo_text_extents_t e;
      cairo_text_extents(cr, candidate.c_str(), &e);
      // The empty-line test keeps a word wider than the box on a line of its own, unbroken,
      // without pushing an empty line before it.
      if (!line.empty() && e.x_advance > width) {
        out.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    out.push_back(line);
  }
  // getline reports nothing after a final newline, so the last empty line is added by hand: "a\n"
  // gives "a" and "".
  if (!text.empty() && text.back() == '\n') out.emplace_back();
  return out;
}

void DrawWidget(cairo_t* cr, const UIElement& e, double k, int screenHeight) {
  Box b = ToSurface(e.rect, e.scale, k, screenHeight);
  double unit = e.scale * k;
  cairo_save(cr);
  // Each turn rotates about its own pivot. Cairo applies the newest transform to points first, so
  // the last turn in the list acts innermost and the first outermost.
  for (const UITurn& turn : e.turns) {
    double px = turn.pivot.x * unit, py = screenHeight * k - turn.pivot.y * unit;
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -turn.degrees * kPi / 180);  // the surface's y points down
    cairo_translate(cr, -px, -py);
  }
  // Sizes given in canvas units inside the widget (font, corners) follow its scale too.
  const double sized = unit * e.contentScale;
  // The image goes first so the label lies over it; DrawImage restores its fill clip, so a partly
  // filled image doesn't cut the text.
  if (e.image) DrawImage(cr, *e.image, e.button, b, sized);
  if (e.text) DrawText(cr, *e.text, b, sized);
  cairo_restore(cr);
}

}  // namespace engine::backend::detail

namespace engine::backend {

// Shares the font options, font setup and wrapping used for drawing, on a one-pixel surface that
// serves only for measuring. A unit of 1 keeps the results in canvas units.
TextLayout LayOutText(const Text& text, double width) {
  TextLayout out;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  detail::SetFontOptions(cr);
  detail::SetFont(cr, text, 1);
  out.lines = detail::WrapLines(cr, text.text, width, text.wrap);
  for (const std::string& line : out.lines) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, line.c_str(), &e);
    // Takes the advance, as WrapLines does, not the inked width, so spaces at a line's ends count.
    // With no lines, widest stays 0.
    out.widest = std::max(out.widest, e.x_advance);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace engine::backend
