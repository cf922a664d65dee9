/*
 * Builds paths and paints them on a Cairo context. The gradient fills set up a pattern, add its
 * stops and hand it to FillWith, which paints the current path and frees the pattern. The path
 * helpers only add to the path, so a fill or stroke must follow them. Source colour, line width,
 * cap and join stay set on the context afterwards, except where a function saves and restores it.
 */
#include "content/draw/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::draw {

namespace {

void AddStop(cairo_pattern_t* p, double offset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

// Takes over the caller's reference to p. The context holds its own reference once the source is
// set, so releasing p here is fine, but the caller must not use it again.
void FillWith(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // clamp would be undefined for a negative size: the radius never exceeds half the shorter side.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    constexpr double kPi = std::numbers::pi;
    // Starts a new sub-path so that no line runs from an earlier current point to the first arc.
    // Cairo then joins the four corner arcs with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state. Nothing is added in that case, so a
    // following fill sees only the path that was there before.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    // Cairo keeps path points already transformed, so the ellipse survives the restore, and a
    // later stroke gets an even width instead of one stretched by rx and ry.
    cairo_restore(cr);
}

void FillPath(cairo_t* cr, const Color& c) {
    SetColor(cr, c);
    cairo_fill(cr);
}

void StrokePath(cairo_t* cr, const Color& c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void RoundStroke(cairo_t* cr, const Color& c, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokePath(cr, c, width);
}

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, const Color& c) {
    RoundedRectPath(cr, x, y, w, h, r);
    SetColor(cr, c);
    cairo_fill(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top);
    AddStop(p, 1, bottom);
    FillWith(cr, p);
}

void FillHorizontal(cairo_t* cr, double x0, double x1, const Color& left, const Color& right) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    AddStop(p, 0, left);
    AddStop(p, 1, right);
    FillWith(cr, p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double radius, const Color& inner, const Color& outer) {
    // The lower bound keeps the outer circle from shrinking to nothing. Beyond the radius the path
    // is filled with the outer colour, since Cairo gradients extend their last stop by default.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(radius, 0.001));
    AddStop(p, 0, inner);
    AddStop(p, 1, outer);
    FillWith(cr, p);
}

void FillAndOutline(cairo_t* cr, const Color& fill, const Color& outline, double width) {
    SetColor(cr, fill);
    // Keeps the path for the stroke, which is centred on the edge and so covers half its width of
    // the fill.
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void SoftShadowRect(cairo_t* cr, double x, double y, double w, double h, double r, double blur,
                    const Color& shadow) {
    constexpr int kRings = 8;
    // With a blur of 16 the rectangles grow by 16, 14 and so on down to 2 px per side. All eight
    // overlap in the middle and only the widest reaches the rim, which makes the fall-off. An
    // alpha of 0.4 gives 0.05 per layer, building up to about 0.34 under normal blending.
    for (int i = kRings; i >= 1; --i) {
        const double grow = blur * i / kRings;
        RoundedRectPath(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
        SetColor(cr, shadow.WithAlpha(shadow.a / kRings));
        cairo_fill(cr);
    }
}

void SoftShadowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Color& shadow) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Arc and gradient both live in the scaled space, so the round fade becomes elliptical; the
    // fill must therefore come before the restore. An alpha of 0.5 falls to 0.3 at 55% of the way
    // out and to 0 at the rim.
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    AddStop(p, 0, shadow);
    AddStop(p, 0.55, shadow.WithAlpha(shadow.a * 0.6));
    AddStop(p, 1, shadow.WithAlpha(0));
    FillWith(cr, p);
    cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, const Color& light) {
    // The arc ends where the gradient reaches zero alpha, so no edge shows. Start with an empty
    // path: cairo_arc would draw a line from an existing current point.
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    AddStop(p, 0, light);
    AddStop(p, 0.4, light.WithAlpha(light.a * 0.45));
    AddStop(p, 1, light.WithAlpha(0));
    FillWith(cr, p);
}

}  // namespace content::draw
