/*
 * Paints a scene's set in layers and lists the small details by which two versions of it can
 * differ. Paint runs the theme's set and ceiling painters through the scene's pan, zoom and
 * mirror, then adds overlay, haze and marks in plain picture pixels. PaintFrame and
 * PaintAtmosphere are separate passes that draw over what is already there. MarkOptions repeats
 * Paint's view arithmetic to place its marks, so the two must change together. Painters draw their
 * random detail from generators seeded by the scene or the mark, so an added or moved draw shifts
 * all later ones from that generator.
 */
#include "content/gen/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <numbers>
#include <vector>

#include "content/draw/Paint.h"
#include "content/draw/Rng.h"
#include "content/gen/SetArt.h"

namespace content::gen {

namespace {

using draw::Color;
constexpr double kPi = std::numbers::pi;
// The picture's width and height in pixels, which the coordinates below are written against. They
// are doubles, so expressions such as i * W / 12 with an int i divide without truncating.
constexpr double W = kHalfWidth, H = kHalfHeight;
const Color kInk = Color::Hex(0x10131f);
const Color kPaper = Color::Hex(0xf4ecd8);
const Color kAmber = Color::Hex(0xf3c86b);
const Color kBrass = Color::Hex(0xe0a84a);
// The foreground pieces of a shot (Foreground), in picture pixels.
constexpr int kJamb = 42, kLintel = 36, kSideWall = 104, kDrape = 52, kValance = 42, kBeam = 34;

Color SkyTop(const Scene& s) {
    return Color::Hex(0x0d1226).Mix(Color::Hex(0x3a4a7a), s.dawn);
}
Color SkyLow(const Scene& s) {
    // Dawn is scaled by 0.85, so even a full dawn keeps a little of the night colour at the
    // horizon.
    return Color::Hex(0x23304f).Mix(Color::Hex(0xe8a070), s.dawn * 0.85);
}

// Night (or dawn) sky with stars and a moon inside the current clip; a rainy sky is overcast,
// with neither.
void Sky(cairo_t* cr, const Scene& s, double x, double y, double w, double h, bool moon = true,
         bool clear = true) {
    cairo_rectangle(cr, x, y, w, h);
    draw::FillVertical(cr, y, y + h, SkyTop(s), SkyLow(s));
    draw::Rng rng(s.seed ^ 0xabcdef);
    // One star for every 2500 square pixels, thinned to a fifth at full dawn: a 500 x 500 sky gets
    // 100 stars at dawn 0 and 20 at dawn 1. The count truncates, so a very small patch may get
    // none.
    const int stars = clear ? static_cast<int>(w * h / 2500 * (1 - s.dawn * 0.8)) : 0;
    for (int i = 0; i < stars; ++i) {
        // Stars keep to the upper four fifths of the area, clear of the brighter horizon.
        const double sx = x + rng.Uniform() * w, sy = y + rng.Uniform() * h * 0.8;
        cairo_arc(cr, sx, sy, rng.Uniform(0.8, 2.2), 0, 2 * kPi);
        draw::FillPath(cr, kPaper.WithAlpha(rng.Uniform(0.4, 0.9)));
    }
    if (moon) {
        // This draw comes after those of the stars, so the moon's place depends on how many stars
        // there were, and so on the area and the dawn as well as on the seed. It stays within the
        // middle 60 percent of the width.
        const double mx = x + w * (0.2 + 0.6 * rng.Uniform()), my = y + h * 0.25;
        draw::Glow(cr, mx, my, 90, kPaper.WithAlpha(0.25));
        cairo_arc(cr, mx, my, 30, 0, 2 * kPi);
        draw::FillPath(cr, kPaper.Mix(kAmber, 0.2));
        // A smaller disc in a sky tone, shifted right and up, covers part of the moon and leaves a
        // crescent. The colour is mixed from the same two sky colours, so it follows the dawn.
        cairo_arc(cr, mx + 12, my - 8, 26, 0, 2 * kPi);
        draw::FillPath(cr, SkyTop(s).Mix(SkyLow(s), 0.3).WithAlpha(0.85));
    }
}

// The base layer for the sets that call it first: wall above the floor line, floor below. Their
// later shapes simply paint over it.
void WallAndFloor(cairo_t* cr, const Scene& s, const Theme& t) {
    cairo_rectangle(cr, 0, 0, W, s.floorY);
    draw::FillVertical(cr, 0, s.floorY, t.wallTop, t.wallBottom);
    cairo_rectangle(cr, 0, s.floorY, W, H - s.floorY);
    draw::FillVertical(cr, s.floorY, H, t.floorBack, t.floorFront);
}

// Boards running towards a vanishing point above the floor's centre.
void FloorBoards(cairo_t* cr, const Scene& s, const Color& c, int count) {
    // The lines aim at a point 500 above the floor line. Each is placed by its foot bx on the
    // bottom edge, and t is the share of its distance from the centre left at the floor line: with
    // 250 pixels of floor, t = 500 / 750, so a foot 300 from the centre meets the wall at 200.
    const double vx = W / 2, vy = s.floorY - 500;
    for (int i = -count; i <= count; ++i) {
        const double bx = W / 2 + i * W / count;
        const double t = (s.floorY - vy) / (H - vy);
        cairo_move_to(cr, vx + (bx - vx) * t, s.floorY);
        cairo_line_to(cr, bx, H);
    }
    draw::StrokePath(cr, c, 2);
    for (int j = 1; j < 6; ++j) {
        // The power crowds the cross joints towards the wall, as distance would: the first lies
        // about 6 percent down the floor, the fifth about 75 percent.
        const double y = s.floorY + (H - s.floorY) * std::pow(j / 6.0, 1.6);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    draw::StrokePath(cr, c.WithAlpha(c.a * 0.6), 1.5);
}

void Skirting(cairo_t* cr, const Scene& s, const Theme& t) {
    cairo_rectangle(cr, 0, s.floorY - 16, W, 16);
    draw::FillVertical(cr, s.floorY - 16, s.floorY, t.trim.Shade(-0.35), t.trim.Shade(-0.6));
}

void ArchWindow(cairo_t* cr, const Scene& s, double x, double y, double w, double h, const Color& frame) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h);
    // The straight sides stop w / 2 below the top and a half circle of that radius closes the
    // arch, so h has to be greater than w / 2.
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    // Clipping uses up the path, and cairo_restore brings back the clip but not the path. The copy
    // lets the same outline be stroked after the sky is painted; it must be freed once appended.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_clip(cr);
    Sky(cr, s, x, y, w, h);
    // The clip has to be gone before the frame is stroked, or the outer half of its 10 pixel line
    // would be cut off.
    cairo_restore(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    draw::StrokePath(cr, frame, 10);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.55);
    cairo_line_to(cr, x + w, y + h * 0.55);
    draw::StrokePath(cr, frame, 5);
    cairo_rectangle(cr, x - 12, y + h, w + 24, 12);
    draw::FillPath(cr, frame.Shade(-0.2));
}

}  // namespace

namespace sets {

void Circus(cairo_t* cr, const Scene& s, const Theme& t) {
    WallAndFloor(cr, s, t);
    // canvas stripes fanning out from the king pole
    const int stripes = 18;
    // Eighteen wedges of 10 degrees each share an apex 260 above the picture. The angle runs from
    // 0 to pi with a non-negative sine, so the fan opens downwards, from left to right.
    for (int i = 0; i < stripes; ++i) {
        const double a0 = kPi * i / stripes, a1 = kPi * (i + 1) / stripes;
        cairo_move_to(cr, W / 2, -260);
        cairo_line_to(cr, W / 2 - std::cos(a0) * 2200, -260 + std::sin(a0) * 2200);
        cairo_line_to(cr, W / 2 - std::cos(a1) * 2200, -260 + std::sin(a1) * 2200);
        cairo_close_path(cr);
        draw::FillPath(cr, (i % 2 ? Color::Hex(0x8a2a30) : Color::Hex(0xc8b89a)).Mix(t.wallBottom, 0.45));
    }
    cairo_rectangle(cr, 0, 0, W, s.floorY);
    // A veil that thickens towards the floor sinks the stripes into the wall colour, so the stands
    // and the ring stay the brighter shapes.
    draw::FillVertical(cr, 0, s.floorY, Color{0, 0, 0, 0.1}, t.wallBottom.WithAlpha(0.75));
    // the stands with the audience
    draw::Rng rng(s.seed);
    // The rows go from back to front, 45 apart and 50 high, so each front row overlaps the one
    // behind it by 5 and covers the lower part of its people.
    for (int row = 0; row < 3; ++row) {
        const double y = s.floorY - 150 + row * 45;
        cairo_rectangle(cr, 0, y, W, 50);
        draw::FillPath(cr, Color::Hex(0x2a1a28).Shade(row * 0.05));
        // The first head starts within 10 to 30 pixels of the edge and the next follows after 30
        // to 44, so the rows do not line up.
        for (double x = 10 + rng.Uniform(0, 20); x < W; x += rng.Uniform(30, 44)) {
            cairo_arc(cr, x, y + 8, 10, 0, 2 * kPi);
            cairo_rectangle(cr, x - 13, y + 14, 26, 30);
            draw::FillPath(cr, Color::Hex(0x1a1020).Shade(row * 0.06));
        }
    }
    cairo_rectangle(cr, 0, s.floorY - 16, W, 16);
    draw::FillPath(cr, Color::Hex(0xb33a3a));
    // the ring
    draw::EllipsePath(cr, W / 2, s.floorY + 130, 560, 110);
    draw::FillPath(cr, Color::Hex(0xa07850));
    draw::EllipsePath(cr, W / 2, s.floorY + 130, 560, 110);
    draw::StrokePath(cr, Color::Hex(0xc8453b), 18);
    draw::EllipsePath(cr, W / 2, s.floorY + 130, 560, 110);
    draw::StrokePath(cr, kPaper.WithAlpha(0.6), 4);
    // Two spotlight cones, 60 wide at the top and 300 at the bottom, which fade from 0.16 to 0.02
    // opacity on the way down.
    for (double x : {220.0, 1060.0}) {
        cairo_move_to(cr, x - 30, 0);
        cairo_line_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 150, s.floorY + 200);
        cairo_line_to(cr, x - 150, s.floorY + 200);
        cairo_close_path(cr);
        draw::FillVertical(cr, 0, s.floorY + 200, kPaper.WithAlpha(0.16), kPaper.WithAlpha(0.02));
    }
    // The king pole is painted after the cones so that it stands in front of them. It ends at the
    // top of the stands, 150 above the floor line.
    cairo_rectangle(cr, W / 2 - 12, 0, 24, s.floorY - 150);
    draw::FillHorizontal(cr, W / 2 - 12, W / 2 + 12, kBrass.Shade(-0.4), kBrass.Shade(0.1));
}

}  // namespace sets

namespace {

// The waiting carriage's windows: 100 x 70 from x = 30 every 150, 30 below its roof; which of
// them are lit comes from the scene's seed.
constexpr double kCarriageX0 = 30, kCarriageStep = 150, kCarriageTop = 200;
// Station paints from this list and MarkOptions inverts it, so both must get it here: the answer
// depends only on the seed and the order of the draws. Entry k belongs to the window at
// kCarriageX0 + k * kCarriageStep, so k = 2 starts at x = 330.
std::vector<bool> CarriageLights(const Scene& s) {
    draw::Rng rng(s.seed);
    std::vector<bool> lit;
    for (double x = kCarriageX0; x < W - 60; x += kCarriageStep) lit.push_back(rng.Chance(0.7));
    return lit;
}

// A window pane lit from inside or dark, over the current path.
void FillWindow(cairo_t* cr, double y0, double y1, bool lit) {
    // The gradient runs between y0 and y1, which should be the pane's top and bottom. The caller
    // lays the path first, as this only fills it.
    draw::FillVertical(cr, y0, y1, lit ? kAmber.Shade(0.2) : Color::Hex(0x1a2230),
                       lit ? kBrass.Shade(-0.1) : Color::Hex(0x2a3448));
}

}  // namespace

namespace sets {

void Station(cairo_t* cr, const Scene& s, const Theme& t) {
    WallAndFloor(cr, s, t);
    // glass roof over the tracks, seen through iron arches
    cairo_save(cr);
    // The sky and ironwork are clipped 190 above the floor line. The carriage painted later starts
    // 200 above it, so it covers the cut edge.
    cairo_rectangle(cr, 0, 0, W, s.floorY - 190);
    cairo_clip(cr);
    Sky(cr, s, 0, 0, W, s.floorY - 190);
    for (int i = 0; i <= 8; ++i) {
        cairo_move_to(cr, i * W / 8, 0);
        cairo_line_to(cr, i * W / 8, s.floorY);
    }
    draw::StrokePath(cr, kInk.Shade(0.15), 6);
    for (int i = 0; i < 4; ++i) {
        // Each arch is stroked by itself: the innermost is thicker, and arcs added to one path
        // would be joined by straight lines. The radii run 700, 820, 940 and 1060 about a centre
        // below the floor.
        cairo_arc(cr, W / 2, s.floorY + 300, 700 + i * 120, kPi, 2 * kPi);
        draw::StrokePath(cr, kInk.Shade(0.15), i == 0 ? 14 : 6);
    }
    cairo_restore(cr);
    // a waiting carriage along the platform
    const double cy = s.floorY - kCarriageTop;
    // The body runs 40 past both sides of the picture, which keeps its rounded ends out of an
    // unshifted view.
    draw::RoundedRectPath(cr, -40, cy, W + 80, 190, 24);
    draw::FillVertical(cr, cy, cy + 190, Color::Hex(0x3a5a4a), Color::Hex(0x22352c));
    const std::vector<bool> lit = CarriageLights(s);
    for (std::size_t k = 0; k < lit.size(); ++k) {
        draw::RoundedRectPath(cr, kCarriageX0 + k * kCarriageStep, cy + 30, 100, 70, 10);
        // The panes sit 30 below the roof and are 100 x 70. MarkOptions builds its window marks
        // from the same offsets, so a change here must be made there too, or a mark will no longer
        // cover its pane.
        FillWindow(cr, cy + 30, cy + 100, lit[k]);
    }
    cairo_rectangle(cr, -40, cy + 120, W + 80, 10);
    draw::FillPath(cr, kBrass.Shade(-0.2));
    cairo_rectangle(cr, 0, s.floorY, W, 14);
    draw::FillPath(cr, Color::Hex(0xd8c070));
    FloorBoards(cr, s, kInk.WithAlpha(0.2), 10);
}

void Library(cairo_t* cr, const Scene& s, const Theme& t) {
    WallAndFloor(cr, s, t);
    for (int i = 0; i < 12; ++i) {
        draw::RoundedRectPath(cr, i * W / 12 + 10, 60, W / 12 - 20, s.floorY - 120, 6);
        draw::StrokePath(cr, t.wallTop.Shade(0.12), 4);
    }
    // The window replaces the middle of the panelling. Its foot is at 40 + (floorY - 170), which
    // is floorY - 130, the height where the patch of light below begins; the two must move
    // together.
    ArchWindow(cr, s, W / 2 - 110, 40, 220, s.floorY - 170, Color::Hex(0x5a3a26));
    cairo_rectangle(cr, 0, 0, W, 34);
    draw::FillVertical(cr, 0, 34, Color::Hex(0x6a4a30), Color::Hex(0x3a2618));
    // light falling from the window onto the rug
    cairo_move_to(cr, W / 2 - 110, s.floorY - 130);
    cairo_line_to(cr, W / 2 + 110, s.floorY - 130);
    // The light widens from the window's 220 pixels to 600 at the bottom edge.
    cairo_line_to(cr, W / 2 + 300, H);
    cairo_line_to(cr, W / 2 - 300, H);
    cairo_close_path(cr);
    draw::FillVertical(cr, s.floorY - 130, H, kPaper.WithAlpha(0.1), kPaper.WithAlpha(0.02));
    Skirting(cr, s, t);
    draw::RoundedRectPath(cr, 120, s.floorY + 40, W - 240, H - s.floorY - 20, 20);
    draw::StrokePath(cr, kBrass.WithAlpha(0.45), 6);
}

void Harbour(cairo_t* cr, const Scene& s, const Theme& t) {
    const double horizon = s.floorY - 150;
    // Moon and stars are both switched off. The one generator below then serves clouds,
    // lighthouse, ships, glints and puddles in that order, so a change in one moves the ones after
    // it.
    Sky(cr, s, 0, 0, W, horizon, false, false);
    draw::Rng rng(s.seed);
    for (int i = 0; i < 6; ++i) {
        const double cx = rng.Uniform(0, W), cy = rng.Uniform(30, horizon * 0.6);
        draw::EllipsePath(cr, cx, cy, rng.Uniform(150, 300), rng.Uniform(25, 50));
        draw::FillPath(cr, Color::Hex(0x2a3450).WithAlpha(0.7));
    }
    // lighthouse and ships on the horizon
    const double lx = rng.Uniform(850, 1150);
    // The tower tapers from 44 wide at the horizon to 28 at the top. It stands in the right part
    // of the picture, and the ships are placed further left.
    cairo_move_to(cr, lx - 22, horizon);
    cairo_line_to(cr, lx - 14, horizon - 170);
    cairo_line_to(cr, lx + 14, horizon - 170);
    cairo_line_to(cr, lx + 22, horizon);
    draw::FillPath(cr, Color::Hex(0x2a2f45));
    draw::Glow(cr, lx, horizon - 180, 120, kAmber.WithAlpha(0.5));
    // The beam starts at the lamp and opens to the left only, 90 high after 400 pixels, at very
    // low opacity.
    cairo_move_to(cr, lx, horizon - 180);
    cairo_line_to(cr, lx - 400, horizon - 230);
    cairo_line_to(cr, lx - 400, horizon - 140);
    cairo_close_path(cr);
    draw::FillPath(cr, kAmber.WithAlpha(0.08));
    for (int i = 0; i < 2; ++i) {
        const double sx = rng.Uniform(100, 650), sy = horizon;
        // The hull narrows from 180 at the deck to 140 at the waterline. The mast joins the same
        // path, so both are filled at once as one silhouette.
        cairo_move_to(cr, sx - 90, sy - 20);
        cairo_line_to(cr, sx + 90, sy - 20);
        cairo_line_to(cr, sx + 70, sy);
        cairo_line_to(cr, sx - 70, sy);
        cairo_close_path(cr);
        cairo_rectangle(cr, sx - 4, sy - 110, 6, 90);
        draw::FillPath(cr, Color::Hex(0x1a2036));
    }
    // the water with the lights' reflections
    cairo_rectangle(cr, 0, horizon, W, s.floorY - horizon);
    // Water comes after everything on the horizon, so whatever reaches below that line is covered.
    draw::FillVertical(cr, horizon, s.floorY, Color::Hex(0x1a2a48), Color::Hex(0x0f1830));
    for (int i = 0; i < 40; ++i) {
        // The glints keep 5 pixels away from both the horizon and the quay, which needs a strip of
        // water more than 10 high; here it is 150.
        const double y = horizon + rng.Uniform(5, s.floorY - horizon - 5);
        const double x = rng.Uniform(0, W);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Uniform(20, 80), y);
        draw::StrokePath(cr, kAmber.WithAlpha(0.25), 2);
    }
    // the pier
    cairo_rectangle(cr, 0, s.floorY, W, H - s.floorY);
    draw::FillVertical(cr, s.floorY, H, t.floorBack, t.floorFront);
    for (int j = 0; j < 9; ++j) {
        // The exponent above 1 packs the plank joints near the quay's far edge and spreads them
        // towards the viewer.
        const double y = s.floorY + (H - s.floorY) * std::pow(j / 9.0, 1.3);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    draw::StrokePath(cr, kInk.WithAlpha(0.35), 2.5);
    cairo_rectangle(cr, 0, s.floorY - 6, W, 10);
    draw::FillPath(cr, Color::Hex(0x6a5a48));
    for (double x = 40; x < W; x += 180) {
        draw::RoundedRectPath(cr, x, s.floorY - 40, 26, 50, 6);
        draw::FillPath(cr, Color::Hex(0x4a4038));
    }
    // puddles
    for (int i = 0; i < 5; ++i) {
        draw::EllipsePath(cr, rng.Uniform(80, W - 80), rng.Uniform(s.floorY + 60, H - 20),
                          rng.Uniform(60, 120), 12);
        draw::FillPath(cr, Color::Hex(0x8aa0c8).WithAlpha(0.18));
    }
}

void Museum(cairo_t* cr, const Scene& s, const Theme& t) {
    WallAndFloor(cr, s, t);
    // The skylight takes the middle half of the ceiling and uses the sky colours directly, so dawn
    // shows here without stars or moon.
    cairo_rectangle(cr, W * 0.25, 0, W * 0.5, 70);
    draw::FillVertical(cr, 0, 70, SkyTop(s), SkyLow(s));
    for (int i = 0; i <= 6; ++i) {
        cairo_move_to(cr, W * 0.25 + i * W * 0.5 / 6, 0);
        cairo_line_to(cr, W * 0.25 + i * W * 0.5 / 6, 70);
    }
    draw::StrokePath(cr, kInk.Shade(0.2), 4);
    cairo_rectangle(cr, 0, 70, W, 20);
    draw::FillPath(cr, t.wallTop.Shade(0.2));
    cairo_rectangle(cr, 0, s.floorY - 110, W, 94);
    draw::FillPath(cr, t.wallBottom.Shade(-0.2));
    cairo_move_to(cr, 0, s.floorY - 110);
    cairo_line_to(cr, W, s.floorY - 110);
    draw::StrokePath(cr, kBrass.WithAlpha(0.5), 4);
    Skirting(cr, s, t);
    // checkered floor in perspective
    const double vx = W / 2, vy = s.floorY - 600;
    // Twenty columns by six rows, of which only every second tile is added; all go into one path
    // and are filled once with a faint black, so the floor's own gradient shows through.
    for (int i = -10; i < 10; ++i) {
        for (int j = 0; j < 6; ++j) {
            // For negative sums the remainder is -1, not 1, so the test compares with 0 to keep
            // the pattern unbroken across the centre.
            if ((i + j) % 2 == 0) continue;
            const double y0 = s.floorY + (H - s.floorY) * std::pow(j / 6.0, 1.5);
            const double y1 = s.floorY + (H - s.floorY) * std::pow((j + 1) / 6.0, 1.5);
            // Maps a column edge given at the bottom of the picture to height y along a line to
            // the vanishing point 600 above the floor line. With 200 pixels of floor, an edge 140
            // from the centre is 140 * 600 / 800 = 105 from it at the wall.
            const auto X = [&](double bx, double y) { return vx + (bx - vx) * (y - vy) / (H - vy); };
            const double b0 = W / 2 + i * 140, b1 = b0 + 140;
            cairo_move_to(cr, X(b0, y0), y0);
            cairo_line_to(cr, X(b1, y0), y0);
            cairo_line_to(cr, X(b1, y1), y1);
            cairo_line_to(cr, X(b0, y1), y1);
            cairo_close_path(cr);
        }
    }
    draw::FillPath(cr, Color{0, 0, 0, 0.16});
}

void Opera(cairo_t* cr, const Scene& s, const Theme& t) {
    WallAndFloor(cr, s, t);
    // painted backdrop on the stage: moonlit hills
    cairo_rectangle(cr, 160, 80, W - 320, s.floorY - 80);
    // The painted scene starts at x = 160, while the curtains added later reach to about 194, so
    // its side edges stay hidden behind them.
    draw::FillVertical(cr, 80, s.floorY, SkyTop(s).Mix(Color::Hex(0x3a2a5a), 0.4), SkyLow(s));
    cairo_move_to(cr, 160, s.floorY);
    cairo_curve_to(cr, 400, s.floorY - 200, 700, s.floorY - 60, W - 160, s.floorY - 170);
    cairo_line_to(cr, W - 160, s.floorY);
    cairo_close_path(cr);
    draw::FillPath(cr, Color::Hex(0x2a2a48));
    cairo_arc(cr, W * 0.62, 190, 40, 0, 2 * kPi);
    draw::FillPath(cr, kPaper.Mix(kAmber, 0.3));
    // curtains with folds
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 6; ++i) {
            // The folds are 34 wide but only 32 apart, so each overlaps the next by 2 and no gap
            // shows. The right-hand set starts at W - 192 and runs just past the edge.
            const double x = side == 0 ? i * 32.0 : W - 192 + i * 32.0;
            cairo_rectangle(cr, x, 0, 34, s.floorY + 10);
            draw::FillHorizontal(cr, x, x + 34, Color::Hex(0x6a1a24), Color::Hex(0xa82a38));
        }
    }
    for (int i = 0; i < 40; ++i) {
        const double x = i * W / 40;
        cairo_move_to(cr, x, 0);
        // Each scallop is its own subpath, which the fill closes along the top edge. With both
        // control points at 60, the lowest point is three quarters of that, 45 pixels down.
        cairo_curve_to(cr, x + 8, 60, x + W / 40 - 8, 60, x + W / 40, 0);
    }
    cairo_line_to(cr, W, 0);
    cairo_line_to(cr, 0, 0);
    draw::FillPath(cr, Color::Hex(0x8a2030));
    cairo_rectangle(cr, 0, 0, W, 26);
    draw::FillVertical(cr, 0, 26, kBrass.Shade(0.2), kBrass.Shade(-0.3));
    // the stage boards and the footlights
    FloorBoards(cr, s, kInk.WithAlpha(0.25), 14);
    cairo_rectangle(cr, 0, s.floorY, W, 8);
    draw::FillPath(cr, kBrass.Shade(-0.2));
}

void Greenhouse(cairo_t* cr, const Scene& s, const Theme& t) {
    WallAndFloor(cr, s, t);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, s.floorY);
    // The clip holds sky, glazing bars and vines above the floor line; the arches in particular
    // have their centre below it and would otherwise run down over the floor.
    cairo_clip(cr);
    Sky(cr, s, 0, 0, W, s.floorY);
    cairo_rectangle(cr, 0, 0, W, s.floorY);
    draw::FillPath(cr, Color::Hex(0x3fb6a8).WithAlpha(0.08));
    for (int i = 0; i <= 10; ++i) {
        cairo_move_to(cr, i * W / 10, 0);
        cairo_line_to(cr, i * W / 10, s.floorY);
    }
    for (int j = 1; j < 5; ++j) {
        cairo_move_to(cr, 0, j * s.floorY / 5);
        cairo_line_to(cr, W, j * s.floorY / 5);
    }
    draw::StrokePath(cr, Color::Hex(0x2a4a48), 6);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, W / 2, s.floorY + 200, 500 + i * 180, kPi, 2 * kPi);
        draw::StrokePath(cr, Color::Hex(0x1f3634), 12);
    }
    // vines along the top
    draw::Rng rng(s.seed);
    // Length first, then the step to the next vine: each turn takes two draws from the generator.
    // The leaf is placed at the vine's end point, x + 5 and len.
    for (double x = 0; x < W; x += rng.Uniform(40, 70)) {
        const double len = rng.Uniform(40, 140);
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + 10, len * 0.3, x - 10, len * 0.7, x + 5, len);
        draw::StrokePath(cr, Color::Hex(0x3a6a40), 4);
        draw::EllipsePath(cr, x + 5, len, 10, 6);
        draw::FillPath(cr, Color::Hex(0x5d9a5a));
    }
    cairo_restore(cr);
    cairo_rectangle(cr, 0, s.floorY - 60, W, 60);
    draw::FillVertical(cr, s.floorY - 60, s.floorY, Color::Hex(0x6a5a48), Color::Hex(0x4a3e32));
    // the potting shelf the small pots stand on
    const double shelf = s.floorY - t.shelfHeight;
    // The brackets go first so that the board painted after them covers their upper ends. The
    // shelf's height comes from the theme.
    for (double x = 60; x < W; x += 240) {
        cairo_move_to(cr, x, shelf + 12);
        cairo_line_to(cr, x + 30, shelf + 60);
    }
    draw::StrokePath(cr, Color::Hex(0x3a2e24), 6);
    draw::RoundedRectPath(cr, -10, shelf, W + 20, 14, 3);
    draw::FillVertical(cr, shelf, shelf + 14, Color::Hex(0x9a7a58), Color::Hex(0x5a4634));
    for (int i = 0; i <= 12; ++i) {
        cairo_move_to(cr, i * W / 12, s.floorY);
        // The floor lines spread from the middle one, which stays vertical; the outermost move 360
        // pixels outwards on their way down.
        cairo_line_to(cr, i * W / 12 + (i - 6) * 60, H);
    }
    draw::StrokePath(cr, kInk.WithAlpha(0.2), 2);
}

void Workshop(cairo_t* cr, const Scene& s, const Theme& t) {
    WallAndFloor(cr, s, t);
    draw::Rng rng(s.seed);
    for (int row = 0; row * 28 < s.floorY; ++row) {
        // Odd rows are shifted by half a brick, so counting starts at -1: there that brick covers
        // -30 to 30 and fills the left edge. In even rows it falls outside the picture but still
        // takes a random draw.
        for (int col = -1; col * 64 < W; ++col) {
            const double x = col * 64 + (row % 2) * 32, y = row * 28;
            draw::RoundedRectPath(cr, x + 2, y + 2, 60, 24, 3);
            draw::FillPath(cr, t.wallTop.Shade(rng.Uniform(-0.1, 0.12)));
        }
    }
    // the great clock face, lit from outside
    const double cx = W / 2, cy = s.floorY * 0.42, r = s.floorY * 0.36;
    // The face is centred at 42 percent of the wall's height with a radius of 36 percent, so it
    // spans from 6 to 78 percent and scales with the floor line. The glow goes under it and shows
    // only around the rim.
    draw::Glow(cr, cx, cy, r * 1.5, kPaper.WithAlpha(0.12));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    draw::FillRadial(cr, cx, cy, r, kPaper.Mix(SkyLow(s), 0.55), SkyTop(s).Mix(kPaper, 0.2));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    draw::StrokePath(cr, kBrass.Shade(-0.3), 16);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.92, cy + std::sin(a) * r * 0.92);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    draw::StrokePath(cr, kInk.Shade(0.2), 5);
    cairo_move_to(cr, cx, cy);
    // The two hands differ in length and weight: this one is a little over half the radius long
    // and 12 thick, the next about three quarters and 8 thick.
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.2);
    draw::StrokePath(cr, kInk, 12);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx - r * 0.1, cy - r * 0.75);
    draw::StrokePath(cr, kInk, 8);
    // shafts and a shelf
    cairo_rectangle(cr, 0, 120, W, 12);
    draw::FillPath(cr, kBrass.Shade(-0.45));
    Skirting(cr, s, t);
    FloorBoards(cr, s, kInk.WithAlpha(0.25), 9);
}

void Market(cairo_t* cr, const Scene& s, const Theme& t) {
    // Only the sky goes down first here; the ground is painted after the houses and covers their
    // feet.
    Sky(cr, s, 0, 0, W, s.floorY);
    draw::Rng rng(s.seed);
    // houses behind the stalls with lit windows
    double x = -20;
    // Houses are set side by side with no gap, each starting where the last ended. The loop starts
    // at -20 and stops once the right edge is passed, so the last house may run out of the
    // picture.
    while (x < W) {
        const double bw = rng.Uniform(140, 230), bh = rng.Uniform(220, 380);
        const double top = s.floorY - bh;
        cairo_move_to(cr, x, s.floorY);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + bw / 2, top - rng.Uniform(30, 70));
        cairo_line_to(cr, x + bw, top);
        cairo_line_to(cr, x + bw, s.floorY);
        cairo_close_path(cr);
        draw::FillPath(cr, Color::Hex(0x1f2540).Shade(rng.Uniform(-0.1, 0.1)));
        for (double wy = top + 30; wy < s.floorY - 60; wy += 60) {
            // The limit leaves at least 16 pixels of wall to the right of a pane 24 wide.
            for (double wx = x + 20; wx < x + bw - 40; wx += 50) {
                // A dark window takes one random draw and a lit one two, because the brightness is
                // drawn only for those that are painted.
                if (!rng.Chance(0.5)) continue;
                draw::RoundedRectPath(cr, wx, wy, 24, 32, 3);
                draw::FillPath(cr, kAmber.WithAlpha(rng.Uniform(0.5, 0.9)));
            }
        }
        x += bw;
    }
    cairo_rectangle(cr, 0, s.floorY, W, H - s.floorY);
    draw::FillVertical(cr, s.floorY, H, t.floorBack, t.floorFront);
    for (int j = 0; j < 8; ++j) {
        // Cobbles grow towards the viewer: from the first row to the last the half width goes from
        // 12 to 33, the half height from 4 to 14.5 and the spacing from 30 to 86. The power pulls
        // the far rows together.
        const double y = s.floorY + (H - s.floorY) * std::pow((j + 0.5) / 8.0, 1.4);
        const double h = 8 + j * 3;
        for (double cx = rng.Uniform(0, 30); cx < W; cx += 30 + j * 8) {
            draw::EllipsePath(cr, cx, y, 12 + j * 3, h / 2);
            draw::FillPath(cr, t.floorBack.Shade(0.08 + rng.Uniform(-0.04, 0.04)));
        }
    }
    // strings of lights
    for (int k = 0; k < 2; ++k) {
        const double y0 = 40 + k * 70;
        cairo_move_to(cr, 0, y0);
        cairo_curve_to(cr, W / 3, y0 + 90, 2 * W / 3, y0 + 90, W, y0);
        draw::StrokePath(cr, kInk.Shade(0.2), 2);
        for (int i = 1; i < 24; ++i) {
            const double tt = i / 24.0;
            // The height of the wire's own curve at tt: with both control points 90 below the ends
            // it is 3 * 90 * tt * (1 - tt), written here as 4 * 0.75. At the middle that is 67.5.
            // A new sag in the curve must be repeated here.
            const double bx = W * tt, by = y0 + 4 * 90 * 0.75 * tt * (1 - tt);
            draw::Glow(cr, bx, by + 6, 18, kAmber.WithAlpha(0.5));
            cairo_arc(cr, bx, by + 6, 4, 0, 2 * kPi);
            draw::FillPath(cr, kAmber.Shade(0.4));
        }
    }
}

void Observatory(cairo_t* cr, const Scene& s, const Theme& t) {
    WallAndFloor(cr, s, t);
    // the dome with its open slit
    for (int i = 0; i < 9; ++i) {
        cairo_arc(cr, W / 2, s.floorY + 60, 560 + i * 10, kPi, 2 * kPi);
    }
    cairo_save(cr);
    // The clip is the opening of the dome, 300 wide. The sky is given the same rectangle, so the
    // moon falls inside the slit and is not lost behind the shell.
    cairo_rectangle(cr, W / 2 - 150, 0, 300, s.floorY - 40);
    cairo_clip(cr);
    Sky(cr, s, W / 2 - 150, 0, 300, s.floorY - 40);
    draw::EllipsePath(cr, W / 2, 180, 120, 60);
    // A faint cloud of colour that fades to nothing at radius 120, so no edge shows at the left
    // and right ends of the ellipse.
    draw::FillRadial(cr, W / 2, 180, 120, Color::Hex(0x8a6ab0).WithAlpha(0.35),
                     Color::Hex(0x8a6ab0).WithAlpha(0));
    cairo_restore(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, W / 2 + side * 150, 0);
        cairo_line_to(cr, W / 2 + side * 150, s.floorY - 40);
        draw::StrokePath(cr, kBrass.Shade(-0.35), 14);
    }
    for (int i = 1; i < 6; ++i) {
        const double a = kPi * i / 6;
        cairo_move_to(cr, W / 2 - std::cos(a) * 150, s.floorY);
        cairo_line_to(cr, W / 2 - std::cos(a) * 1100, s.floorY - std::sin(a) * 900);
    }
    draw::StrokePath(cr, t.wallTop.Shade(0.12), 8);
    cairo_rectangle(cr, 0, s.floorY - 40, W, 40);
    draw::FillVertical(cr, s.floorY - 40, s.floorY, t.trim.Shade(-0.4), t.trim.Shade(-0.65));
    draw::EllipsePath(cr, W / 2, s.floorY + 140, 520, 100);
    draw::StrokePath(cr, kBrass.WithAlpha(0.35), 5);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, W / 2, s.floorY + 140);
        // The spokes use the ellipse's own radii, 520 and 100, so each one ends on the ring.
        cairo_line_to(cr, W / 2 + std::cos(a) * 520, s.floorY + 140 + std::sin(a) * 100);
    }
    draw::StrokePath(cr, kBrass.WithAlpha(0.18), 3);
}

// What the upper part of a set is built of, so that it reads as architecture and not as a bare
// wall or sky: light iron, wood and brass against the dark ground, with many small parts (bars,
// rivets, dentils, bulbs) for the eye to travel over.

void GlazedRoof(cairo_t* cr, const Scene& s, const Theme&) {
    // The roof ends 200 above the floor line or at 40 percent of the picture's height, whichever
    // is higher up. Everything in this painter spans -W to 2 * W, so a panned view still finds
    // roof at the sides.
    const double eaves = std::min(s.floorY - 200, H * 0.4);
    const Color iron = Color::Hex(0x5a6680), light = kPaper.WithAlpha(0.22);
    cairo_save(cr);
    cairo_rectangle(cr, -W, 0, 3 * W, eaves);
    cairo_clip(cr);
    for (double x = -W; x <= 2 * W; x += 64) {  // glazing bars down the roof
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, eaves);
    }
    draw::StrokePath(cr, iron, 3);
    for (double y = 30; y < eaves; y += 46) {  // and across it
        cairo_move_to(cr, -W, y);
        cairo_line_to(cr, 2 * W, y);
    }
    draw::StrokePath(cr, iron.Shade(-0.15), 2);
    for (double x = -W; x < 2 * W; x += 128) {  // a glint in every other pane
        // Only rows that fit in full above the eaves get a glint, so none is cut by the edge of
        // the clip.
        for (double y = 30; y + 46 < eaves; y += 92) {
            cairo_move_to(cr, x + 12, y + 34);
            cairo_line_to(cr, x + 30, y + 10);
        }
    }
    draw::StrokePath(cr, light, 2.5);
    cairo_restore(cr);
    // a riveted truss along the eaves: two chords and a zigzag web
    const double top = eaves - 30;
    cairo_rectangle(cr, -W, top - 3, 3 * W, 6);
    cairo_rectangle(cr, -W, eaves - 3, 3 * W, 6);
    draw::FillPath(cr, iron.Shade(0.1));
    // Each step of 40 adds one tooth between the chords. The rivets below use the same step and
    // offsets, which puts them on the joints of the web.
    for (double x = -W; x < 2 * W; x += 40) {
        cairo_move_to(cr, x, eaves);
        cairo_line_to(cr, x + 20, top);
        cairo_line_to(cr, x + 40, eaves);
    }
    draw::StrokePath(cr, iron, 3);
    for (double x = -W; x < 2 * W; x += 40) {
        // Without a new subpath, Cairo would draw a line from the last rivet to the next and the
        // fill would take in the space between.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 20, top, 2.5, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, eaves, 2.5, 0, 2 * kPi);
    }
    draw::FillPath(cr, kBrass.Shade(0.1));
}

void TentRigging(cairo_t* cr, const Scene& s, const Theme&) {
    // guy ropes from the king pole's top to the canvas edges
    for (int i = 0; i <= 10; ++i) {
        cairo_move_to(cr, W / 2, -20);
        // Eleven ropes share one point above the picture and spread evenly from 80 left of it to
        // 80 right of it, just past the middle of the wall's height.
        cairo_line_to(cr, -80 + i * (W + 160) / 10.0, s.floorY * 0.55);
    }
    draw::StrokePath(cr, Color::Hex(0xd8c8a8).WithAlpha(0.55), 2);
    // a lighting truss across the ring with its lamps
    const double y0 = 70, y1 = 100;
    cairo_rectangle(cr, -W, y0 - 3, 3 * W, 6);
    cairo_rectangle(cr, -W, y1 - 3, 3 * W, 6);
    draw::FillPath(cr, Color::Hex(0xb8bcc8));
    for (double x = -W; x < 2 * W; x += 30) {
        cairo_move_to(cr, x, y1);
        cairo_line_to(cr, x + 15, y0);
        cairo_line_to(cr, x + 30, y1);
    }
    draw::StrokePath(cr, Color::Hex(0x8a90a0), 2.5);
    for (int i = 0; i < 9; ++i) {
        const double x = 70 + i * (W - 140) / 8.0;
        // The nine lamps are evenly spaced, so the fifth (i = 4) falls at exactly W / 2, where the
        // pole stands, and is left out.
        if (std::abs(x - W / 2) < 50) continue;  // the king pole
        cairo_move_to(cr, x, y1);
        cairo_line_to(cr, x, y1 + 16);
        draw::StrokePath(cr, kInk, 3);
        draw::RoundedRectPath(cr, x - 13, y1 + 14, 26, 22, 5);
        draw::FillVertical(cr, y1 + 14, y1 + 36, Color::Hex(0x3a3f50), Color::Hex(0x1a1d28));
        draw::EllipsePath(cr, x, y1 + 36, 10, 4);
        draw::FillPath(cr, kAmber.Shade(0.3));
    }
}

void Cornice(cairo_t* cr, const Scene& s, const Theme& t) {
    // a coffered ceiling band over a cornice with dentils, in the set's trim colour
    const double band = std::min(56.0, s.floorY * 0.1), y = band;
    // The band is a tenth of the wall's height, at most 56: a floor line of 500 gives 50, one of
    // 600 gives 56. The cornice parts below hang from its lower edge, and the coffers need it to
    // be more than 16 high.
    cairo_rectangle(cr, -W, 0, 3 * W, band);
    draw::FillVertical(cr, 0, band, t.wallTop.Shade(0.35), t.wallTop.Shade(0.15));
    for (double x = -W; x < 2 * W; x += 90) {  // coffers
        draw::RoundedRectPath(cr, x + 8, 8, 74, band - 16, 3);
        draw::FillVertical(cr, 8, band - 8, t.wallTop.Shade(-0.25), t.wallTop.Shade(0.05));
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 45, band / 2, 5, 0, 2 * kPi);
        draw::FillPath(cr, t.trim.Shade(-0.1));
    }
    cairo_rectangle(cr, -W, y, 3 * W, 8);
    draw::FillPath(cr, t.trim.Shade(-0.15));
    for (double x = -W; x < 2 * W; x += 18) {  // dentils
        cairo_rectangle(cr, x, y + 8, 10, 12);
    }
    draw::FillPath(cr, t.trim.Shade(-0.35));
    cairo_rectangle(cr, -W, y + 20, 3 * W, 5);
    draw::FillPath(cr, t.trim.Shade(-0.05));
    // a frieze of brass studs under the cornice
    for (double x = -W + 9; x < 2 * W; x += 36) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y + 34, 3, 0, 2 * kPi);
    }
    draw::FillPath(cr, kBrass.Shade(-0.1));
}

void Rafters(cairo_t* cr, const Scene& s, const Theme& t) {
    // The cornice goes down first because the beams pass in front of it.
    Cornice(cr, s, t);
    // beams running into the room, seen from below, with their iron straps
    const Color wood = Color::Hex(0x6a4a32);
    for (double x = -W + 60; x < 2 * W; x += 200) {
        cairo_move_to(cr, x - 18, 0);
        cairo_line_to(cr, x + 18, 0);
        // The far end is drawn 18 percent towards the picture's centre and narrows from 36 to 24
        // wide, so beams on both sides lean inwards and one at the centre would run straight.
        cairo_line_to(cr, W / 2 + (x - W / 2) * 0.82 + 12, 82);
        cairo_line_to(cr, W / 2 + (x - W / 2) * 0.82 - 12, 82);
        cairo_close_path(cr);
        draw::FillPath(cr, wood);
        // The strap sits just under halfway down the beam, so it uses a factor of about half the
        // shift, 0.9. At 32 wide it just covers the beam there, which has narrowed to about 30.
        cairo_rectangle(cr, W / 2 + (x - W / 2) * 0.9 - 16, 36, 32, 5);
        draw::FillPath(cr, Color::Hex(0x9aa0ac));
    }
}

void BulbStrings(cairo_t* cr, const Scene& s, const Theme&) {
    // an awning's scalloped edge along the top, then strings of bulbs across the street
    for (double x = -W; x < 2 * W; x += 64) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 28);
        // The negative direction takes the arc from the left end through the bottom to the right
        // end, so each scallop hangs down to y = 60. The other direction would cut upwards into
        // the cloth.
        cairo_arc_negative(cr, x + 32, 28, 32, kPi, 0);
        cairo_line_to(cr, x + 64, 0);
        cairo_close_path(cr);
        draw::FillPath(cr, (static_cast<int>((x + W) / 64) % 2) ? Color::Hex(0xc8453b) : kPaper.Shade(-0.1));
    }
    for (int k = 0; k < 3; ++k) {
        const double y0 = 70 + k * 70, sag = 40 + k * 10;
        cairo_move_to(cr, -40, y0);
        cairo_curve_to(cr, W * 0.3, y0 + sag, W * 0.7, y0 + sag, W + 40, y0);
        draw::StrokePath(cr, kInk.Shade(0.3), 2);
        for (int i = 1; i < 24; ++i) {
            const double u = i / 24.0, x = -40 + (W + 80) * u;
            // The string's height at u: the control points lie sag below the ends, so the drop is
            // 3 * sag * u * (1 - u), at most three quarters of sag. The first string, with a sag
            // of 40, hangs 30 at its middle; the 6 added puts the bulb under the wire.
            const double y = y0 + sag * 4 * u * (1 - u) * 0.75 + 6;
            cairo_rectangle(cr, x - 2.5, y - 6, 5, 5);
            draw::FillPath(cr, kInk);
            draw::EllipsePath(cr, x, y + 3, 5, 6);
            draw::FillPath(cr, s.isLampsLit ? kAmber.Shade(0.35) : kPaper.Shade(-0.3));
        }
    }
}

void DomeFrame(cairo_t* cr, const Scene& s, const Theme& t) {
    // riveted ring girders across the dome's shell and its panel seams, either side of the slit
    const double cx = W / 2, cy = s.floorY + 60;
    const Color iron = t.wallTop.Shade(0.45), rivet = kBrass.Shade(-0.05);
    cairo_save(cr);
    // Two clip rectangles leave out a strip 160 to each side of the centre. The slit in
    // Observatory is 150 to each side with a 14 wide frame, so the girders stop just short of it.
    cairo_rectangle(cr, -W, 0, W + cx - 160, s.floorY * 0.62);
    cairo_rectangle(cr, cx + 160, 0, W * 2, s.floorY * 0.62);
    cairo_clip(cr);
    for (int ring = 0; ring < 4; ++ring) {
        const double r = 640 + ring * 90;
        cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
        // Each ring is stroked before the next is begun, since the widths alternate between 7 and
        // 4.
        draw::StrokePath(cr, iron, ring % 2 ? 4 : 7);
        for (int k = 0; k <= 60; ++k) {
            // Angles from pi to 2 * pi are the upper half in Cairo, where y grows downwards. The
            // 61 rivets are 3 degrees apart and include both ends.
            const double a = kPi + kPi * k / 60;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 2.5, 0, 2 * kPi);
        }
        draw::FillPath(cr, rivet);
    }
    for (int k = 1; k < 24; ++k) {  // panel seams between the girders
        const double a = kPi + kPi * k / 24;
        // The seams start on the innermost ring, whose radius is 640, and run past the outermost
        // at 910. They follow the same centre as the rings, so they cross them at right angles.
        cairo_move_to(cr, cx + std::cos(a) * 640, cy + std::sin(a) * 640);
        cairo_line_to(cr, cx + std::cos(a) * 1000, cy + std::sin(a) * 1000);
    }
    draw::StrokePath(cr, iron.Shade(-0.1), 2.5);
    cairo_restore(cr);
}

// The harbour's rigging: two masts at the quay's ends and the yard between them along the
// top of the picture, which the lanterns, nets and blocks over the quay hang from. It is drawn
// in picture space, so whatever the view it runs along the top edge.
void HarbourRigging(cairo_t* cr, const Scene& s) {
    const Color wood = Color::Hex(0x5a4032), rope = Color::Hex(0x3a3028), lit = Color::Hex(0x9a8a70);
    for (double x : {28.0, W - 28.0}) {
        const double dir = x < W / 2 ? 1 : -1;
        for (int i = 1; i <= 5; ++i) {  // shrouds down to the quay
            cairo_move_to(cr, x, 20);
            // The direction turns inwards for both masts, so the shrouds spread 34 to 170 pixels
            // from each mast into the picture.
            cairo_line_to(cr, x + dir * i * 34, s.floorY - 4);
        }
        draw::StrokePath(cr, lit.WithAlpha(0.85), 2.5);
        for (int r = 1; r <= 10; ++r) {  // ratlines across them
            // k is how far down the shrouds this rung lies. At that depth the innermost shroud is
            // 34 * k from the mast and the outermost 170 * k, so each rung ends exactly on them.
            // The tenth is 10 / 11 of the way down, short of the quay.
            const double y = 20 + (s.floorY - 24) * r / 11.0, k = (y - 20) / (s.floorY - 24);
            cairo_move_to(cr, x + dir * 34 * k, y);
            cairo_line_to(cr, x + dir * 170 * k, y);
        }
        draw::StrokePath(cr, lit.WithAlpha(0.7), 1.8);
        // The mast is painted after its ropes, so it covers the ends that meet it.
        cairo_rectangle(cr, x - 11, 0, 22, s.floorY + 6);
        draw::FillHorizontal(cr, x - 11, x + 11, wood.Shade(-0.3), wood.Shade(0.15));
    }
    // Stays between the masts, one dressed with signal flags.
    for (int k = 0; k < 2; ++k) {
        // The upper stay sags with 0.3 of the floor line's height, and the flags below assume that
        // same value and the same end points; change them together.
        const double sag = s.floorY * (0.3 + 0.14 * k);
        cairo_move_to(cr, 28, 24);
        cairo_curve_to(cr, W * 0.3, sag, W * 0.7, sag, W - 28, 24);
        draw::StrokePath(cr, lit.WithAlpha(0.8), 2);
    }
    const Color flags[] = {Color::Hex(0xd9534f), kPaper, Color::Hex(0xe0a84a), Color::Hex(0x3b6fb6)};
    for (int i = 1; i < 24; ++i) {
        const double t = i / 24.0, u = 1 - t;
        // the curve's point at t (a cubic Bezier from mast to mast)
        const double sag = s.floorY * 0.3;
        const double px =
            u * u * u * 28 + 3 * u * u * t * W * 0.3 + 3 * u * t * t * W * 0.7 + t * t * t * (W - 28);
        // With a floor line of 500 the control height is 150, so at t = 0.5 this gives 0.25 * 24 +
        // 0.75 * 150 = 118.5. Evaluating the full curve keeps the flags on the rope, whose control
        // points are not evenly spread.
        const double py = u * u * u * 24 + 3 * u * u * t * sag + 3 * u * t * t * sag + t * t * t * 24;
        cairo_move_to(cr, px - 12, py);
        cairo_line_to(cr, px + 12, py);
        cairo_line_to(cr, px, py + 26);
        cairo_close_path(cr);
        draw::FillPath(cr, flags[i % 4].Shade(-0.15));
    }
    cairo_rectangle(cr, 0, 0, W, 16);
    draw::FillVertical(cr, 0, 16, wood.Shade(0.2), wood.Shade(-0.35));
    cairo_move_to(cr, 0, 16.5);
    cairo_line_to(cr, W, 16.5);
    draw::StrokePath(cr, kInk.WithAlpha(0.7), 2);
    // the furled sail lashed along the yard
    for (double x = 60; x < W - 60; x += 120) {
        // Each roll of cloth is 124 wide on a step of 120, so the rolls overlap a little and read
        // as one sail. The lashings are drawn halfway between their centres, over the joints.
        draw::EllipsePath(cr, x + 30, 18, 62, 8);
        draw::FillPath(cr, kPaper.Shade(-0.45).WithAlpha(0.85));
        cairo_move_to(cr, x - 30, 12);
        cairo_line_to(cr, x - 30, 26);
        draw::StrokePath(cr, rope, 2);
    }
}

}  // namespace sets

namespace {

// ---- Set marks: the details of the set that differ between the two versions of a stage.

using Mark = SetMark::Kind;

// Mean brightness (0..1) of what is already painted under a box: a mark is drawn dark on a
// light set and light on a dark one, so it always stands out in brightness.
double LuminanceUnder(cairo_t* cr, const check::Box& b) {
    cairo_surface_t* target = cairo_get_target(cr);
    // Only an image surface gives direct access to its pixels. For any other target the middle
    // value 0.5 is returned, which Against treats as a light ground.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return 0.5;
    // Cairo may still hold back drawing, so it must be flushed before the memory is read. The box
    // is used as pixel indexes, which holds only while picture coordinates and surface pixels are
    // the same.
    cairo_surface_flush(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    double sum = 0;
    int n = 0;
    // Every third pixel each way is enough for a mean and costs about a ninth of the work.
    // Clamping to the surface means a mark that overhangs an edge is judged by its visible part.
    for (int y = std::max(0, b.y0); y < std::min(h, b.y1); y += 3) {
        for (int x = std::max(0, b.x0); x < std::min(w, b.x1); x += 3) {
            std::uint32_t px;
            // Copying the four bytes reads the pixel without aliasing the byte buffer as another
            // type. The shifts then pick red, green and blue, weighted by how bright each looks.
            std::memcpy(&px, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            sum +=
                (0.2126 * ((px >> 16) & 0xff) + 0.7152 * ((px >> 8) & 0xff) + 0.0722 * (px & 0xff)) / 255.0;
            ++n;
        }
    }
    // A box wholly outside the surface has no samples, and the fallback avoids dividing by zero.
    return n > 0 ? sum / n : 0.5;
}

Color Against(double under, const Color& dark, const Color& light) {
    // The threshold 0.42 is repeated as a literal in PaintMark for its detail colours, so all of
    // them must change together. A grey of 107 (0.4196) still counts as dark and one of 108
    // (0.4235) as light.
    return under > 0.42 ? dark : light;
}

// An irregular blob of overlapping ellipses filling most of the box.
void BlobPath(cairo_t* cr, double cx, double cy, double w, double h, draw::Rng& rng) {
    // One large ellipse in the middle carries six small ones about its rim. All belong to one path
    // that the caller fills once, so a translucent colour does not darken where they overlap.
    draw::EllipsePath(cr, cx, cy, w * 0.36, h * 0.36);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + rng.Uniform(-0.4, 0.4);
        const double rx = w * rng.Uniform(0.12, 0.17), ry = h * rng.Uniform(0.12, 0.17);
        // Each lobe's centre is pulled in by its own radius plus 2, so its outer edge stays inside
        // the box. For a width of 70 and a radius of 10.5 the centre is at most 22.5 out and the
        // edge 33, against a half width of 35.
        draw::EllipsePath(cr, cx + std::cos(a) * (w / 2 - rx - 2), cy + std::sin(a) * (h / 2 - ry - 2), rx,
                          ry);
    }
}

void PaintMark(cairo_t* cr, const Scene& s, const Theme& t, const SetMark& m) {
    const check::Box box = Backdrop::MarkBounds(m);
    // Measured before anything of this mark is painted, or the mark would be judged against
    // itself. Marks painted earlier do count as ground.
    const double under = LuminanceUnder(cr, box);
    // The mark brings its own seed, so its shape does not depend on how many other marks are
    // painted or in which order.
    draw::Rng rng(m.seed);
    // The mark's size already includes the zoom. Only fixed measures such as corner radii and line
    // widths still need the factor z.
    const double x0 = m.x - m.w / 2, y0 = m.y - m.h / 2, z = s.view.zoom;
    switch (m.kind) {
        case Mark::Window:
            if (t.carriageWindows) {  // one of the carriage's own windows, the other way
                draw::RoundedRectPath(cr, x0, y0, m.w, m.h, 10 * z);
                // It covers the pane that Station painted with the opposite state, so the mark has
                // to fit that rectangle exactly. The house window below brings its own frame and
                // cross bars instead.
                FillWindow(cr, y0, y0 + m.h, m.isLit);
            } else {  // a window in a house front, both versions; lit in one
                draw::RoundedRectPath(cr, x0, y0, m.w, m.h, 4 * z);
                FillWindow(cr, y0, y0 + m.h, m.isLit);
                draw::RoundedRectPath(cr, x0, y0, m.w, m.h, 4 * z);
                cairo_move_to(cr, m.x, y0);
                cairo_line_to(cr, m.x, y0 + m.h);
                cairo_move_to(cr, x0, m.y);
                cairo_line_to(cr, x0 + m.w, m.y);
                draw::StrokePath(cr, Color::Hex(0x3a2e28), 5 * z);
            }
            break;
        case Mark::Star: {  // a bright star with its halo
            draw::Glow(cr, m.x, m.y, m.w / 2, kPaper.WithAlpha(0.55));
            const double r = m.w * 0.36;
            for (int i = 0; i < 8; ++i) {
                // Eight corners alternate between the full radius and 0.3 of it, starting straight
                // up, which makes a star with four points.
                const double a = i * kPi / 4 - kPi / 2, rr = i % 2 ? r * 0.3 : r;
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, m.x + std::cos(a) * rr, m.y + std::sin(a) * rr);
            }
            cairo_close_path(cr);
            draw::FillPath(cr, kPaper);
            cairo_arc(cr, m.x, m.y, m.w * 0.12, 0, 2 * kPi);
            draw::FillPath(cr, kPaper.Mix(kAmber, 0.3));
            break;
        }
        case Mark::Cloud: {
            const Color c = Against(under, Color::Hex(0x2a2c44), Color::Hex(0x7a88a8));
            // Moved down by 5 percent and cut to 90 percent of the height, the blob still ends at
            // the box's lower edge. The space gained above leaves the lighter cap room to show.
            BlobPath(cr, m.x, m.y + m.h * 0.05, m.w, m.h * 0.9, rng);
            draw::FillPath(cr, c.WithAlpha(0.95));
            draw::EllipsePath(cr, m.x - m.w * 0.08, m.y - m.h * 0.12, m.w * 0.26, m.h * 0.2);
            draw::FillPath(cr, c.Shade(0.15).WithAlpha(0.8));
            break;
        }
        case Mark::Stain:  // a damp stain, or bare plaster on a dark wall
            BlobPath(cr, m.x, m.y, m.w, m.h, rng);
            draw::FillPath(cr, Against(under, kInk.WithAlpha(0.62), kPaper.Shade(-0.2).WithAlpha(0.55)));
            break;
        case Mark::Crack: {  // a chip knocked out of the plaster, cracks running from it
            const Color c = Against(under, Color::Hex(0x3a2a22), Color::Hex(0xb0a08a));
            for (int i = 0; i < 10; ++i) {
                // Ten corners, 36 degrees apart, each at 62 to 98 percent of the way to the box's
                // ellipse. The outline is ragged but cannot leave the box.
                const double a = i * kPi / 5, k = rng.Uniform(0.62, 0.98);
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, m.x + std::cos(a) * m.w / 2 * k,
                                                         m.y + std::sin(a) * m.h / 2 * k);
            }
            cairo_close_path(cr);
            draw::FillPath(cr, c);
            for (int i = 0; i < 3; ++i) {
                // Each crack bends once: its first point lies 0.3 radians off the final direction
                // at about half the distance. The ends stop at 0.46 of the size, inside the box.
                const double a = rng.Uniform(0, 2 * kPi);
                cairo_move_to(cr, m.x, m.y);
                cairo_line_to(cr, m.x + std::cos(a + 0.3) * m.w * 0.25, m.y + std::sin(a + 0.3) * m.h * 0.25);
                cairo_line_to(cr, m.x + std::cos(a) * m.w * 0.46, m.y + std::sin(a) * m.h * 0.46);
            }
            draw::StrokePath(cr, c.Shade(under > 0.42 ? -0.5 : -0.45), 3 * z);
            break;
        }
        case Mark::Vent: {  // a grille in the wall
            const Color frame = Against(under, Color::Hex(0x2a2e38), Color::Hex(0xa0a4ac));
            draw::RoundedRectPath(cr, x0, y0, m.w, m.h, 5 * z);
            draw::FillPath(cr, frame);
            for (int i = 0; i < 4; ++i) {
                // The four slats start at 22, 41, 60 and 79 percent of the height and are 10
                // percent high, so the last ends at 89 percent, within the frame.
                const double y = y0 + m.h * (0.22 + i * 0.19);
                draw::RoundedRectPath(cr, x0 + m.w * 0.14, y, m.w * 0.72, m.h * 0.1, 2);
            }
            draw::FillPath(cr, frame.Shade(under > 0.42 ? 0.45 : -0.6));
            for (double cx : {x0 + m.w * 0.07, x0 + m.w * 0.93}) {
                for (double cy : {y0 + m.h * 0.12, y0 + m.h * 0.88}) {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, cx, cy, 2.5 * z, 0, 2 * kPi);
                }
            }
            draw::FillPath(cr, frame.Shade(-0.4));
            break;
        }
        case Mark::Bricks: {  // bricks fallen out of the wall, or a patch of new ones on a dark wall
            const Color c = Against(under, Color::Hex(0x140c0a), Color::Hex(0xb07a60));
            const double bh = m.h / 2;
            // The upper brick is 64 percent as wide and centred over a lower pair that fills the
            // width, so the patch has the stepped edge of a wall's bond. The joint lines drawn
            // next separate the three.
            cairo_rectangle(cr, x0 + m.w * 0.18, y0, m.w * 0.64, bh);
            cairo_rectangle(cr, x0, y0 + bh, m.w, bh);
            draw::FillPath(cr, c);
            cairo_move_to(cr, x0, y0 + bh);
            cairo_line_to(cr, x0 + m.w, y0 + bh);
            cairo_move_to(cr, m.x, y0 + bh);
            cairo_line_to(cr, m.x, y0 + m.h);
            draw::StrokePath(cr, c.Shade(under > 0.42 ? 0.3 : -0.45), 3 * z);
            break;
        }
        case Mark::Patch: {  // a patch sewn onto the canvas
            const Color c = Against(under, Color::Hex(0x5a1a20), Color::Hex(0xc8b89a));
            cairo_save(cr);
            cairo_translate(cr, m.x, m.y);
            cairo_rotate(cr, rng.Uniform(-0.08, 0.08));
            // The patch takes 88 percent of the box to leave room for the tilt of up to 0.08
            // radians: a 70 x 62 patch then reaches at most about 33 of its 35 pixels sideways and
            // 30 of 31 upwards.
            cairo_rectangle(cr, -m.w * 0.44, -m.h * 0.44, m.w * 0.88, m.h * 0.88);
            draw::FillPath(cr, c);
            cairo_rectangle(cr, -m.w * 0.36, -m.h * 0.36, m.w * 0.72, m.h * 0.72);
            const double dash[] = {6 * z, 5 * z};
            // The dash pattern belongs to the saved state, so the restore below also keeps it away
            // from later strokes.
            cairo_set_dash(cr, dash, 2, 0);
            draw::StrokePath(cr, c.Shade(under > 0.42 ? 0.5 : -0.5), 2.5 * z);
            cairo_restore(cr);
            break;
        }
        case Mark::Plank: {  // a board gone from the floor, or a new pale one on a dark floor
            const Color c = Against(under, Color::Hex(0x0c0c12), Color::Hex(0xc8a878));
            // Boards lean away from the picture's middle. Right of it the skew is positive: it
            // trims the top right and the bottom left corner; left of it the other two. At three
            // quarters of the width and 52 high it is 0.25 * 52 * 0.8 = 10.4 pixels. The width of
            // the box is never exceeded.
            const double skew = (m.x - W / 2) / W * m.h * 0.8;
            cairo_move_to(cr, x0 + std::max(0.0, -skew), y0);
            cairo_line_to(cr, x0 + m.w - std::max(0.0, skew), y0);
            cairo_line_to(cr, x0 + m.w - std::max(0.0, -skew), y0 + m.h);
            cairo_line_to(cr, x0 + std::max(0.0, skew), y0 + m.h);
            cairo_close_path(cr);
            draw::FillPath(cr, c.WithAlpha(0.88));
            cairo_move_to(cr, x0 + std::max(0.0, skew) + 4, y0 + m.h - 4);
            cairo_line_to(cr, x0 + m.w - std::max(0.0, -skew) - 4, y0 + m.h - 4);
            draw::StrokePath(cr, c.Shade(under > 0.42 ? 0.35 : -0.35), 4 * z);
            // This must test the same threshold as Against, so that the grain goes only on the
            // pale board.
            if (under <= 0.42) {  // the grain of the new board
                for (double k : {0.35, 0.6}) {
                    cairo_move_to(cr, x0 + m.w * 0.15, y0 + m.h * k);
                    cairo_curve_to(cr, m.x - m.w * 0.1, y0 + m.h * (k - 0.08), m.x + m.w * 0.1,
                                   y0 + m.h * (k + 0.08), x0 + m.w * 0.85, y0 + m.h * k);
                }
                draw::StrokePath(cr, c.Shade(-0.25), 2 * z);
            }
            break;
        }
        case Mark::Ornament: {  // a stencilled diamond on a wall panel
            const Color c = Against(under, kInk.WithAlpha(0.75), kBrass.Shade(0.1));
            cairo_move_to(cr, m.x, y0);
            cairo_line_to(cr, x0 + m.w, m.y);
            cairo_line_to(cr, m.x, y0 + m.h);
            cairo_line_to(cr, x0, m.y);
            cairo_close_path(cr);
            draw::FillPath(cr, c);
            cairo_arc(cr, m.x, m.y, m.w * 0.14, 0, 2 * kPi);
            // The same two colours as the diamond in reversed order, so the centre dot contrasts
            // with the diamond on either ground.
            draw::FillPath(cr, Against(under, kBrass.Shade(0.1), kInk.WithAlpha(0.75)));
            break;
        }
    }
}

// Size of a mark at zoom 1.
std::pair<double, double> MarkSize(Mark kind) {
    switch (kind) {
        case Mark::Window:
            return {56, 64};
        case Mark::Star:
            return {64, 64};
        case Mark::Cloud:
            return {104, 58};
        case Mark::Stain:
            return {70, 62};
        case Mark::Crack:
            return {68, 62};
        case Mark::Vent:
            return {70, 52};
        case Mark::Bricks:
            return {84, 54};
        case Mark::Patch:
            return {70, 62};
        case Mark::Plank:
            return {104, 52};
        case Mark::Ornament:
            return {60, 74};
    }
    // Reached only by a value that matches no case. The switch has no default, so a compiler can
    // warn when a new kind is given no size.
    return {64, 64};
}

}  // namespace

void Backdrop::Paint(cairo_t* cr, const Scene& scene, const Theme& theme) {
    cairo_save(cr);
    // The view of a change-flagged stage (View): the set is drawn through it.
    const View& v = scene.view;
    // A set point (x, y) lands at W / 2 + panX +/- zoom * (x - W / 2) and floorY + zoom * (y -
    // floorY). The floor line therefore stays put at any zoom: at zoom 1.2, something 100 above it
    // moves to 120 above. Mirroring turns about the set's middle before the pan is added, so the
    // pan keeps its direction.
    cairo_translate(cr, W / 2 + v.panX, scene.floorY);
    cairo_scale(cr, v.zoom * (v.isMirrored ? -1 : 1), v.zoom);
    cairo_translate(cr, -W / 2, -scene.floorY);
    theme.paintSet(cr, scene, theme);
    if (theme.ceiling) theme.ceiling(cr, scene, theme);
    cairo_restore(cr);
    // The overlay comes after the restore, so pan, zoom and mirror do not touch it. It is
    // optional, like the ceiling.
    if (theme.overlay) theme.overlay(cr, scene);
    // The far plane fades into the air of the place: a haze over the back wall's foot.
    if (scene.shot.haze > 0) {
        const Color air = theme.wallTop.Mix(kPaper, 0.35);
        const double y0 = scene.floorY - 260, y1 = scene.floorY + 90;
        cairo_rectangle(cr, 0, y0, W, y1 - y0);
        // The haze covers 350 pixels and is clear at both ends. Its densest point, at 0.72, is 252
        // down, which is 8 above the floor line, so it is strongest at the foot of the wall and
        // leaves no visible edge.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
        cairo_pattern_add_color_stop_rgba(p, 0, air.r, air.g, air.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.72, air.r, air.g, air.b, scene.shot.haze);
        cairo_pattern_add_color_stop_rgba(p, 1, air.r, air.g, air.b, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Marks come last because PaintMark picks its colours from the finished picture under them,
    // haze included. Their positions are already in picture pixels, so they must not pass through
    // the view again.
    for (const SetMark& m : scene.marks) PaintMark(cr, scene, theme, m);
}

// Grows the mark by 3 on each side and rounds outwards, which takes in half of an outline drawn on
// its edge. A 64 x 64 mark at (100, 100) gives 65 to 135 both ways. LuminanceUnder treats the far
// edges as exclusive.
check::Box Backdrop::MarkBounds(const SetMark& m) {
    const double grow = 3;
    return {static_cast<int>(std::floor(m.x - m.w / 2 - grow)),
            static_cast<int>(std::floor(m.y - m.h / 2 - grow)),
            static_cast<int>(std::ceil(m.x + m.w / 2 + grow)),
            static_cast<int>(std::ceil(m.y + m.h / 2 + grow))};
}

const char* Backdrop::MarkName(SetMark::Kind kind) {
    // The names are looked up by the enum's number, so they must stay in the order of
    // SetMark::Kind. There is no range check: a new kind needs an entry here. The strings are
    // static and are not to be freed.
    static const char* const kNames[] = {"window", "star",   "cloud",        "stain",       "crack",
                                         "vent",   "bricks", "canvas patch", "floor board", "panel ornament"};
    return kNames[static_cast<int>(kind)];
}

std::vector<SetMark> Backdrop::MarkOptions(const Scene& scene, draw::Rng& rng) {
    std::vector<SetMark> out;
    // The theme is looked up from the scene's episode, so the scene should be painted with that
    // same theme for these places to fit.
    const Theme& theme = Theme::ForEpisode(scene.episode);
    const View& v = scene.view;
    const double z = v.zoom;
    // The vertical half of Paint's view. The horizontal half, with pan and mirror, comes from the
    // view's own PictureX.
    const auto pictureY = [&](double sy) { return scene.floorY + (sy - scene.floorY) * z; };
    if (theme.carriageWindows) {  // each carriage window lit where it was dark, or dark where lit
        const std::vector<bool> lit = CarriageLights(scene);
        const double top = pictureY(scene.floorY - kCarriageTop + 30);
        for (std::size_t k = 0; k < lit.size(); ++k) {
            const double a = v.PictureX(kCarriageX0 + k * kCarriageStep),
                         b = v.PictureX(kCarriageX0 + k * kCarriageStep + 100);
            // Centre and size come from the pane as the view shows it: 70 high, so the centre lies
            // 35 below its top, both scaled. A mirrored view swaps the two edges, hence the
            // absolute width. The state is the opposite of what Station paints.
            SetMark m{Mark::Window, (a + b) / 2, top + 35 * z, std::abs(b - a),
                      70 * z,       !lit[k],     false,        rng.Next()};
            // Mirrored, the window's left edge is where its right edge was: keep the drawn rect.
            m.x = std::min(a, b) + m.w / 2;
            out.push_back(m);
        }
    }
    // Every place on a grid over the picture, with a kind the set allows there.
    for (double py = 45; py < H - 40; py += 20) {
        // With steps of 20 and marks 56 to 104 wide at zoom 1, neighbouring candidates overlap
        // heavily. The result is a list to choose from, not one to paint as a whole.
        for (double px = 70; px < W - 70; px += 20) {
            // The theme is asked in set coordinates, so the view is undone first: at zoom 1.25, a
            // place 100 above the floor line in the picture is 80 above it in the set.
            const auto kinds = theme.MarksAt(scene, v.SetX(px), (py - scene.floorY) / z + scene.floorY);
            if (kinds.empty()) continue;
            // Pick needs at least one entry, which the test above ensures. The random draws for a
            // place follow a fixed order: kind, seed, then the light, so changing it would alter
            // every later candidate.
            const Mark kind = kinds[rng.Pick(kinds.size())];
            const auto [w, h] = MarkSize(kind);
            SetMark m{kind,      px, py, w * z, h * z, false, !theme.carriageWindows && kind == Mark::Window,
                      rng.Next()};
            // Only a paired window takes the extra draw for its light; for other marks the test
            // ends early and isLit stays false.
            m.isLit = m.isPaired && rng.Chance(0.5);
            out.push_back(m);
        }
    }
    return out;
}

// Gives the picture area inside the frame's main edges, as set by the same constants PaintFrame
// draws with, plus 8 or 10 pixels to spare. A door frame on both sides gives 50, 44, w - 50, h;
// without a frame it is the whole picture.
check::Box Backdrop::FrameClear(const Scene& scene) {
    const int w = static_cast<int>(W), h = static_cast<int>(H);
    const bool right = scene.shot.isFrameRight;
    switch (scene.shot.frame) {
        case Foreground::None:
            break;
        case Foreground::DoorFrame:
            return {kJamb + 8, kLintel + 8, w - kJamb - 8, h};
        case Foreground::SideWall:
            // A side wall also brings the beam, so its top is the beam's. On the left this gives
            // 114, 42, w, h, and on the right the same box mirrored.
            return right ? check::Box{0, kBeam + 8, w - kSideWall - 10, h}
                         : check::Box{kSideWall + 10, kBeam + 8, w, h};
        case Foreground::Beam:
            return {0, kBeam + 8, w, h};
        // The curtain's side takes 52 + 10 and the valance 42 + 8, so a left-hand one gives 62,
        // 50, w, h.
        case Foreground::Curtain:
            return right ? check::Box{0, kValance + 8, w - kDrape - 10, h}
                         : check::Box{kDrape + 10, kValance + 8, w, h};
    }
    return {0, 0, w, h};
}

void Backdrop::PaintFrame(cairo_t* cr, const Scene& scene, const Theme& theme) {
    const Shot& shot = scene.shot;
    if (shot.frame == Foreground::None) return;
    cairo_save(cr);
    const Color wood = theme.trim.Mix(Color::Hex(0x6a4a30), 0.6).Shade(-0.1);
    const Color ink = Color::Hex(0x10121c);
    const bool right = shot.isFrameRight;
    // Left-edge pieces are drawn as they are; right-edge ones mirrored about the middle.
    const auto side = [&](auto&& paint) {
        // Mirroring sends x to W - x, so the side wall's edge at 104 comes out at W - 104. The
        // painter is written once for the left, and the inner save keeps the flip away from the
        // beam or valance that follows.
        cairo_save(cr);
        if (right) {
            cairo_translate(cr, W, 0);
            cairo_scale(cr, -1, 1);
        }
        paint();
        cairo_restore(cr);
    };
    // A ceiling beam close over the camera, its mouldings and the brackets of lamps hung from it.
    const auto beam = [&] {
        draw::SoftShadowRect(cr, 0, 0, W, kBeam + 10, 0, 16, ink.WithAlpha(0.55));
        cairo_rectangle(cr, 0, 0, W, kBeam);
        draw::FillVertical(cr, 0, kBeam, wood.Shade(-0.2), wood.Shade(0.2));
        for (double y : {8.0, 16.0, kBeam - 6.0}) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
        }
        draw::StrokePath(cr, wood.Shade(-0.55), 2);
        for (double x = 40; x < W; x += 64) {  // the bolts of its plates
            draw::EllipsePath(cr, x, 26, 4, 4);
        }
        draw::FillPath(cr, kAmber.Shade(-0.2));
        // The fixed value mixed into the seed gives the lamps a stream of their own, apart from
        // the set's. They hang near x = 200, 640 and 1080, each moved by up to 60, which is too
        // little for neighbours to meet.
        draw::Rng rng(scene.seed ^ 0xbe);
        for (int k = 0; k < 3; ++k) {
            const double x = 200 + k * 440 + rng.Uniform(-60, 60), y = kBeam + 40;
            cairo_move_to(cr, x, kBeam);
            cairo_line_to(cr, x, y - 14);
            draw::StrokePath(cr, ink, 2);
            // The glow goes down before the shade and bulb so that it lies behind them. Unlit
            // lamps keep their places, as the position was drawn before this test.
            if (scene.isLampsLit) draw::Glow(cr, x, y, 70, kAmber.WithAlpha(0.4));
            cairo_move_to(cr, x - 26, y);
            cairo_line_to(cr, x - 10, y - 16);
            cairo_line_to(cr, x + 10, y - 16);
            cairo_line_to(cr, x + 26, y);
            cairo_close_path(cr);
            draw::FillAndOutline(cr, wood.Shade(-0.1), ink, 2);
            draw::EllipsePath(cr, x, y + 3, 8, 5);
            draw::FillPath(cr, scene.isLampsLit ? kAmber.Shade(0.4) : kPaper.Shade(-0.4));
        }
        cairo_move_to(cr, 0, kBeam);
        cairo_line_to(cr, W, kBeam);
        draw::StrokePath(cr, ink, 2.5);
    };
    switch (shot.frame) {
        case Foreground::None:
            break;
        case Foreground::Beam:
            beam();
            break;
        case Foreground::DoorFrame: {
            // Jambs with their mouldings, a lintel with a keystone: the place seen from its door.
            for (int k = 0; k < 2; ++k) {
                cairo_save(cr);
                // The second turn flips the same jamb to the right side. A door frame has both
                // sides, so isFrameRight makes no difference here.
                if (k == 1) {
                    cairo_translate(cr, W, 0);
                    cairo_scale(cr, -1, 1);
                }
                draw::SoftShadowRect(cr, 0, 0, kJamb + 10, H, 0, 18, ink.WithAlpha(0.6));
                cairo_rectangle(cr, 0, 0, kJamb, H);
                draw::FillHorizontal(cr, 0, kJamb, wood.Shade(-0.35), wood.Shade(0.1));
                for (double x : {12.0, 24.0, kJamb - 8.0}) {
                    cairo_move_to(cr, x, kLintel);
                    cairo_line_to(cr, x, H);
                }
                draw::StrokePath(cr, wood.Shade(-0.5), 2);
                cairo_rectangle(cr, 0, H - 120, kJamb, 120);  // the plinth block
                draw::FillAndOutline(cr, wood.Shade(-0.15), ink, 2);
                cairo_restore(cr);
            }
            // The lintel follows the jambs to cover their tops, which is why their mouldings start
            // only at kLintel.
            draw::SoftShadowRect(cr, 0, 0, W, kLintel + 10, 0, 18, ink.WithAlpha(0.6));
            cairo_rectangle(cr, 0, 0, W, kLintel);
            draw::FillVertical(cr, 0, kLintel, wood.Shade(-0.3), wood.Shade(0.05));
            for (double x = kJamb + 30; x < W - kJamb - 20; x += 46) {  // dentils under the lintel
                cairo_rectangle(cr, x, kLintel - 14, 24, 10);
            }
            draw::FillPath(cr, wood.Shade(-0.45));
            cairo_move_to(cr, W / 2 - 34, 0);
            cairo_line_to(cr, W / 2 + 34, 0);
            // The keystone drops 6 below the lintel, to y = 42, still above the 44 that FrameClear
            // gives for this frame.
            cairo_line_to(cr, W / 2 + 24, kLintel + 6);
            cairo_line_to(cr, W / 2 - 24, kLintel + 6);
            cairo_close_path(cr);
            draw::FillAndOutline(cr, wood.Shade(0.2), ink, 2);
            break;
        }
        case Foreground::SideWall:
            side([&] {
                // The side wall of a corner, close to the camera: the ceiling and floor lines
                // run towards the corner, a dado rail and a sconce with its light.
                const double a = kSideWall, fy = scene.floorY;
                draw::SoftShadowRect(cr, 0, 0, a + 12, H, 0, 20, ink.WithAlpha(0.55));
                cairo_rectangle(cr, 0, 0, a, H);
                draw::FillHorizontal(cr, 0, a, theme.wallBottom.Shade(-0.35), theme.wallTop.Shade(0.05));
                // The floor edge falls from the corner at (a, fy) to 150 lower at the picture's
                // edge, as a wall coming towards the viewer would show it. The other rails slope
                // away from the corner in the same sense.
                cairo_move_to(cr, 0, fy + 150);
                cairo_line_to(cr, a, fy);
                cairo_line_to(cr, a, H);
                cairo_line_to(cr, 0, H);
                cairo_close_path(cr);
                draw::FillPath(cr, theme.floorFront.Shade(-0.3));
                cairo_move_to(cr, 0, fy + 110);  // skirting
                cairo_line_to(cr, a, fy - 20);
                cairo_move_to(cr, 0, fy - 60);  // dado rail
                cairo_line_to(cr, a, fy - 130);
                cairo_move_to(cr, 0, 70);  // cornice
                cairo_line_to(cr, a, 40);
                draw::StrokePath(cr, theme.trim.Shade(-0.3), 6);
                for (int k = 0; k < 3; ++k) {  // panels between rail and cornice
                    // Three panels share the wall between cornice and rail. For a floor line of
                    // 500 they start at 110, 190 and 270, about 57 high on the corner side and 67
                    // on the near side. The floor line has to be below 330, or the heights turn
                    // negative.
                    const double y = 110 + k * (fy - 260) / 3.0;
                    cairo_move_to(cr, 22, y + 12);
                    cairo_line_to(cr, a - 20, y);
                    cairo_line_to(cr, a - 20, y + (fy - 330) / 3.0);
                    cairo_line_to(cr, 22, y + 12 + (fy - 300) / 3.0);
                    cairo_close_path(cr);
                }
                draw::StrokePath(cr, theme.wallTop.Shade(0.25).WithAlpha(0.8), 2);
                if (scene.isLampsLit) draw::Glow(cr, a * 0.55, fy - 230, 120, kAmber.WithAlpha(0.45));
                draw::EllipsePath(cr, a * 0.55, fy - 230, 16, 22);
                draw::FillAndOutline(cr, scene.isLampsLit ? kAmber.Shade(0.35) : kPaper.Shade(-0.4), ink, 2);
                cairo_move_to(cr, a, 0);
                cairo_line_to(cr, a, H);
                draw::StrokePath(cr, ink, 3);
            });
            // The beam comes after the wall, covers its top, and is drawn outside the mirrored
            // block, so it runs the full width either way.
            beam();
            break;
        case Foreground::Curtain: {
            // A heavy curtain drawn aside and its valance over the top edge.
            const Color cloth =
                theme.mains.empty() ? theme.trim : theme.mains[0].Mix(Color::Hex(0x3a1020), 0.45);
            // A theme without main colours falls back to its trim, so mains[0] is read only when
            // it exists. The cloth is mirrored for a right-hand curtain; the valance below spans
            // the whole top and is not.
            side([&] {
                draw::SoftShadowRect(cr, 0, 0, kDrape + 14, H, 0, 18, ink.WithAlpha(0.55));
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, kDrape + 20, 0);
                cairo_curve_to(cr, kDrape - 10, H * 0.45, kDrape + 10, H * 0.7, kDrape - 20, H);
                cairo_line_to(cr, 0, H);
                cairo_close_path(cr);
                draw::FillHorizontal(cr, 0, kDrape + 20, cloth.Shade(-0.45), cloth.Shade(0.1));
                for (int k = 1; k < 4; ++k) {  // folds
                    const double x = k * kDrape / 4.0;
                    cairo_move_to(cr, x + 6, 0);
                    cairo_curve_to(cr, x - 4, H * 0.4, x + 8, H * 0.7, x - 6, H);
                }
                draw::StrokePath(cr, cloth.Shade(-0.6), 3);
                cairo_move_to(cr, kDrape - 8, H * 0.55);  // its tie-back
                cairo_line_to(cr, 0, H * 0.58);
                draw::StrokePath(cr, kAmber.Shade(-0.1), 8);
            });
            draw::SoftShadowRect(cr, 0, 0, W, kValance + 12, 0, 16, ink.WithAlpha(0.5));
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, W, 0);
            cairo_line_to(cr, W, kValance - 14);
            // Scallops of 80 run from right to left. Ends at 28 and control points at 46 put each
            // lowest point at 28 + 0.75 * 18 = 41.5, just inside kValance.
            for (double x = W; x > 0; x -= 80)
                cairo_curve_to(cr, x - 20, kValance + 4, x - 60, kValance + 4, x - 80, kValance - 14);
            cairo_close_path(cr);
            draw::FillVertical(cr, 0, kValance, cloth.Shade(-0.2), cloth.Shade(-0.45));
            if (theme.openAir) {  // out of doors it is an awning's striped edge
                // The stripes cover the first 40 of every 80 pixels and stop at the height where
                // the scallops begin.
                for (double x = 0; x < W; x += 80) {
                    cairo_rectangle(cr, x, 0, 40, kValance - 14);
                }
                draw::FillPath(cr, kPaper.Shade(-0.15).WithAlpha(0.85));
            }
            cairo_move_to(cr, 0, kValance - 20);
            // The braid repeats the valance's curve 6 pixels higher, but counts from the left. The
            // two line up only while W is a multiple of 80, and so does the fringe below.
            for (double x = 0; x < W; x += 80)
                cairo_curve_to(cr, x + 20, kValance - 2, x + 60, kValance - 2, x + 80, kValance - 20);
            draw::StrokePath(cr, kAmber.Shade(-0.15), 3);
            for (double x = 4; x < W; x += 10) {  // its fringe
                // The sine follows the scallops closely enough for a fringe: 28 at the joints (x =
                // 80) and 42 at the middle (x = 40).
                const double y = kValance - 14 + 14 * std::abs(std::sin(kPi * x / 80));
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 9);
            }
            draw::StrokePath(cr, kAmber.Shade(-0.3), 2);
            break;
        }
    }
    cairo_restore(cr);
}

void Backdrop::PaintAtmosphere(cairo_t* cr, const Scene& scene, const Theme& theme) {
    cairo_save(cr);
    // The view's own grade, laid softly over everything.
    if (scene.shot.grade.a > 0) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
        cairo_rectangle(cr, 0, 0, W, H);
        // The grade's alpha is multiplied by 4 and capped at 1, as soft light changes a picture
        // gently: 0.1 becomes 0.4, and anything from 0.25 up gives full strength.
        draw::FillPath(cr, scene.shot.grade.WithAlpha(std::min(1.0, scene.shot.grade.a * 4)));
        // The operator must go back to normal painting, or the rain, dawn light and vignette below
        // would be blended as soft light too.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    if (theme.weather == Weather::Rain) {
        draw::Rng rng(scene.seed ^ 0x7a1);
        for (int i = 0; i < 320; ++i) {
            // Streaks may start 40 outside the left and top edges because they fall down and to
            // the right, which keeps those edges from looking thinner. All 320 are stroked as one
            // path, so crossing streaks do not grow brighter.
            const double x = rng.Uniform(-40, W), y = rng.Uniform(-40, H);
            const double len = rng.Uniform(18, 34);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + len * 0.25, y + len);
        }
        draw::StrokePath(cr, Color::Hex(0xa8b8d8).WithAlpha(0.22), 1.6);
    }
    if (scene.dawn > 0) {
        cairo_rectangle(cr, 0, 0, W, H);
        // A warm wash whose strength follows the dawn: at full dawn its opacity goes from 0.1 at
        // the top to 0.04 at the bottom.
        draw::FillVertical(cr, 0, H, Color::Hex(0xf3a060).WithAlpha(0.1 * scene.dawn),
                           Color::Hex(0xf3c86b).WithAlpha(0.04 * scene.dawn));
    }
    cairo_rectangle(cr, 0, 0, W, H);
    // The vignette is clear within 0.45 * H of a point just below the middle and darkens from
    // there outwards. It is painted last, so it also darkens the rain and the dawn light.
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H * 0.55, H * 0.45, W / 2, H * 0.55, W * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.06, 0.12, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.06, 0.12, 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace content::gen
