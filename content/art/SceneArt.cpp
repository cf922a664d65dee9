// Title, loading and menu art: backgrounds with their separately animated lights, the logo in
// pieces, episode cards and stage buttons.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

#include "art/ArtCatalog.h"
#include "art/Portrait.h"
#include "art/Scenery.h"
#include "art/UiArt.h"
#include "data/GameShape.h"

namespace content::art {

namespace {

constexpr double kPi = std::numbers::pi;
using namespace palette;

// Full-screen pictures: the 640 x 960 reference canvas at 1080 x 1620 would crop on tall phones,
// so backgrounds are 1080 x 1920 (9:16) and centred; the 2:3 reference shows their middle.
constexpr int kBgW = 1080, kBgH = 1920;

// A stamp of a cleared piece: a ring of radius r round a check, turned by rotation.
void CheckStamp(cairo_t* cr, std::pair<double, double> centre, double r, double rotation, const Rgba& ink,
                double ringWidth, double checkWidth) {
    cairo_save(cr);
    cairo_translate(cr, centre.first, centre.second);
    cairo_rotate(cr, rotation);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    StrokePath(cr, ink, ringWidth);
    // The check is designed for a radius of 62 and scaled to r: r = 40 gives k about 0.645, so it
    // spans x -18.1 to 19.4. The line widths are not scaled and have to be chosen by the caller to
    // suit the size.
    const double k = r / 62;
    cairo_move_to(cr, -28 * k, 0);
    cairo_line_to(cr, -6 * k, 22 * k);
    cairo_line_to(cr, 30 * k, -22 * k);
    RoundStroke(cr, ink, checkWidth);
    cairo_restore(cr);
}

// Title geometry shared by the background and its light layers.
constexpr double kTowerX = 540, kTowerBase = 1600, kTowerSize = 620;
// The lantern's lower edge. TitleBackground draws the unlit lamp and LampLight its light from the
// same two numbers, so the layers match when laid over each other; the tower constants serve
// TowerLight in the same way.
constexpr double kLampX = 860, kLampY = 1180;

// Painted back to front. The darker skyline comes after the clock tower and stands in front of it,
// and the street then covers the lower edge of the buildings.
void TitleBackground(cairo_t* cr) {
    NightSky(cr, kBgW, kBgH, Hex(0x0b1024), Hex(0x33406a));
    Stars(cr, kBgW, 1200, 11, 420, 3.2);
    Moon(cr, 250, 360, 90);
    Skyline(cr, kBgW, 1560, 420, 5, Hex(0x1a2242), 0.5);
    FogBand(cr, kBgW, 1400, 160, 0.22);
    Landmark(cr, "clock", kTowerX, kTowerBase, kTowerSize, Hex(0x0f1428));
    Skyline(cr, kBgW, 1700, 260, 9, Hex(0x0b0f20), 0.8);
    // Street and lamp post.
    SetLinear(cr, 0, 1680, 0, kBgH, {{0, Hex(0x0a0d1a)}, {1, Hex(0x05070f)}});
    cairo_rectangle(cr, 0, 1680, kBgW, kBgH - 1680);
    cairo_fill(cr);
    SetColor(cr, Hex(0x05070f));
    cairo_rectangle(cr, kLampX - 8, kLampY, 16, 1700 - kLampY);
    cairo_fill(cr);
    cairo_move_to(cr, kLampX - 34, kLampY);
    cairo_line_to(cr, kLampX + 34, kLampY);
    cairo_line_to(cr, kLampX + 22, kLampY - 60);
    cairo_line_to(cr, kLampX - 22, kLampY - 60);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, kLampX - 16, kLampY - 50, 32, 44);
    SetColor(cr, Hex(0x8a7a50));
    cairo_fill(cr);
    DetectiveSilhouette(cr, 720, 1760, 300, Hex(0x04050b));
    Vignette(cr, kBgW, kBgH, 0.6);
}

void TitleGlow(cairo_t* cr) {
    // The sky glow behind the tower.
    SetRadial(cr, kTowerX, 980, 60, 700,
              {{0, Hex(0xf3c86b, 0.3)}, {0.5, Hex(0xe0a84a, 0.1)}, {1, Hex(0xe0a84a, 0)}});
    cairo_paint(cr);
}

void TowerLight(cairo_t* cr) {
    // The tower's clock face and a lit window on its right.
    const double s = kTowerSize / 100.0;
    // The tower is measured in hundredths of its size, here 6.2 pixels: the clock's centre is 86
    // units up, at y 1600 - 533.2 = 1066.8. These fractions have to agree with the tower that
    // Landmark draws in the background.
    const double cx = kTowerX, cy = kTowerBase - 86 * s;
    SoftShape(
        cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, 15 * s * 1.6, 15 * s * 1.6); }, 60, Hex(0xfff0c0, 0.7));
    // The same rectangle is used twice, first blurred as a halo and then crisp: 37.2 x 62 pixels
    // with its corner at (589.6, 1228).
    SoftShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, cx + 8 * s, kTowerBase - 60 * s, 6 * s, 10 * s); }, 30,
        Hex(0xf3c86b, 0.9));
    cairo_rectangle(cr, cx + 8 * s, kTowerBase - 60 * s, 6 * s, 10 * s);
    SetColor(cr, Hex(0xfff0c0));
    cairo_fill(cr);
}

// Everything outside the light stays transparent, so this can lie over the background and fade on
// its own. Halo, beam, pool on the street and lit pane are added in that order; the pane fills the
// same rectangle as the dull one in TitleBackground and comes last to stay crisp.
void LampLight(cairo_t* cr) {
    SoftShape(
        cr, [](cairo_t* c) { EllipsePath(c, kLampX, kLampY - 28, 110, 110); }, 80, Hex(0xf3c86b, 0.75));
    cairo_move_to(cr, kLampX - 20, kLampY);
    cairo_line_to(cr, kLampX - 260, 1720);
    cairo_line_to(cr, kLampX + 260, 1720);
    cairo_line_to(cr, kLampX + 20, kLampY);
    cairo_close_path(cr);
    // The beam fades from 0.35 at the lamp to nothing at y 1720, so its lower edge does not show
    // and the pool takes over.
    SetLinear(cr, 0, kLampY, 0, 1720, {{0, Hex(0xf3c86b, 0.35)}, {1, Hex(0xf3c86b, 0)}});
    cairo_fill(cr);
    EllipsePath(cr, kLampX, 1712, 260, 30);
    SetRadial(cr, kLampX, 1712, 10, 260, {{0, Hex(0xf3c86b, 0.4)}, {1, Hex(0xf3c86b, 0)}});
    cairo_fill(cr);
    cairo_rectangle(cr, kLampX - 16, kLampY - 50, 32, 44);
    SetColor(cr, Hex(0xfff4d0));
    cairo_fill(cr);
}

// Logo pieces share one 1000 x 640 canvas so they stack exactly when placed at the same rect.
constexpr int kLogoW = 1000, kLogoH = 640;

void LogoWord(cairo_t* cr, const char* word, double size, double baseline, double slant) {
    cairo_select_font_face(cr, "Noto Serif CJK JP", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, word, &ext);
    // Centres the word by its advance width, not its visible ink: an advance of 800 leaves x = 100
    // on the 1000 wide canvas.
    const double x = (kLogoW - ext.x_advance) / 2;
    cairo_save(cr);
    // Move, turn, move back: the word pivots on the middle of its baseline. A slant of -0.03 lifts
    // the right end, by about 12 pixels at 400 from the middle.
    cairo_translate(cr, kLogoW / 2.0, baseline);
    cairo_rotate(cr, slant);
    cairo_translate(cr, -kLogoW / 2.0, -baseline);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, word);
    // The turn is undone before the path is copied. The copied points are already slanted, while
    // the shadow's offset and the gradient set below stay upright.
    cairo_restore(cr);
    // The copy belongs to this function and is laid down afresh for the shadow and for the
    // letters. The lambda keeps just the pointer, so the destroy call must stay last.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    auto shape = [path](cairo_t* c) { cairo_append_path(c, path); };
    SoftShape(cr, shape, 18, Hex(0x000000, 0.7), 0, 10);
    shape(cr);
    // A 16 pixel line straddles the letters' edge, and the gold fill then covers its inner half,
    // leaving about 8 pixels of dark rim. Preserving the path saves laying it down once more.
    cairo_set_line_width(cr, 16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x141a2e));
    cairo_stroke_preserve(cr);
    // The gradient covers 0.75 of the font size above the baseline: y 305 to 500 for a size of
    // 260. The quick change between 0.45 and 0.55 reads as a polished edge across the letters.
    SetLinear(cr, 0, baseline - size * 0.75, 0, baseline,
              {{0, Hex(0xfff2c0)}, {0.45, amber}, {0.55, brass}, {1, Hex(0xa8701e)}});
    FillThenOutline(cr, Hex(0xfff2c8, 0.6), 3);
    cairo_path_destroy(path);
}

void LogoMagnifier(cairo_t* cr) {
    const double cx = 780, cy = 250, r = 110;
    // From here the origin is the centre of the glass, tilted by -0.35. LogoGlint repeats the same
    // centre and tilt by hand, so the two must be edited together.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    // The shadow falls from the rim and the handle only, and outside the glass: the blur must
    // not spill inwards and darken the letter seen through it.
    cairo_save(cr);
    // Twice the canvas each way, so the tilted rectangle still covers all of it. It runs clockwise
    // and adds one to the winding count; the reversed circle takes that one away again, leaving
    // zero inside the glass.
    cairo_rectangle(cr, -kLogoW, -kLogoH, 2 * kLogoW, 2 * kLogoH);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, r, 2 * kPi, 0);  // wound the other way: the glass is left out
    cairo_clip(cr);
    SoftShape(
        cr,
        [&](cairo_t* c) {
            // The shadow's shape is itself a ring by the same winding trick, from r - 4 to r + 16,
            // so no solid disc is blurred.
            EllipsePath(c, 0, 0, r + 16, r + 16);
            cairo_new_sub_path(c);
            cairo_arc_negative(c, 0, 0, r - 4, 2 * kPi, 0);
        },
        10, Hex(0x000000, 0.5), 0, 8);
    cairo_restore(cr);
    SoftShape(
        cr, [&](cairo_t* c) { RoundedRectPath(c, -20, r + 10, 40, 170, 18); }, 16, Hex(0x000000, 0.6), 0, 10);
    RoundedRectPath(cr, -20, r + 10, 40, 170, 18);
    FillStroke(cr, Hex(0x6b3b2b), Hex(0x2a1a14), 6);
    RoundedRectPath(cr, -26, r - 2, 52, 30, 8);
    FillStroke(cr, brass, Hex(0x6a4a1e), 5);
    // Two circles under the even-odd rule fill as a 14 pixel band and leave the glass open. The
    // rule is set back afterwards so that it does not reach the fills that follow.
    EllipsePath(cr, 0, 0, r + 14, r + 14);
    EllipsePath(cr, 0, 0, r, r);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetLinear(cr, -r, -r, r, r, {{0, Hex(0xfff2c0)}, {0.5, brass}, {1, Hex(0x8a5a1e)}});
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    EllipsePath(cr, 0, 0, r, r);
    SetRadial(cr, -30, -40, 10, r, {{0, Hex(0xffffff, 0.3)}, {1, Hex(0xffffff, 0.04)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void LogoGlint(cairo_t* cr) {
    const double cx = 780, cy = 250;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Angles grow clockwise from the right, so 1.08 to 1.42 pi is an arc at the upper left, 80
    // from the centre and thus inside the glass of radius 110.
    cairo_arc(cr, 0, 0, 80, kPi * 1.08, kPi * 1.42);
    cairo_stroke(cr);
    cairo_restore(cr);
    StarPath(cr, cx - 70, cy - 80, 34, 6, 4);
    SetColor(cr, Hex(0xffffff, 0.95));
    cairo_fill(cr);
}

void LogoRibbon(cairo_t* cr) {
    // A thin brass rule with a diamond under the words.
    cairo_move_to(cr, 170, 560);
    cairo_line_to(cr, 830, 560);
    StrokePath(cr, brass, 6);
    cairo_move_to(cr, 500, 536);
    cairo_line_to(cr, 524, 560);
    cairo_line_to(cr, 500, 584);
    cairo_line_to(cr, 476, 560);
    cairo_close_path(cr);
    SetColor(cr, amber);
    cairo_fill(cr);
}

void TapPlate(cairo_t* cr) {
    RoundedRectPath(cr, 20, 20, 680, 100, 50);
    // Alpha is zero at both ends and 0.75 between the middle stops, so the plate melts into the
    // picture and its round ends do not show.
    SetLinear(cr, 20, 0, 700, 0,
              {{0, Hex(0x141a2e, 0)},
               {0.2, Hex(0x141a2e, 0.75)},
               {0.8, Hex(0x141a2e, 0.75)},
               {1, Hex(0x141a2e, 0)}});
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        // side = -1 and 1 mirror the line about the middle: x 240 to 60 and 480 to 660, with a gap
        // of 240 between them.
        cairo_move_to(cr, 360 + side * 120, 110);
        cairo_line_to(cr, 360 + side * 300, 110);
        StrokePath(cr, WithAlpha(amber, 0.7), 3);
    }
}

// The 560 x 144 size is fixed here and must match the jobs that use it. The icon's colour goes
// with the plate: dark ink for primary, amber otherwise.
void IconWideButton(cairo_t* cr, const char* icon, bool primary) {
    WideButton(cr, 560, 144, ButtonState::Normal, primary);
    EllipsePath(cr, 90, 68, 40, 40);
    SetColor(cr, primary ? Hex(0x8a5a1e, 0.35) : Hex(0x0c1020, 0.5));
    cairo_fill(cr);
    IconAt(cr, icon, 90, 68, 24, primary ? inkDeep : amber);
}

void LoadingBackground(cairo_t* cr) {
    NightSky(cr, kBgW, kBgH, Hex(0x0b1024), Hex(0x23305a));
    // Overcast: the rain comes from the clouds, and no star shows through them.
    Clouds(cr, kBgW, 1000, 21, Hex(0x10162a), Hex(0x4a5678));
    Skyline(cr, kBgW, 1500, 380, 31, Hex(0x141a36), 0.45);
    FogBand(cr, kBgW, 1350, 260, 0.25);
    Skyline(cr, kBgW, 1700, 220, 41, Hex(0x0b0f20), 0.7);
    SetColor(cr, Hex(0x05070f));
    cairo_rectangle(cr, 0, 1690, kBgW, kBgH - 1690);
    cairo_fill(cr);
    RainStreaks(cr, kBgW, kBgH, 5, 300, 0.18);
    // A large faint magnifier over the city.
    IconAt(cr, "hint", 540, 860, 260, Hex(0xf3c86b, 0.14));
    Vignette(cr, kBgW, kBgH, 0.7);
}

void MenuBackground(cairo_t* cr) {
    // The detective's office: panelled wall, a window on the night and a cork board of clues.
    SetLinear(cr, 0, 0, 0, kBgH, {{0, Hex(0x1e1a2a)}, {1, Hex(0x120f1a)}});
    cairo_paint(cr);
    // One generator serves the wall panels, the cork grains and the tilt of the cards, in that
    // order. A change in the number of grains therefore also tilts the cards differently.
    Rng rng(3);
    for (int x = 0; x < kBgW; x += 120) {
        cairo_rectangle(cr, x + 4, 0, 112, kBgH);
        cairo_set_source_rgba(cr, 0.3, 0.2, 0.15, rng.Uniform(0.08, 0.16));
        cairo_fill(cr);
        cairo_rectangle(cr, x, 0, 4, kBgH);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
    }
    // Window.
    cairo_save(cr);
    // The clip keeps the night scene, drawn with full-width coordinates, inside the window. The
    // restore ends it before the frame is stroked, otherwise the frame's outer half would be cut
    // away.
    RoundedRectPath(cr, 140, 120, 800, 560, 20);
    cairo_clip(cr);
    NightSky(cr, kBgW, 700, Hex(0x0b1024), Hex(0x3a4a7a));
    Stars(cr, kBgW, 600, 77, 140, 2.6);
    Moon(cr, 780, 260, 60);
    Skyline(cr, kBgW, 700, 260, 12, Hex(0x141a36), 0.6);
    cairo_restore(cr);
    cairo_set_line_width(cr, 28);
    SetColor(cr, Hex(0x3a2a22));
    RoundedRectPath(cr, 140, 120, 800, 560, 20);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 16);
    cairo_move_to(cr, 540, 120);
    cairo_line_to(cr, 540, 680);
    cairo_move_to(cr, 140, 400);
    cairo_line_to(cr, 940, 400);
    cairo_stroke(cr);
    // Cork board.
    const double bx = 100, by = 820, bw = 880, bh = 760;
    SoftShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, bx, by, bw, bh); }, 24, Hex(0x000000, 0.6), 0, 12);
    cairo_rectangle(cr, bx, by, bw, bh);
    SetColor(cr, Hex(0x8a6a45));
    cairo_fill(cr);
    cairo_save(cr);
    // A grain may start at the very edge of the board and is 3 pixels wide, so the clip trims what
    // would stick out.
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_clip(cr);
    for (int i = 0; i < 5000; ++i) {
        cairo_rectangle(cr, bx + rng.Uniform(0, bw), by + rng.Uniform(0, bh), 3, 3);
        cairo_set_source_rgba(cr, 0.3, 0.2, 0.1, rng.Uniform(0.1, 0.4));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_set_line_width(cr, 24);
    SetColor(cr, Hex(0x4a3424));
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_stroke(cr);
    // Pinned cards and the red thread between them.
    const double px[] = {220, 520, 800, 330, 690};
    // Paired with px by index; the thread, the cards and the pins all read the same points.
    const double py[] = {960, 920, 1010, 1300, 1330};
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xc0392b, 0.9));
    // With an empty path the first cairo_line_to acts as a move, so no separate start is needed.
    // The thread runs through the pins, 60 above each card's origin, and closes back to the first.
    for (int i = 0; i < 5; ++i) cairo_line_to(cr, px[i], py[i] - 60);
    cairo_close_path(cr);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, px[i], py[i]);
        // Each card turns by up to 0.15 radians, under 9 degrees, about its own origin. The pin is
        // drawn after the restore, so it stays on the thread whatever the tilt.
        cairo_rotate(cr, rng.Uniform(-0.15, 0.15));
        SoftShape(
            cr, [](cairo_t* c) { cairo_rectangle(c, -100, -80, 200, 150); }, 10, Hex(0x000000, 0.5), 4, 6);
        cairo_rectangle(cr, -100, -80, 200, 150);
        SetColor(cr, i % 2 ? Hex(0xf4ecd8) : Hex(0xe8e0cc));
        cairo_fill(cr);
        if (i % 2 == 0) {
            cairo_rectangle(cr, -84, -64, 168, 104);
            SetColor(cr, Hex(0x3a4a6a));
            cairo_fill(cr);
            DetectiveSilhouette(cr, 0, 40, 90, Hex(0x141a2e));
        } else {
            cairo_set_line_width(cr, 5);
            cairo_set_source_rgba(cr, 0.3, 0.3, 0.4, 0.5);
            for (int l = 0; l < 4; ++l) {
                cairo_move_to(cr, -80, -50 + l * 30);
                cairo_line_to(cr, 70 - l * 10, -50 + l * 30);
            }
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        EllipsePath(cr, px[i], py[i] - 60, 12, 12);
        SetColor(cr, red);
        cairo_fill(cr);
    }
    // Desk edge with a lamp's warm pool.
    SetLinear(cr, 0, 1640, 0, kBgH, {{0, Hex(0x3a2a22)}, {1, Hex(0x1a120e)}});
    cairo_rectangle(cr, 0, 1640, kBgW, kBgH - 1640);
    cairo_fill(cr);
    SetRadial(cr, 900, 1500, 50, 700, {{0, Hex(0xf3c86b, 0.3)}, {1, Hex(0xf3c86b, 0)}});
    cairo_paint(cr);
    Vignette(cr, kBgW, kBgH, 0.65);
}

// States of an episode card. Locked and ComingSoon share the grey colours and differ in the
// symbol; Open and Cleared have the arrow.
enum class CardLook { Open, Cleared, Locked, ComingSoon };

void EpisodeCard(cairo_t* cr, CardLook look) {
    const double w = 1120, h = 300;
    const double m = 20;
    // The path is built anew for the shadow and for the card. The card ends at y 272, which leaves
    // 28 pixels of the canvas for the shadow, shifted down by 8 and blurred.
    auto card = [&](cairo_t* c) { RoundedRectPath(c, m, m, w - 2 * m, h - 2 * m - 8, 32); };
    SoftShape(cr, card, 16, Hex(0x000000, 0.55), 0, 8);
    card(cr);
    const bool dim = look == CardLook::Locked || look == CardLook::ComingSoon;
    if (dim)
        SetLinear(cr, 0, m, 0, h - m, {{0, Hex(0x3a3c48)}, {1, Hex(0x24252e)}});
    else
        SetLinear(cr, 0, m, 0, h - m, {{0, Hex(0x33446e)}, {1, Hex(0x1b2440)}});
    FillThenOutline(cr, dim ? Hex(0x6a6c78) : (look == CardLook::Cleared ? teal : brass), 6);
    // Number medallion on the left; the label is drawn by the scene.
    EllipsePath(cr, 150, 136, 86, 86);
    SetLinear(cr, 0, 50, 0, 222,
              dim ? Stops{{0, Hex(0x6a6c78)}, {1, Hex(0x4a4c56)}}
                  : Stops{{0, Shade(brass, 0.3)}, {1, Shade(brass, -0.3)}});
    cairo_fill(cr);
    EllipsePath(cr, 150, 136, 70, 70);
    SetColor(cr, dim ? Hex(0x2a2b33) : inkDeep);
    cairo_fill(cr);
    // The scene writes the rest: the episode's picture from x 260, its title
    // and progress from x 504, or "coming soon".
    if (look == CardLook::Locked) {
        IconAt(cr, "lock", 150, 136, 46, Hex(0xa0a2ae));
    }
    if (look == CardLook::ComingSoon) {
        // Hourglass.
        cairo_save(cr);
        cairo_translate(cr, 150, 136);
        // Both triangles belong to one path that passes twice through the narrow waist at the
        // origin. The small filled triangle after it is the sand at the bottom.
        cairo_move_to(cr, -34, -46);
        cairo_line_to(cr, 34, -46);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, 34, 46);
        cairo_line_to(cr, -34, 46);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        cairo_set_line_width(cr, 7);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, Hex(0xa0a2ae));
        cairo_stroke(cr);
        cairo_move_to(cr, -14, 40);
        cairo_line_to(cr, 14, 40);
        cairo_line_to(cr, 0, 24);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (look == CardLook::Open || look == CardLook::Cleared) {
        IconAt(cr, "next", 990, 136, 40, look == CardLook::Cleared ? teal : amber);
    }
    if (look == CardLook::Cleared) {
        // Beside the progress ("10 / 10"), clear of the title above it.
        CheckStamp(cr, {900, 196}, 40, -0.2, WithAlpha(teal, 0.9), 6, 10);
    }
}

// States of a stage button; each has its own gradient and outline, Locked adds a padlock and
// Cleared a check.
enum class StageLook { Open, Cleared, Locked };

void StageButton(cairo_t* cr, StageLook look) {
    const double s = 200;
    auto body = [&](cairo_t* c) { RoundedRectPath(c, 16, 14, s - 32, s - 36, 30); };
    SoftShape(cr, body, 8, Hex(0x000000, 0.55), 0, 6);
    body(cr);
    if (look == StageLook::Locked)
        SetLinear(cr, 0, 14, 0, s - 22, {{0, Hex(0x4a4c56)}, {1, Hex(0x2a2b33)}});
    else if (look == StageLook::Cleared)
        SetLinear(cr, 0, 14, 0, s - 22, {{0, Hex(0x2f6f6a)}, {1, Hex(0x1b3a40)}});
    else
        SetLinear(cr, 0, 14, 0, s - 22, {{0, Hex(0x33446e)}, {1, Hex(0x1b2440)}});
    FillThenOutline(
        cr, look == StageLook::Locked ? Hex(0x6a6c78) : (look == StageLook::Cleared ? teal : brass), 6);
    if (look == StageLook::Locked) {
        IconAt(cr, "lock", 100, 86, 36, Hex(0x9a9ca8));
    } else if (look == StageLook::Cleared) {
        // A small check under the number (the game has no star rating).
        cairo_move_to(cr, 86, 146);
        cairo_line_to(cr, 97, 156);
        cairo_line_to(cr, 116, 134);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, amber);
        cairo_stroke(cr);
    }
}

// The episode window's pieces: its paper page, the portrait frame, the two tabs, the stage
// button and the marks laid over it.
void EpisodePage(cairo_t* cr) {
    PaperPanel(cr, 1200, 1320, 32, 7);
}

void PortraitFrame(cairo_t* cr) {
    const double w = 360, h = 450;
    auto card = [&](cairo_t* c) { RoundedRectPath(c, 8, 8, w - 16, h - 20, 24); };
    SoftShape(cr, card, 8, Hex(0x000000, 0.45), 0, 5);
    card(cr);
    SetLinear(cr, 0, 0, 0, h, {{0, Hex(0x33446e)}, {1, Hex(0x141a2e)}});
    FillThenOutline(cr, brass, 6);
}

// A folder tab with its icon: a grid of stages or an open case book.
void EpisodeTab(cairo_t* cr, bool isSelected, bool isStory) {
    const double w = 380, h = 128;
    auto tab = [&](cairo_t* c) {
        // The path starts and ends on the bottom edge with square corners, while the top corners
        // are rounded, so the tab can sit flush on a page below.
        cairo_move_to(c, 8, h);
        cairo_line_to(c, 8, 36);
        cairo_curve_to(c, 8, 16, 20, 8, 40, 8);
        cairo_line_to(c, w - 40, 8);
        cairo_curve_to(c, w - 20, 8, w - 8, 16, w - 8, 36);
        cairo_line_to(c, w - 8, h);
        cairo_close_path(c);
    };
    tab(cr);
    if (isSelected)
        SetLinear(cr, 0, 0, 0, h, {{0, Shade(paper, 0.3)}, {1, paper}});
    else
        SetLinear(cr, 0, 0, 0, h, {{0, Hex(0x33446e)}, {1, Hex(0x1b2440)}});
    FillThenOutline(cr, isSelected ? brass : WithAlpha(brass, 0.6), isSelected ? 5 : 4);
    const Rgba mark = isSelected ? inkLight : amber;
    if (!isStory) {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                RoundedRectPath(cr, 142 + c * 36, 40 + r * 36, 26, 26, 6);
                SetColor(cr, mark);
                cairo_fill(cr);
            }
    } else {
        // Two pages of an open book with their lines.
        for (int side = -1; side <= 1; side += 2) {
            // side = -1 and 1 mirror one page about the spine at x 190. For the right page the
            // lines of text run from x 204 to 242 at y 58, 70 and 82.
            cairo_move_to(cr, 190, 46);
            cairo_curve_to(cr, 190 + side * 30, 34, 190 + side * 56, 38, 190 + side * 64, 44);
            cairo_line_to(cr, 190 + side * 64, 100);
            cairo_curve_to(cr, 190 + side * 56, 94, 190 + side * 30, 90, 190, 102);
            cairo_close_path(cr);
            StrokePath(cr, mark, 6);
            for (int l = 0; l < 3; ++l) {
                cairo_move_to(cr, 190 + side * 14, 58 + l * 12);
                cairo_line_to(cr, 190 + side * 52, 58 + l * 12);
                RoundStroke(cr, mark, 3);
            }
        }
    }
}

// The stage button's own face; the scene writes the number and lays the marks over it.
void StageFace(cairo_t* cr) {
    // The face's rounded rectangle is repeated by number in StageLockMark, so that the veil covers
    // it exactly; a change here must be made there too.
    const double s = 200;
    auto body = [&](cairo_t* c) { RoundedRectPath(c, 14, 12, s - 28, s - 32, 30); };
    SoftShape(cr, body, 8, Hex(0x000000, 0.5), 0, 6);
    body(cr);
    SetLinear(cr, 0, 12, 0, s - 20, {{0, Hex(0x33446e)}, {1, Hex(0x1b2440)}});
    FillThenOutline(cr, brass, 6);
    RoundedRectPath(cr, 26, 24, s - 52, s - 56, 22);
    StrokePath(cr, WithAlpha(amber, 0.25), 2);
}

// Over a stage still out of reach: the face veiled, a brass padlock on it.
void StageLockMark(cairo_t* cr) {
    const double s = 200;
    RoundedRectPath(cr, 14, 12, s - 28, s - 32, 30);
    SetColor(cr, Hex(0x0b0f1e, 0.93));
    cairo_fill(cr);
    IconAt(cr, "lock", 100, 92, 44, Hex(0x000000, 0.4));
    IconAt(cr, "lock", 100, 88, 44, brass);
}

// The "solved" stamp pressed on a cleared stage: a double teal ring and a check on a paper disc, no stars.
void StageClearMark(cairo_t* cr) {
    EllipsePath(cr, 72, 72, 58, 58);
    SetColor(cr, WithAlpha(paper, 0.9));
    cairo_fill(cr);
    const Rgba stamp = WithAlpha(teal, 0.95);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 72, 72, 42, 0, 2 * kPi);
    StrokePath(cr, stamp, 3);
    CheckStamp(cr, {72, 72}, 56, -0.25, stamp, 8, 11);
}

// The clear page's seal: a brass medallion with a magnifier.
void StorySeal(cairo_t* cr) {
    EllipsePath(cr, 56, 56, 50, 50);
    SetRadial(cr, 46, 44, 6, 52, {{0, Hex(0xfff0c0)}, {1, brass}});
    FillThenOutline(cr, Hex(0x8a5a1e), 4);
    IconAt(cr, "hint", 56, 56, 30, inkDeep);
}

// Takes the folder as part of the path, unlike the helper of the same name for the prologue. Both
// live in unnamed namespaces, so they do not clash. The drawing function is stored and not run, so
// lambdas capture by value what they need later.
void Add(std::vector<ArtJob>& jobs, std::string path, int w, int h, std::function<void(cairo_t*)> f,
         bool opaque = false) {
    jobs.push_back({"Textures/" + path, w, h, std::move(f), opaque});
}

}  // namespace

void AddSceneJobs(std::vector<ArtJob>& jobs) {
    // Title: the background and its three light layers share the full-screen rect.
    Add(jobs, "Title/bg", kBgW, kBgH, TitleBackground, true);
    Add(jobs, "Title/bg_glow", kBgW, kBgH, TitleGlow);
    Add(jobs, "Title/tower_light", kBgW, kBgH, TowerLight);
    Add(jobs, "Title/lamp_light", kBgW, kBgH, LampLight);
    Add(jobs, "Title/logo_second", kLogoW, kLogoH,
        [](cairo_t* cr) { LogoWord(cr, "SECOND", 170, 250, -0.03); });
    Add(jobs, "Title/logo_look", kLogoW, kLogoH, [](cairo_t* cr) { LogoWord(cr, "LOOK", 260, 500, -0.03); });
    Add(jobs, "Title/logo_magnifier", kLogoW, kLogoH, LogoMagnifier);
    Add(jobs, "Title/logo_glint", kLogoW, kLogoH, LogoGlint);
    Add(jobs, "Title/logo_rule", kLogoW, kLogoH, LogoRibbon);
    Add(jobs, "Title/tap_plate", 720, 140, TapPlate);
    Add(jobs, "Title/btn_guest", 560, 144, [](cairo_t* cr) { IconWideButton(cr, "guest", false); });
    Add(jobs, "Title/btn_signin", 560, 144, [](cairo_t* cr) { IconWideButton(cr, "signin", true); });

    Add(jobs, "Loading/bg", kBgW, kBgH, LoadingBackground, true);

    Add(jobs, "Menu/bg", kBgW, kBgH, MenuBackground, true);
    static constexpr std::pair<const char*, CardLook> cards[] = {{"open", CardLook::Open},
                                                                 {"cleared", CardLook::Cleared},
                                                                 {"locked", CardLook::Locked},
                                                                 {"coming_soon", CardLook::ComingSoon}};
    // The path is built as a string at once, while `look` is copied into the lambda so that the
    // job does not depend on the loop.
    for (const auto& [name, look] : cards)
        Add(jobs, std::string("Menu/episode_") + name, 1120, 300,
            [look](cairo_t* cr) { EpisodeCard(cr, look); });
    static constexpr std::pair<const char*, StageLook> stages[] = {
        {"open", StageLook::Open}, {"cleared", StageLook::Cleared}, {"locked", StageLook::Locked}};
    for (const auto& [name, look] : stages)
        Add(jobs, std::string("Menu/stage_") + name, 200, 200,
            [look](cairo_t* cr) { StageButton(cr, look); });
    Add(jobs, "Menu/epi_page", 1200, 1320, EpisodePage);
    Add(jobs, "Menu/portrait_frame", 360, 450, PortraitFrame);
    // Yields four pictures: tab_stages_on, tab_stages_off, tab_story_on and tab_story_off.
    for (const bool isStory : {false, true})
        for (const bool isSelected : {true, false})
            Add(jobs,
                std::string("Menu/tab_") + (isStory ? "story" : "stages") + (isSelected ? "_on" : "_off"),
                380, 128, [isSelected, isStory](cairo_t* cr) { EpisodeTab(cr, isSelected, isStory); });
    Add(jobs, "Menu/stage_button", 200, 200, StageFace);
    Add(jobs, "Menu/stage_lock_mark", 200, 200, StageLockMark);
    Add(jobs, "Menu/stage_clear_mark", 144, 144, StageClearMark);
    Add(jobs, "Menu/story_seal", 112, 112, StorySeal);
    // A plain round button with an amber chevron from its arms' ends at y = arms to its tip.
    const auto arrowButton = [](cairo_t* cr, double arms, double tip) {
        RoundButton(cr, 144, ButtonState::Normal, "");
        // The transform is changed without a save, so anything drawn after this on the same canvas
        // would be moved and scaled too. With a scale of 30 the chevron is 30 pixels wide and the
        // line width of 0.2 becomes 6.
        cairo_translate(cr, 72, 70);
        cairo_scale(cr, 30, 30);
        cairo_move_to(cr, -0.5, arms);
        cairo_line_to(cr, 0, tip);
        cairo_line_to(cr, 0.5, arms);
        cairo_set_line_width(cr, 0.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, amber);
        cairo_stroke(cr);
    };
    Add(jobs, "Menu/arrow_up", 144, 144, [arrowButton](cairo_t* cr) {
        // The button turned over, so its shading and shadow point the other way too.
        cairo_translate(cr, 144, 144);
        // Together with the move this maps (x, y) to (144 - x, 144 - y). The tip at y 70 + 0.3 *
        // 30 = 79 lands at 65, above the arms, so the chevron points up.
        cairo_rotate(cr, kPi);
        arrowButton(cr, -0.25, 0.3);
    });
    Add(jobs, "Menu/arrow_down", 144, 144, [arrowButton](cairo_t* cr) { arrowButton(cr, -0.2, 0.35); });
    Add(jobs, "Menu/evidence_placeholder", 160, 160, [](cairo_t* cr) {
        RoundedRectPath(cr, 10, 10, 140, 140, 20);
        SetColor(cr, Hex(0xe2d5b5));
        cairo_fill_preserve(cr);
        {
            static const double dash[] = {12, 8};
            cairo_set_dash(cr, dash, 2, 0);
        }
        StrokePath(cr, Hex(0x9a8a6a), 4);
        // Without this reset the question mark would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_move_to(cr, 62, 62);
        cairo_curve_to(cr, 62, 38, 98, 38, 98, 60);
        cairo_curve_to(cr, 98, 76, 80, 76, 80, 94);
        cairo_set_line_width(cr, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, Hex(0x9a8a6a));
        cairo_stroke(cr);
        EllipsePath(cr, 80, 116, 7, 7);
        cairo_fill(cr);
    });
    Add(jobs, "Menu/hint_counter", 280, 112, [](cairo_t* cr) {
        SoftShape(
            cr, [](cairo_t* c) { RoundedRectPath(c, 10, 12, 260, 84, 42); }, 8, Hex(0x000000, 0.5), 0, 4);
        RoundedRectPath(cr, 10, 12, 260, 84, 42);
        SetLinear(cr, 0, 12, 0, 96, {{0, Hex(0x33446e)}, {1, Hex(0x1b2440)}});
        FillThenOutline(cr, brass, 4);
        EllipsePath(cr, 56, 54, 34, 34);
        SetRadial(cr, 48, 44, 4, 34, {{0, Hex(0xfff0c0)}, {1, brass}});
        cairo_fill(cr);
        IconAt(cr, "hint", 56, 54, 20, inkDeep);
    });
    // Mira, the detective, smiling beside the review prompt.
    Add(jobs, "Menu/review_portrait", 512, 640,
        [](cairo_t* cr) { DrawPortrait(cr, DetectiveLook(), Expression::Smile, 512, 640); });
    // The review prompt's card: paper with a row of five brass stars above the text.
    Add(jobs, "Menu/review_panel", 1040, 680, [](cairo_t* cr) {
        PaperPanel(cr, 1040, 680, 32, 7);
        for (int i = 0; i < 5; ++i) {
            // Five stars centred on x 520, half the panel's width: i = 0 gives 372, i = 4 gives
            // 668. Each has a shadow 3 pixels lower, drawn first.
            const double x = 520 + (i - 2) * 74.0, y = 64;
            StarPath(cr, x, y + 3, 30, 13, 5);
            SetColor(cr, Hex(0x000000, 0.25));
            cairo_fill(cr);
            StarPath(cr, x, y, 30, 13, 5);
            SetLinear(cr, 0, y - 30, 0, y + 30, {{0, Hex(0xffe6a0)}, {1, brass}});
            FillThenOutline(cr, Shade(brass, -0.45), 3);
        }
    });
    // One theme for each episode, in episode order. The strings are also keys passed to the sky,
    // rain and landmark functions, so they must be spelt as those expect. A list shorter than
    // kEpisodeCount would leave null pointers, from which the std::string below cannot be built.
    static const char* themes[game::kEpisodeCount] = {"circus",
                                                      "train station",
                                                      "library",
                                                      "harbour in the rain",
                                                      "museum",
                                                      "opera house",
                                                      "botanical greenhouse",
                                                      "clock-tower workshop",
                                                      "night market",
                                                      "observatory"};
    for (int i = 0; i < game::kEpisodeCount; ++i) {
        const std::string theme = themes[i];
        char name[48];
        // File numbers start at 1 and have two digits: i = 0 gives episode_thumb_01.
        std::snprintf(name, sizeof name, "Menu/episode_thumb_%02d", i + 1);
        Add(jobs, name, 400, 250, [theme, i](cairo_t* cr) {
            RoundedRectPath(cr, 0, 0, 400, 250, 24);
            // Clipping everything to the rounded shape leaves the corners transparent, which is
            // why the job is not marked opaque.
            cairo_clip(cr);
            NightSky(cr, 400, 250, ThemeSkyTop(theme), ThemeSkyBottom(theme));
            // A rainy theme gets clouds here and streaks later, a dry one gets stars. The seeds
            // 300 + i, 400 + i and 500 + i make the pictures differ between episodes.
            if (RainyTheme(theme))
                Clouds(cr, 400, 120, 300 + static_cast<std::uint32_t>(i), Shade(ThemeSkyTop(theme), -0.2),
                       ThemeSkyBottom(theme));
            else
                Stars(cr, 400, 150, 300 + static_cast<std::uint32_t>(i), 40, 2);
            Skyline(cr, 400, 215, 50, 400 + static_cast<std::uint32_t>(i), Shade(ThemeSkyBottom(theme), -0.5),
                    0.6);
            Landmark(cr, theme, 200, 220, 120, Shade(ThemeSkyTop(theme), -0.3));
            // The rain comes after the landmark to fall in front of it, and before the ground
            // strip, which covers the streaks below y 215.
            if (RainyTheme(theme)) RainStreaks(cr, 400, 250, 500 + static_cast<std::uint32_t>(i), 40, 0.3);
            cairo_rectangle(cr, 0, 215, 400, 35);
            SetColor(cr, Hex(0x07080f));
            cairo_fill(cr);
            Vignette(cr, 400, 250, 0.6);
        });
    }
}

}  // namespace content::art
