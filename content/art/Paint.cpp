/*
 * Supplies the shared painting helpers for cairo art: colour mixing, star paths, gradient sources,
 * fill-and-outline, blurred shapes and paper specks. Gradient setters only install a source, so
 * they come before a fill such as the one in FillThenOutline. Both soft-drawing entry points work
 * out a device-space rectangle and hand it to BlurredMask, which renders the callback into an
 * alpha surface, blurs it with BoxBlur and paints one colour through it. They differ in how they
 * find that rectangle: SoftShape measures a path, while SoftDraw takes the whole surface.
 */
#include "art/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::art {

Rgba Hex(std::uint32_t rgb, double a) {
    return Rgba::Hex(rgb, a);
}

Rgba Mix(const Rgba& x, const Rgba& y, double t) {
    return x.Mix(y, t);
}

// The sign picks the target: 0.25 mixes a quarter of the way to white, -0.25 a quarter of the way
// to the ink colour rather than black. Both targets carry the alpha of c, so shading is not meant
// to alter opacity.
Rgba Shade(const Rgba& c, double amount) {
    if (amount >= 0) return Mix(c, Rgba{1, 1, 1, c.a}, amount);
    return Mix(c, palette::inkLine.WithAlpha(c.a), -amount);
}

Rgba WithAlpha(const Rgba& c, double a) {
    return c.WithAlpha(a);
}

// Only adds a closed outline; the caller fills or strokes it. Vertices alternate between outer and
// inner radius, so 5 points give 10 vertices 36 degrees apart. Subtracting pi / 2 puts the first
// tip straight up at rotation 0, because y grows downwards.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    const double pi = std::numbers::pi;
    // Keeps a path already under construction and stops a line from joining it to the star.
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = rotation - pi / 2 + i * pi / points;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

namespace {
void AddStops(cairo_pattern_t* p, const Stops& stops) {
    for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}
}  // namespace

void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    // The context holds its own reference after cairo_set_source, so this releases only the local
    // one.
    cairo_pattern_destroy(p);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Stops& stops) {
    // Both circles share a centre, so offset 0 lies on radius r0 and offset 1 on r1.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void FillThenOutline(cairo_t* cr, const Rgba& line, double width) {
    // Fills with whatever source is current and keeps the path, which the outline still needs.
    cairo_fill_preserve(cr);
    StrokePath(cr, line, width);
}

void FillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::FillAndOutline(cr, fill, line, width);
}

namespace {

// One horizontal and one vertical box pass over an A8 buffer.
void BoxBlur(std::vector<float>& px, int w, int h, int r) {
    if (r < 1) return;
    std::vector<float> tmp(px.size());
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float acc = 0;
        const float* row = &px[static_cast<size_t>(y) * w];
        // Seeds the window sum for x = 0, repeating the edge pixel for positions outside the row.
        // With r = 2 it adds pixels 0, 0, 0, 1, 2, so there are always 2r + 1 samples and norm
        // stays constant.
        for (int i = -r; i <= r; ++i) acc += row[std::clamp(i, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            tmp[static_cast<size_t>(y) * w + x] = acc * norm;
            // Slides the window one pixel by adding the entering sample and dropping the leaving
            // one, so the cost per pixel does not grow with r.
            acc += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
        }
    }
    for (int x = 0; x < w; ++x) {
        float acc = 0;
        for (int i = -r; i <= r; ++i) acc += tmp[static_cast<size_t>(std::clamp(i, 0, h - 1)) * w + x];
        for (int y = 0; y < h; ++y) {
            px[static_cast<size_t>(y) * w + x] = acc * norm;
            acc += tmp[static_cast<size_t>(std::min(y + r + 1, h - 1)) * w + x] -
                   tmp[static_cast<size_t>(std::max(y - r, 0)) * w + x];
        }
    }
}

// Renders `draw` into a blurred alpha mask over the device rectangle [minX, maxX] x [minY, maxY]
// and paints `color` through it.
void BlurredMask(cairo_t* cr, const std::function<void(cairo_t*)>& draw, double radius, const Rgba& color,
                 double dx, double dy, double minX, double minY, double maxX, double maxY) {
    if (maxX <= minX || maxY <= minY) return;
    cairo_matrix_t userMatrix;
    cairo_get_matrix(cr, &userMatrix);

    // Blur at reduced resolution: large soft shadows stay cheap and smooth.
    const double down = std::max(1.0, radius / 6.0);
    // Leaves a margin for the blur to spread into beyond the bounds.
    const double pad = radius * 1.6 + 2;
    const double ox = minX - pad, oy = minY - pad;
    const int w = static_cast<int>(std::ceil((maxX - minX + 2 * pad) / down));
    const int h = static_cast<int>(std::ceil((maxY - minY + 2 * pad) / down));
    // An oversized mask means nothing is painted at all, rather than a cropped or coarser blur.
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return;

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    cairo_scale(mc, 1.0 / down, 1.0 / down);
    // Cairo applies the latest transform first: a point is shifted by dx, dy in user units, mapped
    // to device space by the caller's matrix, moved to the mask origin, then scaled down. The
    // radius, by contrast, is in device pixels.
    cairo_translate(mc, -ox, -oy);
    cairo_transform(mc, &userMatrix);
    cairo_translate(mc, dx, dy);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    draw(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);

    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<float> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = data[y * stride + x];
    // Converts the radius to mask pixels for three box passes, which together approximate a
    // Gaussian. Radius 24 gives 24 / 4 / 1.7 = 3.53, so r = 4; radius 3 gives r = 2.
    const int r = std::max(1, static_cast<int>(std::lround(radius / down / 1.7)));
    for (int pass = 0; pass < 3; ++pass) BoxBlur(px, w, h, r);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[y * stride + x] =
                static_cast<unsigned char>(std::clamp(px[static_cast<size_t>(y) * w + x], 0.0f, 255.0f));
    // Tells cairo that the pixels were changed directly, so it does not use stale cached contents.
    cairo_surface_mark_dirty(mask);

    cairo_save(cr);
    // The mask is already in device space, so the caller's matrix must not be applied a second
    // time. The caller's clip still limits the painting.
    cairo_identity_matrix(cr);
    cairo_pattern_t* mp = cairo_pattern_create_for_surface(mask);
    cairo_matrix_t m;
    // A pattern matrix maps from the target to the pattern, hence the shrinking scale. With down =
    // 4 and ox = 100, device x 140 reads mask x 10.
    cairo_matrix_init_scale(&m, 1.0 / down, 1.0 / down);
    cairo_matrix_translate(&m, -ox, -oy);
    cairo_pattern_set_matrix(mp, &m);
    cairo_pattern_set_filter(mp, CAIRO_FILTER_GOOD);
    SetColor(cr, color);
    cairo_mask(cr, mp);
    cairo_pattern_destroy(mp);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace

void SoftShape(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double radius, const Rgba& color,
               double dx, double dy) {
    // Device-space bounds of the shape.
    cairo_save(cr);
    // The current path is not part of what cairo_save keeps, so any path the caller had pending is
    // lost here.
    cairo_new_path(cr);
    cairo_translate(cr, dx, dy);
    // The callback runs once here for measuring and again for the mask, so it should build the
    // same path both times and leave the filling to this function.
    shape(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    // All four corners are transformed because under rotation any of them can become the
    // device-space extreme. An empty path has zero extents, so BlurredMask returns without
    // painting.
    double cx[4] = {x0, x1, x0, x1}, cy[4] = {y0, y0, y1, y1};
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &cx[i], &cy[i]);
        minX = std::min(minX, cx[i]);
        maxX = std::max(maxX, cx[i]);
        minY = std::min(minY, cy[i]);
        maxY = std::max(maxY, cy[i]);
    }
    cairo_restore(cr);
    BlurredMask(
        cr,
        [&](cairo_t* c) {
            shape(c);
            cairo_fill(c);
        },
        radius, color, dx, dy, minX, minY, maxX, maxY);
}

void SoftDraw(cairo_t* cr, const std::function<void(cairo_t*)>& draw, double radius, const Rgba& color,
              double dx, double dy) {
    double x0, y0, x1, y1;
    cairo_save(cr);
    // With the clip and matrix reset, the clip extents are the full surface in device pixels. The
    // callback may therefore fill, stroke or draw text without being measured, at the cost of a
    // surface-sized mask.
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    BlurredMask(cr, draw, radius, color, dx, dy, x0, y0, x1, y1);
}

void PaperGrain(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed, double strength) {
    Rng rng(seed);
    // One speck per 180 square units: a 360 x 200 area gets 400, and an area below 180 gets none.
    const int n = static_cast<int>(w * h / 180.0);
    for (int i = 0; i < n; ++i) {
        const double px = x + rng.Uniform(0, w), py = y + rng.Uniform(0, h);
        // About two specks in three are dark brown and the rest near white, each with 0.2 to 1.0
        // of the given strength as its alpha.
        const bool dark = rng.Next() % 3 != 0;
        cairo_set_source_rgba(cr, dark ? 0.45 : 1.0, dark ? 0.36 : 1.0, dark ? 0.22 : 0.95,
                              strength * rng.Uniform(0.2, 1.0));
        cairo_rectangle(cr, px, py, rng.Uniform(0.8, 2.2), rng.Uniform(0.8, 2.2));
        cairo_fill(cr);
    }
}

}  // namespace content::art
