/*
 * Paints the layers of a night scene onto a caller's cairo context: sky, stars, moon, clouds, fog,
 * rain, rooftops, a figure, a landmark and darkened edges. Layers simply cover what is already
 * there, so the caller has to paint from back to front. A theme name picks sky, light and landmark
 * through substring tests, while seeded generators scatter the random details. The context is the
 * only mutable state shared between calls; the figure and the landmark restore it, the other
 * painters leave their last colour or line settings behind.
 */
#include "art/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace content::art {

namespace {
// Case-sensitive substring test, so word stems such as "librar" match both "library" and
// "libraries". An empty w is found in any string and gives true.
bool Has(std::string_view s, std::string_view w) {
    return s.find(w) != std::string_view::npos;
}
constexpr double kPi = std::numbers::pi;

// The halo rectangle is 2 units larger on each side and half as strong; it goes down first so the
// crisp pane stays on top.
void Window(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    SoftShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x - 2, y - 2, w + 4, h + 4); }, 6,
        WithAlpha(palette::amber, 0.5 * alpha));
    SetColor(cr, WithAlpha(palette::amber, alpha));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}
}  // namespace

namespace {

// The night sky of each theme, found by a word of its name (or a second word); the first match wins.
struct ThemeSky {
    // An empty otherWord means there is no second word. The first word is tested without such a
    // check, so a table row must not leave it empty.
    std::string_view word, otherWord;
    std::uint32_t top, bottom;
};
// Row order decides names with two matching words: "circus train" gets the circus sky. Landmark
// tests the same words in the same order, so change both together or sky and building will
// disagree.
constexpr ThemeSky kSkies[] = {
    {"circus", {}, 0x1d1733, 0x5a2f4a},     {"train", {}, 0x141a2e, 0x3a3f5c},
    {"librar", {}, 0x1a1a2c, 0x3b3048},     {"harbo", {}, 0x101a26, 0x2b4150},
    {"museum", {}, 0x161a30, 0x33406a},     {"opera", {}, 0x22142a, 0x5a2f48},
    {"green", "botan", 0x0f1f24, 0x24504a}, {"clock", {}, 0x1a1826, 0x4a3b3b},
    {"market", {}, 0x1f1230, 0x6a2f3b},
};
// Stays outside the table because its empty word would match any name.
constexpr ThemeSky kOtherSky = {{}, {}, 0x0c1026, 0x23305a};

// Expects lower-case theme names. The result refers to a constant with static lifetime, so it
// stays valid after the call.
const ThemeSky& SkyOf(std::string_view t) {
    // Without the empty check on the second word, the first row would match whatever the name is.
    for (const ThemeSky& sky : kSkies)
        if (Has(t, sky.word) || (!sky.otherWord.empty() && Has(t, sky.otherWord))) return sky;
    return kOtherSky;
}

}  // namespace

Rgba ThemeSkyTop(std::string_view t) {
    return Hex(SkyOf(t).top);
}
Rgba ThemeSkyBottom(std::string_view t) {
    return Hex(SkyOf(t).bottom);
}
// Tests its words in its own order, apart from the sky table. A name with both "opera" and "botan"
// takes the opera sky but the green light, as that test comes first here.
Rgba ThemeLight(std::string_view t) {
    if (Has(t, "harbo") || Has(t, "green") || Has(t, "botan")) return Hex(0x9fe3d6);
    if (Has(t, "opera") || Has(t, "market")) return Hex(0xf79a6b);
    if (Has(t, "observ")) return Hex(0xbfd4ff);
    return palette::amber;
}

// Covers the whole w by h area, so it belongs under the other layers. The middle stop is mixed at
// 0.6 but placed at 0.65, which bends the blend slightly.
void NightSky(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom) {
    SetLinear(cr, 0, 0, 0, h, {{0, top}, {0.65, Mix(top, bottom, 0.6)}, {1, bottom}});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

// Each star takes four random numbers in a fixed order, and the rays take none. Raising count
// therefore adds stars without moving the earlier ones; adding a draw inside the loop rearranges
// the sky.
void Stars(cairo_t* cr, double w, double h, std::uint32_t seed, int count, double maxSize) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Separate declarations run left to right, so x is drawn before y. As two arguments of one
        // call, their order would be up to the compiler.
        const double x = rng.Uniform(0, w), y = rng.Uniform(0, h);
        const double s = rng.Uniform(0.3, 1.0);
        // Squaring favours small stars: s = 0.5 gives a quarter of maxSize, s = 0.3 only 0.09 of
        // it.
        const double r = maxSize * s * s;
        cairo_set_source_rgba(cr, 1, 0.97, 0.88, rng.Uniform(0.35, 0.95));
        EllipsePath(cr, x, y, r, r);
        cairo_fill(cr);
        // s runs from 0.3 to 1.0, so about one star in ten, from the largest, gets cross-shaped
        // rays.
        if (s > 0.93) {
            cairo_set_line_width(cr, r * 0.5);
            cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.5);
            cairo_move_to(cr, x - r * 4, y);
            cairo_line_to(cr, x + r * 4, y);
            cairo_move_to(cr, x, y - r * 4);
            cairo_line_to(cr, x, y + r * 4);
            // Both rays share one stroke, so their half-transparent crossing is not painted twice.
            cairo_stroke(cr);
        }
    }
}

void Moon(cairo_t* cr, double x, double y, double r) {
    SoftShape(
        cr, [&](cairo_t* c) { EllipsePath(c, x, y, r * 1.5, r * 1.5); }, r * 0.9, Hex(0xf3e3b0, 0.35));
    // The gradient's centre sits up and to the left of the disc's, so the lower right edge takes
    // the deeper yellow.
    SetRadial(cr, x - r * 0.3, y - r * 0.3, r * 0.1, r, {{0, Hex(0xfff8e0)}, {1, Hex(0xf0d89a)}});
    EllipsePath(cr, x, y, r, r);
    cairo_fill(cr);
    // Two faint spots; with these offsets both end within about 0.6 r of the centre and so never
    // cross the rim.
    cairo_set_source_rgba(cr, 0.75, 0.62, 0.4, 0.25);
    EllipsePath(cr, x + r * 0.3, y + r * 0.1, r * 0.22, r * 0.18);
    cairo_fill(cr);
    EllipsePath(cr, x - r * 0.25, y + r * 0.4, r * 0.14, r * 0.12);
    cairo_fill(cr);
}

// y is the middle of the band and height is half its extent: y = 300 with height = 40 covers 260
// to 340. Alpha is zero at both ends, so no edge shows.
void FogBand(cairo_t* cr, double w, double y, double height, double alpha) {
    SetLinear(cr, 0, y - height, 0, y + height,
              {{0, Hex(0xc8d0e8, 0)}, {0.5, Hex(0xc8d0e8, alpha)}, {1, Hex(0xc8d0e8, 0)}});
    cairo_rectangle(cr, 0, y - height, w, 2 * height);
    cairo_fill(cr);
}

void RainStreaks(cairo_t* cr, double w, double h, std::uint32_t seed, int count, double alpha) {
    Rng rng(seed);
    // The round cap remains set on cr after the call.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        // Starting up to 0.05 h above the top, the longest streak length, lets some streaks enter
        // across the upper edge.
        const double x = rng.Uniform(-0.1 * w, w), y = rng.Uniform(-0.05 * h, h);
        const double len = rng.Uniform(0.02, 0.05) * h;
        // Width grows with the canvas above a floor of 0.8: 2.0 to 3.4 at w = 1000, 1.4 to 2.1 at
        // w = 500.
        cairo_set_line_width(cr, rng.Uniform(1.2, 2.6) * w / 1000.0 + 0.8);
        cairo_set_source_rgba(cr, 0.8, 0.88, 1.0, alpha * rng.Uniform(0.4, 1.0));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len * 0.18, y + len);
        cairo_stroke(cr);
    }
}

// base sets the scale of the whole deck and must be positive. With base = 1000 the front row has r
// = 140, its centres near 800, its foot at 912, and its lowest lumps near 957.
void Clouds(cairo_t* cr, double w, double base, std::uint32_t seed, const Rgba& dark, const Rgba& lit) {
    Rng rng(seed);
    // The deck itself, so no sky shows between the billows.
    SetLinear(cr, 0, 0, 0, base * 0.5, {{0, Shade(dark, -0.2)}, {1, dark}});
    cairo_rectangle(cr, 0, 0, w, base * 0.5);
    cairo_fill(cr);
    // Rows of round billows from the back (high, small) to the front (low, big). Each billow is
    // lit on top and dark below, so it stands out against the shadowed foot of the row behind;
    // the front row hangs down in lumps to `base`.
    constexpr int kRows = 5;
    for (int row = 0; row < kRows; ++row) {
        // Runs from 0 for the back row to 1 for the front row, which needs at least two rows to
        // avoid dividing by zero.
        const double t = row / (kRows - 1.0);
        const double r = base * (0.07 + 0.07 * t);
        const double line = base * (0.12 + 0.68 * t);    // centres of the row's billows
        std::vector<std::pair<double, double>> billows;  // centre x, radius
        // The step is a multiple of r, so r must be above zero for x to advance and the loop to
        // end. Starting up to one r left of the edge avoids a regular left border.
        for (double x = -r * rng.Uniform(0.0, 1.0); x < w + r; x += r * rng.Uniform(1.1, 1.7))
            billows.emplace_back(x, r * rng.Uniform(0.75, 1.25));
        const double foot = line + r * 0.8;
        // Only builds the path, so glow and body can share it. The rectangle and the circles wind
        // the same way, so their overlaps fill solid; the strip from line to foot closes gaps
        // between small billows.
        auto shape = [&](cairo_t* c) {
            cairo_rectangle(c, -r, line, w + 2 * r, foot - line);
            for (const auto& [bx, br] : billows) {
                // Keeps cairo from drawing a connecting line from the previous shape to the start
                // of this arc.
                cairo_new_sub_path(c);
                // Larger billows are raised and smaller ones lowered by half their difference from
                // r, so the tops vary more than the undersides.
                cairo_arc(c, bx, line + (r - br) * 0.5, br, 0, 2 * kPi);
            }
        };
        const Rgba body = Mix(dark, lit, 0.12 + 0.18 * t);
        if (row == kRows - 1)  // the city's glow on the undersides of the front row
            SoftShape(cr, shape, r * 0.35, WithAlpha(lit, 0.45), 0, r * 0.15);
        // Laid over the glow, so the glow shows just where it spreads past the outline.
        shape(cr);
        // The lit tone fades into the body colour about half an r above the centre line, then
        // darkens down to the foot.
        SetLinear(cr, 0, line - r * 1.25, 0, foot,
                  {{0, Mix(body, lit, 0.5)}, {0.35, body}, {1, Shade(body, -0.3)}});
        cairo_fill(cr);
    }
}

bool RainyTheme(std::string_view theme) {
    // The full phrase is needed because "train" contains "rain", and a bare test would make train
    // themes wet.
    return Has(theme, "in the rain") || Has(theme, "harbo");
}

// Fills the width from left to right with buildings standing on base. w must be positive, since
// building widths are fractions of it and they move x forward.
void Skyline(cairo_t* cr, double w, double base, double height, std::uint32_t seed, const Rgba& color,
             double windowAlpha) {
    Rng rng(seed);
    double x = -20;
    while (x < w + 20) {
        const double bw = rng.Uniform(0.08, 0.16) * w;
        const double bh = rng.Uniform(0.35, 1.0) * height;
        // Set again for each building, because Window leaves its own colour as the source.
        SetColor(cr, color);
        // Reaches 2 units below base so that no seam shows at the ground.
        cairo_rectangle(cr, x, base - bh, bw, bh + 2);
        cairo_fill(cr);
        // Gabled or flat roof, sometimes a chimney.
        if (rng.Next() % 2) {
            // The eaves overhang the walls by 4 units, and the peak rises 0.35 of the building's
            // width.
            cairo_move_to(cr, x - 4, base - bh);
            cairo_line_to(cr, x + bw / 2, base - bh - bw * 0.35);
            cairo_line_to(cr, x + bw + 4, base - bh);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else if (rng.Next() % 2) {
            cairo_rectangle(cr, x + bw * 0.7, base - bh - bw * 0.25, bw * 0.12, bw * 0.25);
            cairo_fill(cr);
        }
        // Sizes follow the building's width: bw = 100 gives panes of 12 by 16 at offsets 12, 38.4
        // and 64.8, always three columns. About one position in five is lit; dark ones are not
        // drawn.
        const double ww = bw * 0.12, wh = bw * 0.16;
        for (double wy = base - bh + wh; wy < base - wh * 1.5; wy += wh * 2.1)
            for (double wx = x + ww; wx < x + bw - ww * 1.5; wx += ww * 2.2)
                if (rng.Next() % 5 == 0) Window(cr, wx, wy, ww, wh, windowAlpha * rng.Uniform(0.5, 1.0));
        x += bw + rng.Uniform(0, 0.02) * w;
    }
}

// Drawn in a space of 100 units with the feet at (x, base) and negative y upwards. The hat ends
// near -94.5, so size = 200 gives a figure about 189 tall.
void DetectiveSilhouette(cairo_t* cr, double x, double base, double size, const Rgba& color) {
    const double s = size / 100.0;
    cairo_save(cr);
    cairo_translate(cr, x, base);
    // Scaling after the translation keeps x and base in the caller's units. A size of zero would
    // put the context into a lasting error state.
    cairo_scale(cr, s, s);
    SetColor(cr, color);
    // Coat.
    cairo_move_to(cr, -16, -66);
    cairo_curve_to(cr, -24, -50, -26, -20, -24, 0);
    cairo_line_to(cr, 24, 0);
    cairo_curve_to(cr, 26, -20, 24, -50, 16, -66);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Head and hat.
    EllipsePath(cr, 0, -76, 9, 10);
    cairo_fill(cr);
    EllipsePath(cr, 0, -84, 20, 4);
    cairo_fill(cr);
    cairo_move_to(cr, -10, -84);
    cairo_curve_to(cr, -10, -98, 10, -98, 10, -84);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Collar.
    cairo_move_to(cr, -14, -70);
    cairo_line_to(cr, -18, -60);
    cairo_line_to(cr, 18, -60);
    cairo_line_to(cr, 14, -70);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Vignette(cairo_t* cr, double w, double h, double strength) {
    // Half the diagonal, the distance from centre to corner. For 1600 by 1200 it is 1000: the
    // picture is untouched within 450, and the corners get about 0.92 of strength.
    const double r = std::hypot(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, r * 0.45, w / 2, h / 2, r * 1.05);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.03, 0.04, 0.08, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.03, 0.04, 0.08, strength);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // cairo_set_source holds its own reference, so this releases ours; without it each call would
    // leak a pattern.
    cairo_pattern_destroy(p);
}

// Stands the building on (x, base) in units of size / 100. Those units are a scale, not a limit:
// the clock tower is 150 tall and the lighthouse beam reaches 140 to the right. A name without a
// known word gets the observatory.
void Landmark(cairo_t* cr, std::string_view t, double x, double base, double size, const Rgba& color) {
    const double s = size / 100.0;
    const Rgba lit = ThemeLight(t);
    cairo_save(cr);
    cairo_translate(cr, x, base);
    cairo_scale(cr, s, s);
    // The branches start with this colour as the source and must set it again after a lit part
    // before drawing more of the body.
    SetColor(cr, color);
    auto glow = [&](double gx, double gy, double r, double a) {
        SoftShape(
            cr, [&](cairo_t* c) { EllipsePath(c, gx, gy, r, r); }, r, WithAlpha(lit, a));
    };
    if (Has(t, "circus")) {
        // Striped big top with a flag.
        cairo_move_to(cr, -70, 0);
        cairo_line_to(cr, -62, -40);
        cairo_curve_to(cr, -40, -60, -10, -80, 0, -95);
        cairo_curve_to(cr, 10, -80, 40, -60, 62, -40);
        cairo_line_to(cr, 70, 0);
        cairo_close_path(cr);
        // Keeps the outline so the same path can become the clip below.
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // Five stripes fan out from the peak to ground centres -64 to 64. The outer ones pass the
        // tent's edge at 70, so they need the clip, which the restore then lifts.
        for (int i = -4; i <= 4; i += 2) {
            cairo_move_to(cr, 0, -95);
            cairo_line_to(cr, i * 16 - 8, 0);
            cairo_line_to(cr, i * 16 + 8, 0);
            cairo_close_path(cr);
            SetColor(cr, Mix(color, Hex(0xa8323a), 0.45));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        SetColor(cr, color);
        cairo_rectangle(cr, -1, -112, 2, 18);
        cairo_fill(cr);
        cairo_move_to(cr, 1, -112);
        cairo_line_to(cr, 14, -107);
        cairo_line_to(cr, 1, -102);
        SetColor(cr, Hex(0xd9534f));
        cairo_fill(cr);
        glow(0, -12, 14, 0.6);
        cairo_move_to(cr, -10, 0);
        cairo_curve_to(cr, -10, -26, 10, -26, 10, 0);
        SetColor(cr, WithAlpha(lit, 0.9));
        cairo_fill(cr);
    } else if (Has(t, "train")) {
        // Station hall with an arched roof and a clock, locomotive in front.
        cairo_move_to(cr, -80, 0);
        cairo_line_to(cr, -80, -50);
        cairo_curve_to(cr, -60, -90, 60, -90, 80, -50);
        cairo_line_to(cr, 80, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
        glow(0, -62, 12, 0.6);
        EllipsePath(cr, 0, -62, 9, 9);
        SetColor(cr, WithAlpha(lit, 0.95));
        cairo_fill(cr);
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, i * 18 - 6, -8);
            cairo_line_to(cr, i * 18 - 6, -34);
            cairo_curve_to(cr, i * 18 - 6, -44, i * 18 + 6, -44, i * 18 + 6, -34);
            cairo_line_to(cr, i * 18 + 6, -8);
            cairo_close_path(cr);
            SetColor(cr, WithAlpha(lit, 0.55));
            cairo_fill(cr);
        }
        // Darker than the hall to stand out from it. It comes after the windows because it covers
        // the lower part of the leftmost ones.
        SetColor(cr, Shade(color, -0.3));
        RoundedRectPath(cr, -100, -24, 70, 24, 4);
        cairo_fill(cr);
        cairo_rectangle(cr, -94, -40, 12, 18);
        cairo_fill(cr);
        glow(-100, -14, 8, 0.8);
    } else if (Has(t, "librar")) {
        // Library facade with tall lit windows and a dome.
        cairo_rectangle(cr, -75, -60, 150, 60);
        cairo_fill(cr);
        cairo_move_to(cr, -80, -60);
        cairo_line_to(cr, 0, -80);
        cairo_line_to(cr, 80, -60);
        cairo_close_path(cr);
        cairo_fill(cr);
        // With y pointing down, angles from pi to 2 pi trace the upper half circle, and the fill
        // closes it along the flat side. The other domes rely on this too.
        cairo_arc(cr, 0, -80, 22, kPi, 2 * kPi);
        cairo_fill(cr);
        for (int i = -2; i <= 2; ++i) {
            RoundedRectPath(cr, i * 28 - 8, -50, 16, 36, 8);
            SetColor(cr, WithAlpha(lit, 0.75));
            cairo_fill(cr);
        }
        glow(0, -30, 40, 0.25);
    } else if (Has(t, "harbo")) {
        // Lighthouse with a beam and a moored boat.
        cairo_move_to(cr, -14, 0);
        cairo_line_to(cr, -9, -90);
        cairo_line_to(cr, 9, -90);
        cairo_line_to(cr, 14, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, -12, -104, 24, 14);
        cairo_fill(cr);
        cairo_move_to(cr, -14, -104);
        cairo_line_to(cr, 0, -116);
        cairo_line_to(cr, 14, -104);
        cairo_fill(cr);
        cairo_move_to(cr, 0, -97);
        cairo_line_to(cr, 140, -130);
        cairo_line_to(cr, 140, -70);
        cairo_close_path(cr);
        // Fades to nothing at x = 140, where the beam is widest, so its far end shows no edge.
        SetLinear(cr, 0, 0, 140, 0, {{0, WithAlpha(lit, 0.55)}, {1, WithAlpha(lit, 0)}});
        cairo_fill(cr);
        glow(0, -97, 12, 0.9);
        SetColor(cr, Shade(color, -0.2));
        cairo_move_to(cr, -90, -8);
        cairo_line_to(cr, -40, -8);
        cairo_line_to(cr, -48, 0);
        cairo_line_to(cr, -84, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, -66, -44, 2, 36);
        cairo_fill(cr);
        cairo_move_to(cr, -64, -44);
        cairo_line_to(cr, -46, -12);
        cairo_line_to(cr, -64, -12);
        cairo_fill(cr);
    } else if (Has(t, "museum")) {
        // Columns under a pediment.
        cairo_move_to(cr, -85, -70);
        cairo_line_to(cr, 0, -98);
        cairo_line_to(cr, 85, -70);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, -85, -72, 170, 8);
        cairo_fill(cr);
        cairo_rectangle(cr, -90, -8, 180, 8);
        cairo_fill(cr);
        for (int i = -3; i <= 3; ++i) {
            cairo_rectangle(cr, i * 24 - 6, -64, 12, 56);
            cairo_fill(cr);
        }
        // Seven columns leave six gaps, hence i < 3. Each gap is 12 wide and the 8 wide pane
        // leaves 2 on either side.
        for (int i = -3; i < 3; ++i) {
            cairo_rectangle(cr, i * 24 + 8, -50, 8, 36);
            SetColor(cr, WithAlpha(lit, 0.45));
            cairo_fill(cr);
            SetColor(cr, color);
        }
    } else if (Has(t, "opera")) {
        // Domed opera house with arched lit windows.
        cairo_rectangle(cr, -90, -50, 180, 50);
        cairo_fill(cr);
        cairo_arc(cr, 0, -50, 50, kPi, 2 * kPi);
        cairo_fill(cr);
        cairo_rectangle(cr, -3, -118, 6, 20);
        cairo_fill(cr);
        EllipsePath(cr, 0, -120, 6, 6);
        cairo_fill(cr);
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, i * 24 - 7, -8);
            cairo_line_to(cr, i * 24 - 7, -30);
            // Begins exactly where the left side ends, so the arch continues the outline without
            // an extra line.
            cairo_arc(cr, i * 24, -30, 7, kPi, 2 * kPi);
            cairo_line_to(cr, i * 24 + 7, -8);
            cairo_close_path(cr);
            SetColor(cr, WithAlpha(lit, 0.8));
            cairo_fill(cr);
        }
        glow(0, -20, 60, 0.2);
    } else if (Has(t, "green") || Has(t, "botan")) {
        // Glass dome with ribs and leaves.
        cairo_arc(cr, 0, 0, 80, kPi, 2 * kPi);
        cairo_close_path(cr);
        SetColor(cr, WithAlpha(Mix(color, lit, 0.25), 0.9));
        cairo_fill(cr);
        SetColor(cr, color);
        cairo_set_line_width(cr, 3);
        // Skips 0 and 8, which would lie flat on the ground. The rest stand 22.5 degrees apart,
        // with i = 4 pointing straight up.
        for (int i = 1; i < 8; ++i) {
            const double a = kPi + i * kPi / 8;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 80 * std::cos(a), 80 * std::sin(a));
        }
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, 55, kPi, 2 * kPi);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, 80, kPi, 2 * kPi);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // A fixed seed gives the same leaves on each call.
        Rng rng(3);
        for (int i = 0; i < 9; ++i) {
            const double lx = rng.Uniform(-55, 55), ly = rng.Uniform(-40, -4);
            // Saved per leaf, or the shifts and turns would add up from one leaf to the next.
            cairo_save(cr);
            cairo_translate(cr, lx, ly);
            cairo_rotate(cr, rng.Uniform(-1, 1));
            EllipsePath(cr, 0, 0, 12, 5);
            SetColor(cr, WithAlpha(Hex(0x2f6a4a), 0.9));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        glow(0, -30, 40, 0.25);
    } else if (Has(t, "clock")) {
        // Clock tower.
        cairo_rectangle(cr, -22, -110, 44, 110);
        cairo_fill(cr);
        cairo_move_to(cr, -28, -110);
        cairo_line_to(cr, 0, -150);
        cairo_line_to(cr, 28, -110);
        cairo_close_path(cr);
        cairo_fill(cr);
        glow(0, -86, 18, 0.5);
        EllipsePath(cr, 0, -86, 15, 15);
        SetColor(cr, WithAlpha(lit, 0.95));
        cairo_fill(cr);
        SetColor(cr, color);
        cairo_set_line_width(cr, 2.5);
        // The long hand points to twelve and the short one to four.
        cairo_move_to(cr, 0, -86);
        cairo_line_to(cr, 0, -97);
        cairo_move_to(cr, 0, -86);
        cairo_line_to(cr, 7, -82);
        cairo_stroke(cr);
        cairo_rectangle(cr, -70, -40, 40, 40);
        cairo_rectangle(cr, 30, -50, 46, 50);
        cairo_fill(cr);
        cairo_rectangle(cr, -60, -30, 8, 10);
        cairo_rectangle(cr, 42, -40, 8, 10);
        SetColor(cr, WithAlpha(lit, 0.6));
        cairo_fill(cr);
    } else if (Has(t, "market")) {
        // Stalls with awnings and strings of lanterns.
        for (int i = -1; i <= 1; ++i) {
            const double sx = i * 60;
            cairo_rectangle(cr, sx - 26, -30, 52, 30);
            SetColor(cr, color);
            cairo_fill(cr);
            cairo_move_to(cr, sx - 32, -30);
            cairo_line_to(cr, sx - 24, -48);
            cairo_line_to(cr, sx + 24, -48);
            cairo_line_to(cr, sx + 32, -30);
            cairo_close_path(cr);
            SetColor(cr, Mix(color, i == 0 ? Hex(0x3fb6a8) : Hex(0xd9534f), 0.5));
            cairo_fill(cr);
            glow(sx, -18, 16, 0.5);
        }
        cairo_set_line_width(cr, 1.5);
        SetColor(cr, color);
        cairo_move_to(cr, -100, -70);
        cairo_curve_to(cr, -50, -50, 50, -50, 100, -70);
        cairo_stroke(cr);
        for (int i = -4; i <= 4; ++i) {
            // Follows the sag of the cord: y is -52 in the middle, where the cord hangs at -55,
            // and -66 at both ends. The 16 is the square of the loop's limit of 4.
            const double lx = i * 22, ly = -70 + 14 * (1 - (i * i) / 16.0) + 4;
            glow(lx, ly, 7, 0.8);
            EllipsePath(cr, lx, ly, 4, 5);
            // For negative odd i the remainder is -1, which still counts as true, so the colours
            // alternate on both sides.
            SetColor(cr, i % 2 ? Hex(0xf79a6b) : Hex(0xf3c86b));
            cairo_fill(cr);
        }
    } else {
        // Observatory dome with the telescope slit open to the stars.
        cairo_rectangle(cr, -60, -40, 120, 40);
        cairo_fill(cr);
        cairo_arc(cr, 0, -40, 56, kPi, 2 * kPi);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, -70);
        // Turns the tube about 34 degrees to the left around its lower end, so its tip comes out
        // above the dome near (-28, -111).
        cairo_rotate(cr, -0.6);
        cairo_rectangle(cr, -8, -50, 16, 50);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_move_to(cr, -6, -96);
        cairo_line_to(cr, 6, -96);
        cairo_line_to(cr, 6, -50);
        cairo_line_to(cr, -6, -50);
        SetColor(cr, WithAlpha(lit, 0.6));
        cairo_fill(cr);
        cairo_rectangle(cr, -12, -24, 24, 24);
        // The door stays amber even when the slit above takes the pale blue light of an "observ"
        // theme.
        SetColor(cr, WithAlpha(palette::amber, 0.7));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace content::art
