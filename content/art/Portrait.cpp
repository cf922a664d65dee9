/*
 * Paints head-and-shoulders character portraits with cairo from two inputs: a Look for the
 * appearance and an Expression for the mood. Looks come from fixed values, name matching and a
 * generator seeded with the character number, and moods come from words found in a name.
 * DrawPortrait scales a 512 by 640 design grid to the requested size, then calls the part painters
 * from back to front, so their call order decides what covers what. The painters share one cairo
 * context, so path, colour, line width, clip and transform set by one step carry into the next
 * unless a save and restore pair encloses them.
 */
#include "art/Portrait.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace content::art {

namespace {

// Half of the 512-unit design width. Mirrored parts are written as kCx + side * offset with side
// -1 for the viewer's left and +1 for the right; where plain coordinates are used, the mirror of x
// is 512 - x, as with 390 and 122 in the long hair.
constexpr double kCx = 256;    // centre line of the face
// Measured before DrawPortrait moves the head group down by 14, so the eyes land at 276 on the
// design grid.
constexpr double kEyeY = 262;  // eye line
// Puts the eye centres at x 209 and 303. Brows, spectacles, the monocle and the tear are placed
// from the same value, so they follow when it changes.
constexpr double kEyeDx = 47;  // half distance between the eyes
// Resting height of the lips before two shifts made by DrawPortrait: the head group offset and the
// correction for chin depth.
constexpr double kMouthY = 332;
// In design units, so it shrinks and grows with the portrait instead of staying a fixed number of
// pixels.
constexpr double kLine = 5.0;  // outline width

// Case-sensitive substring test. It matches inside longer words too, which is what lets callers
// pass stems such as "librar" or "worr".
bool Contains(std::string_view s, std::string_view w) {
    return s.find(w) != std::string_view::npos;
}

// Derives the contour from the fill colour, so a recoloured garment or hair style gets a matching
// dark edge without a second colour in Look.
Rgba Outline(const Rgba& c) {
    return Shade(c, -0.62);
}

// Mood settings read by Eye and Brow; Mouth works from the Expression directly. The defaults
// describe the neutral face. Brow values are distances in design units and get subtracted from y,
// because y grows downwards; open and pupil are multipliers.
struct Face {
    // Multiplies the 25-unit lid height in Eye: 1.3 gives 32.5 and 0.68 gives 17, before the eye
    // size of the Look is applied.
    double open = 1.0;    // eye opening factor
    double lidTilt = 0;   // + raises outer corners
    // A value of 1 lifts the control points of the lower lid by 14 units, so the 0.5 of a smile
    // lifts them by 7.
    double lowerLid = 0;  // 0..1, cheeks pushing the lower lid up
    // Replaces the eye with a single upward arc. Eye returns early in that case, so opening, gaze
    // and pupil have no effect, while the brow values still apply.
    bool closedHappy = false;
    double browInner = 0;  // + raises inner brow ends
    double browOuter = 0;  // + raises outer ends
    double browLift = 0;   // whole brow up
    // Scales the pupil alone. The iris keeps its size, which is why 0.6 reads as a startled,
    // pinpoint look.
    double pupil = 1.0;
    // Moves iris, pupil and highlights sideways by the same amount in both eyes, positive towards
    // the viewer's right. The eye outline clips whatever slides past its edge.
    double lookX = 0;
    double browOneSide = 0;  // raises the right brow alone (doubt, irony)
};

// Brows and lids carry most of a mood at dialogue size, so they move well past subtle.
Face FaceFor(Expression e) {
    // Starts from the neutral face, so a case lists just what differs from it. A mood without a
    // case would come out neutral here and would also get no lips from Mouth.
    Face f;
    switch (e) {
        case Expression::Normal:
            break;
        case Expression::Smile:
            f.lowerLid = 0.5;
            f.browLift = 6;
            break;
        case Expression::Laugh:
            f.closedHappy = true;
            f.browLift = 10;
            break;
        case Expression::Surprised:
            f.open = 1.3;
            f.browLift = 24;
            f.pupil = 0.6;
            break;
        case Expression::Serious:
            f.open = 0.68;
            // Negative inner values pull the brows down towards the nose. Here the brow base is
            // 222 + 6 = 228, the inner end lands at 228 + 4 + 14 = 246 and the outer end at 228 +
            // 2 - 2 = 228, which gives a level outside and a lowered centre.
            f.browInner = -14;
            f.browOuter = 2;
            f.browLift = -6;
            break;
        case Expression::Sad:
            f.open = 0.8;
            f.lidTilt = -8;
            // The slope runs the other way from anger: the inner end rises to 222 + 4 - 18 = 208
            // while the outer end sinks to 222 + 2 + 8 = 232.
            f.browInner = 18;
            f.browOuter = -8;
            break;
        case Expression::Angry:
            f.open = 0.72;
            f.lidTilt = 7;
            // The steepest brow in the set: inner end at 222 + 4 + 24 = 250, outer end at 222 + 2
            // - 8 = 216, a drop of 34 units towards the nose.
            f.browInner = -24;
            f.browOuter = 8;
            break;
        case Expression::Thinking:
            f.open = 0.88;
            f.lookX = 8;
            f.browInner = 4;
            f.browOuter = 6;
            f.browOneSide = 12;
            break;
        case Expression::Worried:
            f.open = 0.95;
            f.browInner = 16;
            f.browOuter = -4;
            f.lookX = -5;
            break;
        case Expression::Smirk:
            f.open = 0.8;
            f.lowerLid = 0.25;
            f.browOuter = 4;
            f.browOneSide = 10;
            break;
    }
    return f;
}

// Half widths and heights of the face outline in the design space; the crown and temples stay
// where the hair expects them, the shapes differ from the cheekbones down.
struct HeadGeometry {
    // The declaration order of these fields is the column order of kShapes in GeometryFor, which
    // is filled by position. Reordering or inserting a field shifts the numbers into the wrong
    // places without a compile error. X values are distances from the centre line, Y values are
    // absolute heights.
    double cheek = 102;                   // half width at the cheekbones (y 236)
    double lowX = 102, lowY = 300;        // control point of the lower cheek
    double jawX = 74, jawY = 345;         // control point of the jaw
    double chinHalf = 34, chinY = 366;    // where the jaw meets the chin
    // chinLow is a control point, so the drawn chin stays above it. For the defaults the lowest
    // point is (2 * 366 + 6 * 375) / 8 = 372.75. DrawPortrait also compares chinLow with 375 to
    // decide how far to move the mouth.
    double chinCtrl = 19, chinLow = 375;  // roundness and depth of the chin
};

// Looks up the outline for the face shape and returns a copy, so the narrowing below never touches
// the shared table.
HeadGeometry GeometryFor(const Look& l) {
    // In the order of FaceShape: oval, round, square, long, heart, diamond, broad.
    static constexpr HeadGeometry kShapes[] = {
        {102, 102, 300, 74, 345, 34, 366, 19, 375},  {112, 118, 320, 100, 356, 50, 358, 32, 368},
        {108, 112, 344, 108, 372, 62, 376, 44, 382}, {90, 90, 330, 66, 382, 28, 404, 14, 412},
        {108, 98, 290, 50, 340, 16, 372, 6, 380},    {110, 104, 280, 52, 350, 14, 384, 5, 390},
        {116, 120, 326, 98, 364, 52, 372, 32, 380}};
    // The enumerator value is the row index with no range check. A new FaceShape needs a row at
    // the matching position, and reordering the enum means reordering the table.
    HeadGeometry g = kShapes[static_cast<std::size_t>(l.face)];
    // Narrows the lower face by 7 percent and leaves the cheekbones alone, so ears and hair still
    // fit. On the oval shape the jaw control goes from 74 to 68.82 and the chin half width from 34
    // to 31.62.
    if (l.feminine) {
        g.jawX *= 0.93;
        g.chinHalf *= 0.93;
    }
    return g;
}

// Traces the outline from the crown down the right side, across the chin and back up the left with
// mirrored offsets. It only builds the path; DrawPortrait calls it once to paint the skin and
// again to clip the shading on the face.
void HeadPath(cairo_t* cr, const HeadGeometry& g) {
    cairo_move_to(cr, kCx, 112);
    // The crown height 112 and the cheekbone height 236 are fixed for every face shape, which lets
    // one set of hair and hat coordinates fit them all.
    cairo_curve_to(cr, kCx + 62, 112, kCx + g.cheek, 160, kCx + g.cheek, 236);
    cairo_curve_to(cr, kCx + g.lowX, g.lowY, kCx + g.jawX, g.jawY, kCx + g.chinHalf, g.chinY);
    cairo_curve_to(cr, kCx + g.chinCtrl, g.chinLow, kCx - g.chinCtrl, g.chinLow, kCx - g.chinHalf, g.chinY);
    cairo_curve_to(cr, kCx - g.jawX, g.jawY, kCx - g.lowX, g.lowY, kCx - g.cheek, 236);
    cairo_curve_to(cr, kCx - g.cheek, 160, kCx - 62, 112, kCx, 112);
    cairo_close_path(cr);
}

// The lower edge lies at 645, five units below the 640-high design grid, so the shoulders run out
// of the picture instead of ending in a visible line. Clothes uses the path for both the fill and
// the clip.
void TorsoPath(cairo_t* cr) {
    cairo_move_to(cr, 34, 645);
    cairo_curve_to(cr, 40, 540, 92, 474, 206, 452);
    cairo_line_to(cr, 306, 452);
    cairo_curve_to(cr, 420, 474, 472, 540, 478, 645);
    cairo_close_path(cr);
}

// ---------------------------------------------------------------- hair

void BackHair(cairo_t* cr, const Look& l) {
    // Hair that hangs behind the body. DrawPortrait paints it before neck, clothes and head, so
    // just the parts that stick out past those remain visible. It is drawn outside the head group
    // and does not get the 14-unit shift that FrontHair gets.
    const Rgba line = Outline(l.hair);
    // Paints whatever path has just been built. The gradient runs over fixed heights from 90 to
    // 560 instead of the bounds of the shape, so a small bun and long strands take the same tone
    // at the same height.
    auto fill = [&] {
        SetLinear(cr, 0, 90, 0, 560, {{0, Shade(l.hair, -0.05)}, {1, Shade(l.hair, -0.3)}});
        FillThenOutline(cr, line, kLine);
    };
    switch (l.hairStyle) {
        // The strands reach y 560 at their control points, well below the shoulder line, and
        // disappear behind the torso that Clothes paints later.
        case HairStyle::Long:
            cairo_move_to(cr, kCx, 84);
            cairo_curve_to(cr, 350, 84, 392, 160, 390, 260);
            cairo_curve_to(cr, 388, 380, 420, 470, 404, 540);
            cairo_curve_to(cr, 360, 560, 330, 530, 312, 500);
            cairo_line_to(cr, 200, 500);
            cairo_curve_to(cr, 182, 530, 152, 560, 108, 540);
            cairo_curve_to(cr, 92, 470, 124, 380, 122, 260);
            cairo_curve_to(cr, 120, 160, 162, 84, kCx, 84);
            cairo_close_path(cr);
            fill();
            break;
        case HairStyle::Bob:
            cairo_move_to(cr, kCx, 86);
            cairo_curve_to(cr, 352, 86, 384, 160, 384, 250);
            cairo_curve_to(cr, 384, 320, 396, 370, 372, 392);
            cairo_curve_to(cr, 340, 404, 300, 380, 290, 360);
            cairo_line_to(cr, 222, 360);
            cairo_curve_to(cr, 212, 380, 172, 404, 140, 392);
            cairo_curve_to(cr, 116, 370, 128, 320, 128, 250);
            cairo_curve_to(cr, 128, 160, 160, 86, kCx, 86);
            cairo_close_path(cr);
            fill();
            break;
        // The tail hangs on the viewer's right. Its root near (330, 150) lies under the cap of
        // FrontHair, which also draws the tie over the join.
        case HairStyle::Ponytail:
            cairo_move_to(cr, 330, 150);
            cairo_curve_to(cr, 420, 150, 440, 260, 420, 360);
            cairo_curve_to(cr, 410, 420, 430, 470, 400, 500);
            cairo_curve_to(cr, 380, 430, 350, 360, 352, 260);
            cairo_close_path(cr);
            fill();
            break;
        // The ellipse spans y 48 to 136. The front cap starts at 86 + 14 = 100 after the head
        // shift, so roughly the upper half stays visible above the hair.
        case HairStyle::Bun:
            EllipsePath(cr, kCx, 92, 52, 44);
            fill();
            break;
        case HairStyle::Curly: {
            // A constant seed, so the curls have the same sizes each time the portrait is drawn
            // and do not flicker between redraws.
            Rng rng(7);
            for (int i = 0; i < 14; ++i) {
                // Spreads fourteen curls from 0.95 pi to 2.05 pi. With y pointing down this arc
                // passes over the top of the head: at 1.5 pi the centre is at 290 - 135 = 155, and
                // at both ends it sinks to about 311 beside the jaw.
                const double a = std::numbers::pi * (0.95 + 1.1 * i / 13.0);
                EllipsePath(cr, kCx + 128 * std::cos(a), 250 + 150 * std::sin(a) * 0.9 + 40,
                            40 + rng.Uniform(0, 8), 40 + rng.Uniform(0, 8));
                fill();
            }
            break;
        }
        // The short, spiky, slick and balding styles have nothing behind the head; FrontHair draws
        // them completely.
        default:
            break;
    }
}

// Front hair: a cap over the skull and a fringe edge described by (x, y) points from the right
// temple to the left temple, alternating lock tips and valleys.
void FrontHair(cairo_t* cr, const Look& l) {
    const Rgba line = Outline(l.hair);
    std::vector<std::array<double, 2>> edge;
    // capTop is the height of the crown, capSide the sideways reach of the upper curve, and sideY
    // the height where the colour gradient reaches its darkest stop. A style overrides what it
    // needs and supplies its own edge points.
    double capTop = 86, capSide = 372, sideY = 268;
    switch (l.hairStyle) {
        case HairStyle::Spiky:
            // A higher crown leaves room for the spikes, whose valleys in the edge list go up to
            // about y 146.
            capTop = 60;
            edge = {{364, 250}, {344, 170}, {330, 205}, {304, 150}, {290, 196}, {262, 146},
                    {238, 194}, {214, 150}, {196, 204}, {172, 168}, {150, 250}};
            break;
        case HairStyle::Slick:
            sideY = 236;
            edge = {{362, 232}, {340, 160}, {300, 140}, {256, 136}, {210, 142}, {176, 162}, {150, 232}};
            break;
        case HairStyle::Balding:
            capTop = 118;
            sideY = 270;
            edge = {{362, 268}, {352, 210}, {346, 200}, {166, 200}, {160, 210}, {150, 268}};
            break;
        case HairStyle::Curly:
            edge = {{366, 250}, {352, 180}, {330, 196}, {312, 160}, {286, 186}, {256, 156},
                    {226, 186}, {200, 160}, {182, 196}, {160, 180}, {146, 250}};
            break;
        case HairStyle::Long:
        case HairStyle::Bob:
            // The sides of these two styles hang to y 300, so the gradient is stretched to the
            // same height and the darkest tone falls on the hair ends.
            sideY = 300;
            edge = {{370, 300}, {360, 220}, {346, 190}, {330, 214}, {306, 170}, {280, 205},
                    {258, 168}, {220, 210}, {196, 172}, {172, 214}, {160, 196}, {142, 300}};
            break;
        default:  // Short, Ponytail, Bun: a side-swept fringe
            edge = {{366, 262}, {356, 200}, {334, 176}, {322, 204}, {296, 160}, {270, 196},
                    {236, 166}, {206, 208}, {186, 182}, {164, 224}, {148, 262}};
            break;
    }
    // Balding takes its own route: two tufts, then a return, so no cap, shine band or hair tie is
    // painted over the bare crown.
    if (l.hairStyle == HairStyle::Balding) {
        // Only the sides remain.
        for (int side = -1; side <= 1; side += 2) {
            // side mirrors the tuft about the centre line, so it starts at x 152 on the left and
            // 360 on the right.
            cairo_move_to(cr, kCx + side * 104, 196);
            cairo_curve_to(cr, kCx + side * 118, 210, kCx + side * 122, 250, kCx + side * 112, 290);
            cairo_curve_to(cr, kCx + side * 100, 270, kCx + side * 96, 230, kCx + side * 104, 196);
            cairo_close_path(cr);
            SetColor(cr, l.hair);
            FillThenOutline(cr, line, kLine);
        }
        return;
    }
    // The outline starts at the first edge point, the right temple, and needs a non-empty list:
    // front, back and the size() - 1 in the loop below all rely on it. Each style that gets here
    // has assigned its points.
    cairo_move_to(cr, edge.front()[0], edge.front()[1]);
    cairo_curve_to(cr, capSide + 8, 150, 330, capTop, kCx, capTop);
    // Mirror of the curve above. With capSide 372 the right control point is at 380, and 512 - 372
    // - 8 gives 132 on the left. Changing the 8 in one line means changing it in the other.
    cairo_curve_to(cr, 182, capTop, 512 - capSide - 8, 150, edge.back()[0], edge.back()[1]);
    // Back along the fringe, left to right, with soft lock curves.
    for (size_t i = edge.size() - 1; i > 0; --i) {
        const auto& a = edge[i];
        const auto& b = edge[i - 1];
        const double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
        // The parity of the index decides which way a lock bends. Adding or removing a point
        // changes the parity of those after it, and with it the bend of their curves.
        const bool toTip = (i % 2) == 1;
        // For odd i the first control point is raised by 10 and the second lowered by 6; for even
        // i they go 6 down and 4 up. In the spiky style i = 1 runs from (344, 170) to (364, 250)
        // with controls at (348, 160) and (354, 216).
        cairo_curve_to(cr, a[0] + (mx - a[0]) * 0.4, a[1] - (toTip ? 10 : -6), mx, my + (toTip ? 6 : -4),
                       b[0], b[1]);
    }
    cairo_close_path(cr);
    SetLinear(cr, 0, capTop, 0, sideY, {{0, Shade(l.hair, 0.12)}, {0.6, l.hair}, {1, Shade(l.hair, -0.18)}});
    FillThenOutline(cr, line, kLine);

    // Shine band.
    cairo_save(cr);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    // Two arcs of one circle around (266, 190), separated by a gap between 1.42 pi and 1.5 pi so
    // the shine looks broken. The stroke between them clears the path; without it cairo_arc would
    // join the arcs with a straight line.
    cairo_arc(cr, kCx + 10, 190, 88, std::numbers::pi * 1.18, std::numbers::pi * 1.42);
    cairo_stroke(cr);
    cairo_arc(cr, kCx + 10, 190, 88, std::numbers::pi * 1.5, std::numbers::pi * 1.62);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The tie hides the join between this cap and the shape from BackHair, so its position has to
    // follow the bun and ponytail coordinates there. Within the head group it ends up 14 units
    // lower than the numbers given here.
    if (l.hairStyle == HairStyle::Bun || l.hairStyle == HairStyle::Ponytail) {
        // Hair tie.
        const double x = l.hairStyle == HairStyle::Bun ? kCx : 352,
                     y = l.hairStyle == HairStyle::Bun ? 126 : 168;
        EllipsePath(cr, x, y, 16, 9);
        FillStroke(cr, l.accent, Outline(l.accent), 3);
    }
}

// ---------------------------------------------------------------- face

void Eye(cairo_t* cr, const Look& l, const Face& f, double x, int side) {
    // x is the eye centre and side tells which way is outward. The eyeball is painted inside a
    // clip of the eye shape, then lids and lashes go on top without the clip.
    const double y = kEyeY;
    // Scales lids, iris and pupil together. The highlights, line widths and small offsets below
    // stay fixed, so small eyes keep a clear sparkle.
    const double k = l.eyeSize;
    // Half width of the eye: 27 at normal size, 21.6 for an eye size of 0.8. The height on the
    // next line also takes the mood into account, so 0.8 with an opening of 0.72 gives 14.4.
    const double w = (l.feminine ? 29 : 27) * k;
    const double h = 25 * f.open * k;
    const Rgba line = Shade(l.hair, -0.55);
    // Closed eyes consist of one thick arc. The return skips the iris, the lashes and also the age
    // lines at the outer corner.
    if (f.closedHappy) {
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, line);
        cairo_move_to(cr, x - w + 3, y + 4);
        cairo_curve_to(cr, x - w / 2, y - 16, x + w / 2, y - 16, x + w - 3, y + 4);
        cairo_stroke(cr);
        return;
    }
    const double tilt = f.lidTilt * side;
    // Closed eye shape used as fill and clip. Its upper curve is written out again below for the
    // lid line, so a change to one must be made in the other or the line will drift off the white.
    auto almond = [&](cairo_t* c) {
        cairo_move_to(c, x - w, y + 2 - (side < 0 ? tilt : 0));
        cairo_curve_to(c, x - w * 0.6, y - h - (side < 0 ? tilt : 0) * 0.5, x + w * 0.6,
                       y - h - (side > 0 ? tilt : 0) * 0.5, x + w, y - 2 - (side > 0 ? tilt : 0));
        cairo_curve_to(c, x + w * 0.6, y + h * 0.75 - f.lowerLid * 14, x - w * 0.6,
                       y + h * 0.75 - f.lowerLid * 14, x - w, y + 2 - (side < 0 ? tilt : 0));
        cairo_close_path(c);
    };
    cairo_save(cr);
    almond(cr);
    cairo_set_source_rgb(cr, 0.99, 0.98, 0.96);
    // Keeps the path so the clip on the next line can use it. cairo_clip then consumes it, and the
    // iris starts with an empty path.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Iris, pupil and highlights are placed from this shifted centre, so they travel together when
    // the gaze moves.
    const double ix = x + f.lookX, iy = y - 1;
    const double ir = 17 * k;
    SetRadial(cr, ix, iy - 4, 2, ir, {{0, Shade(l.eyes, 0.35)}, {0.7, l.eyes}, {1, Shade(l.eyes, -0.45)}});
    EllipsePath(cr, ix, iy, ir, ir * 1.08);
    cairo_fill(cr);
    SetColor(cr, Shade(l.eyes, -0.8));
    // For a surprised face at normal size this gives 4.2 by 4.8 inside an iris radius of 17.
    EllipsePath(cr, ix, iy, 7 * f.pupil * k, 8 * f.pupil * k);
    cairo_fill(cr);
    // Upper lid shadow on the eyeball.
    cairo_set_source_rgba(cr, 0.2, 0.15, 0.2, 0.18);
    cairo_rectangle(cr, x - w, y - h - 12, 2 * w, 10);
    cairo_fill(cr);
    // The highlights come after iris and pupil because they must lie on top of both. A large one
    // at the upper right and a small one at the lower left suggest a wet surface.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    EllipsePath(cr, ix + 5, iy - 7, 4.5, 4.5);
    cairo_fill(cr);
    EllipsePath(cr, ix - 5, iy + 6, 2.2, 2.2);
    cairo_fill(cr);
    // Drops the eye clip. The lid line is centred on the edge of the eye shape, so with the clip
    // still active its outer half would be cut away.
    cairo_restore(cr);

    // Upper lid line, heavier, with a lash flick at the outer corner.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, line);
    cairo_set_line_width(cr, l.feminine ? 6.5 : 5.5);
    cairo_move_to(cr, x - w, y + 2 - (side < 0 ? tilt : 0));
    cairo_curve_to(cr, x - w * 0.6, y - h - (side < 0 ? tilt : 0) * 0.5, x + w * 0.6,
                   y - h - (side > 0 ? tilt : 0) * 0.5, x + w, y - 2 - (side > 0 ? tilt : 0));
    cairo_stroke(cr);
    // The flick starts at the outer corner and goes 9 units outward and 8 up, in the colour and
    // width already set for the lid line.
    if (l.feminine) {
        const double ox = x + side * w, oy = y - 2 - tilt;
        cairo_move_to(cr, ox, oy);
        cairo_line_to(cr, ox + side * 9, oy - 8);
        cairo_stroke(cr);
    }
    // The lower lid is a thin, half-transparent line over the middle 60 percent of the width. It
    // repeats the lowerLid offset from the eye shape, so it rises with the cheeks.
    cairo_set_line_width(cr, 2.2);
    cairo_set_source_rgba(cr, line.r, line.g, line.b, 0.55);
    cairo_move_to(cr, x - w * 0.6, y + h * 0.75 - f.lowerLid * 14 + 1);
    cairo_curve_to(cr, x - w * 0.2, y + h * 0.8 - f.lowerLid * 14 + 3, x + w * 0.2,
                   y + h * 0.8 - f.lowerLid * 14 + 3, x + w * 0.6, y + h * 0.75 - f.lowerLid * 14 + 1);
    cairo_stroke(cr);
    // Two short wrinkles beyond the outer corner for the oldest age value. They reuse the faint
    // colour set for the lower lid.
    if (l.age >= 2) {
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x + side * (w + 4), y + 4);
        cairo_line_to(cr, x + side * (w + 12), y + 10);
        cairo_move_to(cr, x + side * (w + 4), y - 2);
        cairo_line_to(cr, x + side * (w + 13), y - 2);
        cairo_stroke(cr);
    }
}

// Draws one brow as a single thick curve. DrawPortrait calls it after FrontHair, so the brows stay
// readable on top of the fringe.
void Brow(cairo_t* cr, const Look& l, const Face& f, double x, int side) {
    // The one-sided raise applies to the viewer's right brow. For a thinking face the right base
    // is 222 - 12 = 210 and the left stays at 222.
    const double y = 222 - f.browLift - (side > 0 ? f.browOneSide : 0);
    // Inner means towards the nose. With the eyes at 209 and 303 the inner ends fall at 237 and
    // 275, and the outer ends at 179 and 333.
    const double inner = x - side * 28, outer = x + side * 30;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, l.feminine ? 6 : 9);
    SetColor(cr, Shade(l.hair, -0.35));
    // The ends take the full mood offsets while the nearby control points take half, so a strong
    // mood tilts the brow without breaking its arch.
    cairo_move_to(cr, inner, y + 4 - f.browInner);
    cairo_curve_to(cr, inner + side * 18, y - 6 - f.browInner * 0.5, outer - side * 14,
                   y - 8 - f.browOuter * 0.5, outer, y + 2 - f.browOuter);
    cairo_stroke(cr);
}

// Picks a lip shape by mood. Colour, width and round caps are set once before the switch, and the
// simple cases depend on them. Lips take their line colour from the skin, so they suit the
// different tones.
void Mouth(cairo_t* cr, const Look& l, Expression e) {
    const double y = kMouthY;
    const Rgba line = Shade(l.skin, -0.62);
    const Rgba inside = Hex(0x6b2a36);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, line);
    cairo_set_line_width(cr, 4.5);
    // w is the half width; top and bottom are offsets from the mouth line, negative upwards.
    // bottom positions control points, so the opening ends higher: for a smile it goes from 327 to
    // 327 + 0.75 * 27 = 347.25.
    auto openMouth = [&](double w, double top, double bottom, bool teeth) {
        cairo_move_to(cr, kCx - w, y + top);
        cairo_curve_to(cr, kCx - w * 0.5, y + top + 4, kCx + w * 0.5, y + top + 4, kCx + w, y + top);
        cairo_curve_to(cr, kCx + w * 0.6, y + bottom, kCx - w * 0.6, y + bottom, kCx - w, y + top);
        cairo_close_path(cr);
        cairo_save(cr);
        SetColor(cr, inside);
        cairo_fill_preserve(cr);
        cairo_clip_preserve(cr);
        if (teeth) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, kCx - w, y + top - 2, 2 * w, 9);
            cairo_fill(cr);
        }
        cairo_set_source_rgba(cr, 0.93, 0.45, 0.5, 0.9);
        // The tongue is centred near the lowest control height and cut by the mouth clip. In a
        // smile its centre is 352 and its half height 9.45, so just the upper rim from about 342.5
        // shows above the lower lip.
        EllipsePath(cr, kCx, y + bottom - 2, w * 0.5, (bottom - top) * 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
        SetColor(cr, line);
        cairo_stroke(cr);
    };
    switch (e) {
        case Expression::Normal:
            cairo_move_to(cr, kCx - 20, y);
            cairo_curve_to(cr, kCx - 8, y + 7, kCx + 8, y + 7, kCx + 20, y);
            cairo_stroke(cr);
            break;
        case Expression::Thinking:
            // Lips pushed to one side.
            cairo_move_to(cr, kCx - 6, y + 4);
            cairo_curve_to(cr, kCx + 2, y + 8, kCx + 14, y + 6, kCx + 22, y - 2);
            cairo_stroke(cr);
            break;
        case Expression::Smile:
            openMouth(28, -5, 22, true);
            // Short creases continue the corners. Their start repeats the 28 and -5 passed to
            // openMouth, so both places must change together.
            cairo_set_line_width(cr, 3.5);
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, kCx + side * 28, y - 5);
                cairo_line_to(cr, kCx + side * 34, y - 10);
            }
            cairo_stroke(cr);
            break;
        case Expression::Laugh:
            openMouth(34, -7, 32, true);
            break;
        // A narrow upright oval from y 321 to 359, filled first and then outlined over the same
        // path.
        case Expression::Surprised:
            cairo_save(cr);
            EllipsePath(cr, kCx, y + 8, 14, 19);
            SetColor(cr, inside);
            cairo_fill_preserve(cr);
            SetColor(cr, line);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        // A flat line whose ends drop by 4 units, stern without becoming the arched frown used for
        // sadness.
        case Expression::Serious:
            cairo_move_to(cr, kCx - 23, y + 7);
            cairo_line_to(cr, kCx - 16, y + 3);
            cairo_line_to(cr, kCx + 16, y + 3);
            cairo_line_to(cr, kCx + 23, y + 7);
            cairo_stroke(cr);
            break;
        // The corners sit at y + 13 while the middle of the curve is at y + 1.75, which turns the
        // line into a downward arc.
        case Expression::Sad:
            cairo_move_to(cr, kCx - 22, y + 13);
            cairo_curve_to(cr, kCx - 10, y - 2, kCx + 10, y - 2, kCx + 22, y + 13);
            cairo_stroke(cr);
            break;
        case Expression::Worried:
            // An unsure, wavering line.
            cairo_move_to(cr, kCx - 22, y + 9);
            cairo_curve_to(cr, kCx - 14, y + 1, kCx - 6, y + 1, kCx, y + 6);
            cairo_curve_to(cr, kCx + 6, y + 11, kCx + 14, y + 9, kCx + 22, y + 3);
            cairo_stroke(cr);
            break;
        case Expression::Angry: {
            // Bared teeth in a mouth turned down at its corners: even where a
            // moustache hides its top, what shows is a frown, never a grin.
            cairo_move_to(cr, kCx - 22, y + 14);
            cairo_curve_to(cr, kCx - 10, y - 2, kCx + 10, y - 2, kCx + 22, y + 14);
            cairo_curve_to(cr, kCx + 10, y + 7, kCx - 10, y + 7, kCx - 22, y + 14);
            cairo_close_path(cr);
            cairo_save(cr);
            SetColor(cr, inside);
            cairo_fill_preserve(cr);
            cairo_clip_preserve(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, kCx - 22, y + 1, 44, 6);
            cairo_fill(cr);
            cairo_restore(cr);
            SetColor(cr, line);
            cairo_stroke(cr);
            break;
        }
        // Rises to the viewer's right, the same side as the brow lifted by browOneSide, so both
        // halves of the irony agree.
        case Expression::Smirk:
            cairo_move_to(cr, kCx - 18, y + 5);
            cairo_curve_to(cr, kCx - 2, y + 8, kCx + 14, y + 5, kCx + 26, y - 10);
            cairo_stroke(cr);
            break;
    }
    // Lists the moods with closed lips. The open mouths of a smile, laugh, surprise and anger are
    // left out, because the tint would be painted across their inside. A new closed-lip mood has
    // to be added here.
    if (l.feminine && (e == Expression::Normal || e == Expression::Serious || e == Expression::Sad ||
                       e == Expression::Smirk || e == Expression::Thinking || e == Expression::Worried)) {
        // A hint of lip colour.
        cairo_set_source_rgba(cr, 0.85, 0.35, 0.42, 0.35);
        EllipsePath(cr, kCx, y + 8, 11, 4);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- clothes

void Lapels(cairo_t* cr, const Rgba& c, double spread) {
    // Two mirrored lapels in a slightly lighter cloth. Callers paint them after shirt and tie, so
    // they cover the sides of the V. spread pushes the outer corners outward, by the full amount
    // at the shoulder and half at the lower notch: 18 moves the notch from 66 to 75.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, kCx + side * 40, 446);
        cairo_line_to(cr, kCx + side * (58 + spread), 470);
        cairo_line_to(cr, kCx + side * (96 + spread), 478);
        cairo_line_to(cr, kCx + side * (66 + spread * 0.5), 522);
        cairo_line_to(cr, kCx + side * 6, 610);
        cairo_line_to(cr, kCx + side * 20, 500);
        cairo_close_path(cr);
        FillStroke(cr, Shade(c, 0.08), Outline(c), kLine);
    }
}

// A triangle 88 units wide at the collar with its point at 448 + depth, so the 130 of a suit ends
// at 578. It is laid on the torso first and then trimmed by the lapels, panels or collar that
// follow.
void ShirtV(cairo_t* cr, const Rgba& shirt, double depth) {
    cairo_move_to(cr, kCx - 44, 448);
    cairo_line_to(cr, kCx + 44, 448);
    cairo_line_to(cr, kCx, 448 + depth);
    cairo_close_path(cr);
    FillStroke(cr, shirt, Outline(shirt), 4);
}

// Draws n buttons downwards from y0; zero draws none. For example y0 560 with two buttons and a
// step of 44 places them at 560 and 604. The small light spot goes on after the fill so it is not
// covered.
void Buttons(cairo_t* cr, const Rgba& c, double x, double y0, int n, double step) {
    for (int i = 0; i < n; ++i) {
        EllipsePath(cr, x, y0 + i * step, 7, 7);
        FillStroke(cr, c, Outline(c), 2.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        EllipsePath(cr, x - 2, y0 + i * step - 2, 2.2, 2.2);
        cairo_fill(cr);
    }
}

// With bow set, two triangles meet at (256, 462) as one path and a darker knot hides the point
// where they touch. Otherwise a long tie hangs from 452 to 580, roughly to the tip of the shirt V
// of a suit.
void Tie(cairo_t* cr, const Rgba& c, bool bow) {
    if (bow) {
        cairo_move_to(cr, kCx, 462);
        cairo_line_to(cr, kCx - 34, 444);
        cairo_line_to(cr, kCx - 34, 482);
        cairo_close_path(cr);
        cairo_move_to(cr, kCx, 462);
        cairo_line_to(cr, kCx + 34, 444);
        cairo_line_to(cr, kCx + 34, 482);
        cairo_close_path(cr);
        FillStroke(cr, c, Outline(c), 3.5);
        EllipsePath(cr, kCx, 462, 8, 9);
        FillStroke(cr, Shade(c, -0.15), Outline(c), 3);
        return;
    }
    cairo_move_to(cr, kCx - 11, 452);
    cairo_line_to(cr, kCx + 11, 452);
    cairo_line_to(cr, kCx + 7, 470);
    cairo_line_to(cr, kCx + 16, 560);
    cairo_line_to(cr, kCx, 580);
    cairo_line_to(cr, kCx - 16, 560);
    cairo_line_to(cr, kCx - 7, 470);
    cairo_close_path(cr);
    FillStroke(cr, c, Outline(c), 3.5);
}

// Paints the plain torso first and then the outfit in layers, so the order inside a case matters.
// It runs before the head group: chin and front hair overlap the collars, and these coordinates do
// not get the head shift.
void Clothes(cairo_t* cr, const Look& l) {
    const Rgba cloth = l.cloth;
    const Rgba line = Outline(cloth);
    TorsoPath(cr);
    SetLinear(cr, 0, 450, 0, 640, {{0, Shade(cloth, 0.06)}, {1, Shade(cloth, -0.22)}});
    FillThenOutline(cr, line, kLine);
    // Side shading for volume.
    cairo_save(cr);
    // The path is built a second time to serve as a clip. The shading ellipse reaches x 580, far
    // beyond the right shoulder, and would spill onto the background without it.
    TorsoPath(cr);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.15, 0.16);
    EllipsePath(cr, 470, 600, 110, 170);
    cairo_fill(cr);
    cairo_restore(cr);

    // There is no default case, so an outfit without one would show just the shaded torso.
    switch (l.outfit) {
        case Outfit::Trench:
            // Shirt, tie, lapels, collar: each layer covers the raw edges of the one before.
            // Moving the tie behind the shirt would hide it.
            ShirtV(cr, l.shirt, 120);
            Tie(cr, l.accent, false);
            Lapels(cr, cloth, 18);
            // Upturned collar behind the neck.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, kCx + side * 36, 448);
                cairo_line_to(cr, kCx + side * 58, 400);
                cairo_line_to(cr, kCx + side * 92, 440);
                cairo_line_to(cr, kCx + side * 60, 470);
                cairo_close_path(cr);
                FillStroke(cr, Shade(cloth, 0.12), line, kLine);
            }
            Buttons(cr, Shade(cloth, -0.35), kCx - 92, 560, 2, 44);
            Buttons(cr, Shade(cloth, -0.35), kCx + 92, 560, 2, 44);
            break;
        case Outfit::Suit:
            ShirtV(cr, l.shirt, 130);
            Tie(cr, l.accent, false);
            Lapels(cr, cloth, 0);
            break;
        case Outfit::Vest:
            ShirtV(cr, l.shirt, 190);
            Tie(cr, l.accent, true);
            // The panels use the accent colour while the torso keeps the cloth colour and reads as
            // sleeves. They leave an 8-unit slit along the centre line, and their inner edges
            // slant over the sides of the shirt.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, kCx + side * 44, 452);
                cairo_line_to(cr, kCx + side * 4, 600);
                cairo_line_to(cr, kCx + side * 4, 645);
                cairo_line_to(cr, kCx + side * 150, 645);
                cairo_line_to(cr, kCx + side * 120, 470);
                cairo_close_path(cr);
                FillStroke(cr, Shade(l.accent, -0.2), Outline(l.accent), kLine);
            }
            // Offset 14 to the left so the buttons lie on one panel instead of in the slit between
            // the two.
            Buttons(cr, palette::brass, kCx - 14, 560, 2, 34);
            break;
        case Outfit::Uniform:
            // High collar with trim and a row of brass buttons.
            cairo_move_to(cr, kCx - 50, 430);
            cairo_line_to(cr, kCx + 50, 430);
            cairo_line_to(cr, kCx + 56, 470);
            cairo_line_to(cr, kCx - 56, 470);
            cairo_close_path(cr);
            FillStroke(cr, Shade(cloth, 0.1), line, kLine);
            cairo_set_line_width(cr, 5);
            SetColor(cr, l.accent);
            cairo_move_to(cr, kCx - 54, 462);
            cairo_line_to(cr, kCx + 54, 462);
            cairo_stroke(cr);
            cairo_move_to(cr, kCx, 470);
            cairo_line_to(cr, kCx, 645);
            StrokePath(cr, line, 3);
            // Four buttons at 500, 540, 580 and 620, placed 20 units beside the closing line as on
            // an overlapping front.
            Buttons(cr, palette::brass, kCx + 20, 500, 4, 40);
            // Shoulder boards.
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                // Moves the origin to the shoulder before rotating, so the board turns about its
                // own centre; the rectangle is centred on zero for that reason. The angle is
                // multiplied by side to slope both boards outward.
                cairo_translate(cr, kCx + side * 150, 478);
                cairo_rotate(cr, side * 0.35);
                RoundedRectPath(cr, -40, -11, 80, 22, 8);
                FillStroke(cr, l.accent, Outline(l.accent), 3);
                cairo_restore(cr);
            }
            break;
        case Outfit::Ringmaster:
            ShirtV(cr, l.shirt, 150);
            // The bow tie has a fixed dark colour here instead of the accent used by the other
            // outfits with a tie.
            Tie(cr, Hex(0x1b1b22), true);
            Lapels(cr, Shade(cloth, -0.1), 10);
            // Gold frogging.
            for (int i = 0; i < 3; ++i) {
                for (int side = -1; side <= 1; side += 2) {
                    cairo_set_line_width(cr, 5);
                    SetColor(cr, palette::brass);
                    cairo_move_to(cr, kCx + side * 70, 540 + i * 32);
                    cairo_line_to(cr, kCx + side * 120, 540 + i * 32);
                    cairo_stroke(cr);
                }
            }
            // The start height 540, the count of 3 and the step of 32 repeat the frogging loop, so
            // a button covers the inner end of each cord at 540, 572 and 604.
            Buttons(cr, palette::amber, kCx - 70, 540, 3, 32);
            Buttons(cr, palette::amber, kCx + 70, 540, 3, 32);
            break;
        case Outfit::Cardigan:
            ShirtV(cr, l.shirt, 90);
            // Shirt collar points.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, kCx, 452);
                cairo_line_to(cr, kCx + side * 40, 446);
                cairo_line_to(cr, kCx + side * 30, 486);
                cairo_close_path(cr);
                FillStroke(cr, l.shirt, Outline(l.shirt), 3.5);
            }
            // Knit V edges.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, kCx + side * 46, 450);
                cairo_line_to(cr, kCx + side * 6, 600);
                cairo_line_to(cr, kCx + side * 6, 645);
                // A wide stroke stands in for the knitted border. It is painted over the shirt, so
                // it also hides the slanted sides of the V.
                StrokePath(cr, Shade(cloth, -0.15), 14);
            }
            Buttons(cr, Shade(l.accent, -0.1), kCx - 20, 560, 2, 40);
            break;
        case Outfit::Raincoat:
            // Tall collar folded open, toggles.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, kCx + side * 6, 452);
                cairo_line_to(cr, kCx + side * 56, 396);
                cairo_line_to(cr, kCx + side * 104, 448);
                cairo_line_to(cr, kCx + side * 40, 500);
                cairo_close_path(cr);
                FillStroke(cr, Shade(cloth, 0.1), line, kLine);
            }
            // Toggles at 530, 568 and 606, centred on the closing line since they are 36 wide and
            // start 18 to its left.
            for (int i = 0; i < 3; ++i) {
                RoundedRectPath(cr, kCx - 18, 530 + i * 38, 36, 10, 5);
                FillStroke(cr, l.accent, Outline(l.accent), 2.5);
            }
            break;
        case Outfit::Gown:
            // Neckline curve and a necklace.
            cairo_move_to(cr, kCx - 110, 470);
            cairo_curve_to(cr, kCx - 60, 540, kCx + 60, 540, kCx + 110, 470);
            cairo_line_to(cr, kCx + 90, 452);
            cairo_line_to(cr, kCx - 90, 452);
            cairo_close_path(cr);
            // Bare skin is painted over the dress to form the neckline, so the necklace below has
            // to come after it.
            SetColor(cr, l.skin);
            cairo_fill_preserve(cr);
            SetColor(cr, Outline(l.skin));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 4);
            SetColor(cr, palette::amber);
            cairo_move_to(cr, kCx - 64, 462);
            cairo_curve_to(cr, kCx - 30, 500, kCx + 30, 500, kCx + 64, 462);
            cairo_stroke(cr);
            // The pendant hangs on the lowest part of the chain, which is at (2 * 462 + 6 * 500) /
            // 8 = 490.5.
            EllipsePath(cr, kCx, 496, 10, 13);
            FillStroke(cr, l.accent, Outline(l.accent), 3);
            break;
        case Outfit::Apron:
            ShirtV(cr, l.shirt, 80);
            cairo_move_to(cr, kCx - 80, 520);
            cairo_line_to(cr, kCx + 80, 520);
            cairo_line_to(cr, kCx + 96, 645);
            cairo_line_to(cr, kCx - 96, 645);
            cairo_close_path(cr);
            FillStroke(cr, l.accent, Outline(l.accent), kLine);
            // The straps run from the upper corners of the bib to the shoulders and are drawn
            // after it, covering its corners.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, kCx + side * 76, 522);
                cairo_line_to(cr, kCx + side * 112, 452);
                StrokePath(cr, Shade(l.accent, -0.1), 12);
            }
            // Pocket.
            RoundedRectPath(cr, kCx - 34, 570, 68, 46, 6);
            FillStroke(cr, Shade(l.accent, -0.08), Outline(l.accent), 3);
            break;
        case Outfit::Hooded:
            // Hood folds around the neck and a scarf.
            cairo_move_to(cr, kCx - 130, 470);
            cairo_curve_to(cr, kCx - 120, 420, kCx + 120, 420, kCx + 130, 470);
            cairo_curve_to(cr, kCx + 80, 500, kCx - 80, 500, kCx - 130, 470);
            cairo_close_path(cr);
            FillStroke(cr, Shade(cloth, 0.1), line, kLine);
            // The scarf lies over the hood folds, and its hanging end further down is added last
            // so that it overlaps the wrapped part.
            RoundedRectPath(cr, kCx - 74, 440, 148, 44, 20);
            FillStroke(cr, l.accent, Outline(l.accent), 4);
            cairo_set_line_width(cr, 4);
            SetColor(cr, Shade(l.accent, -0.2));
            // Seven slanted ribs from 60 left to 60 right of the centre, gathered into one path
            // and stroked together. The last one ends at 66, inside the scarf's half width of 74.
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(cr, kCx + i * 20, 446);
                cairo_line_to(cr, kCx + i * 20 + 6, 478);
            }
            cairo_stroke(cr);
            RoundedRectPath(cr, kCx + 20, 470, 38, 90, 14);
            FillStroke(cr, l.accent, Outline(l.accent), 4);
            break;
        case Outfit::Robe: {
            // Cloak over the shoulders with a clasp, embroidered stars.
            cairo_move_to(cr, kCx - 60, 448);
            cairo_line_to(cr, kCx - 10, 645);
            cairo_line_to(cr, kCx + 10, 645);
            cairo_line_to(cr, kCx + 60, 448);
            cairo_close_path(cr);
            FillStroke(cr, l.shirt, Outline(l.shirt), 4);
            EllipsePath(cr, kCx, 466, 18, 18);
            FillStroke(cr, palette::brass, Outline(palette::brass), 3);
            // The fixed seed keeps the embroidery in the same place on each redraw.
            Rng rng(31);
            for (int i = 0; i < 12; ++i) {
                const double x = rng.Uniform(70, 440), y = rng.Uniform(500, 630);
                // Keeps the stars off the inner panel and the clasp. A skipped star uses two
                // random numbers and a drawn one three, so changing this limit also moves the
                // stars that come after.
                if (std::abs(x - kCx) < 60) continue;
                StarPath(cr, x, y, 8, 3.5, 5, rng.Uniform(0, 1));
                SetColor(cr, WithAlpha(palette::amber, 0.85));
                cairo_fill(cr);
            }
            break;
        }
    }
}

// ---------------------------------------------------------------- hats and props

void HatBack(cairo_t* cr, const Look& l) {
    // The hood is the one hat with a part behind the head. It is painted first of all, so hair and
    // face lie inside it, and its straight lower edge at 470 is hidden by the clothes.
    if (l.hat == Hat::Hood) {
        cairo_move_to(cr, kCx, 58);
        cairo_curve_to(cr, 380, 58, 420, 180, 410, 300);
        cairo_curve_to(cr, 400, 400, 420, 440, 430, 470);
        cairo_line_to(cr, 82, 470);
        cairo_curve_to(cr, 92, 440, 112, 400, 102, 300);
        cairo_curve_to(cr, 92, 180, 132, 58, kCx, 58);
        cairo_close_path(cr);
        FillStroke(cr, Shade(l.cloth, -0.1), Outline(l.cloth), kLine);
    }
}

// Paints the hat over hair, brows and spectacles. Hats that need an offset or tilt work in local
// coordinates between save and restore, so the transform does not reach the mood marks drawn
// later. The fedora, top hat and straw hat have fixed body colours; the others follow the Look.
void HatFront(cairo_t* cr, const Look& l) {
    const Rgba line = Outline(l.cloth);
    switch (l.hat) {
        case Hat::None:
        case Hat::Hood:
            break;
        case Hat::Fedora: {
            const Rgba felt = Hex(0x23304f);
            const Rgba fl = Outline(felt);
            cairo_save(cr);
            cairo_translate(cr, kCx, 150);
            // Positive angles turn clockwise on this grid, so -0.08 radians tips the hat about 4.6
            // degrees the other way.
            cairo_rotate(cr, -0.08);
            // Brim.
            cairo_move_to(cr, -178, 14);
            cairo_curve_to(cr, -150, -20, 150, -20, 178, 14);
            cairo_curve_to(cr, 150, 40, -150, 40, -178, 14);
            cairo_close_path(cr);
            SetLinear(cr, 0, -20, 0, 40, {{0, Shade(felt, 0.12)}, {1, Shade(felt, -0.2)}});
            FillThenOutline(cr, fl, kLine);
            // Crown with the centre dent.
            cairo_move_to(cr, -104, 4);
            cairo_curve_to(cr, -112, -60, -86, -104, -40, -108);
            cairo_curve_to(cr, -14, -96, 14, -96, 40, -108);
            cairo_curve_to(cr, 86, -104, 112, -60, 104, 4);
            cairo_curve_to(cr, 60, 16, -60, 16, -104, 4);
            cairo_close_path(cr);
            SetLinear(cr, -100, 0, 100, 0, {{0, Shade(felt, 0.18)}, {0.55, felt}, {1, Shade(felt, -0.25)}});
            cairo_fill_preserve(cr);
            SetColor(cr, fl);
            cairo_stroke(cr);
            // Brass band.
            cairo_move_to(cr, -106, -12);
            cairo_curve_to(cr, -60, 0, 60, 0, 106, -12);
            cairo_line_to(cr, 104, 4);
            // Same curve as the lower edge of the crown, so the band sits flush on the brim. Both
            // need changing together.
            cairo_curve_to(cr, 60, 16, -60, 16, -104, 4);
            cairo_close_path(cr);
            FillStroke(cr, palette::brass, Outline(palette::brass), 3.5);
            cairo_set_line_width(cr, 4);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_move_to(cr, -70, -70);
            cairo_curve_to(cr, -66, -90, -50, -98, -34, -100);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case Hat::TopHat: {
            const Rgba silk = Hex(0x1e1a26);
            cairo_save(cr);
            cairo_translate(cr, kCx + 6, 140);
            cairo_rotate(cr, 0.06);
            EllipsePath(cr, 0, 6, 150, 26);
            FillStroke(cr, silk, Outline(silk), kLine);
            // The brim ellipse is already painted, so the cylinder appears to stand on it. Its
            // base curve bulges downwards like the front of the ellipse.
            cairo_move_to(cr, -92, 4);
            cairo_line_to(cr, -98, -118);
            cairo_curve_to(cr, -40, -132, 40, -132, 98, -118);
            cairo_line_to(cr, 92, 4);
            cairo_curve_to(cr, 40, 16, -40, 16, -92, 4);
            cairo_close_path(cr);
            SetLinear(cr, -100, 0, 100, 0, {{0, Shade(silk, 0.2)}, {0.4, silk}, {1, Shade(silk, -0.2)}});
            FillThenOutline(cr, Outline(silk), kLine);
            cairo_move_to(cr, -95, -36);
            cairo_curve_to(cr, -40, -26, 40, -26, 95, -36);
            cairo_line_to(cr, 93, -6);
            cairo_curve_to(cr, 40, 4, -40, 4, -93, -6);
            cairo_close_path(cr);
            FillStroke(cr, l.accent, Outline(l.accent), 3.5);
            cairo_restore(cr);
            break;
        }
        case Hat::ConductorCap: {
            cairo_save(cr);
            cairo_translate(cr, kCx, 150);
            cairo_move_to(cr, -118, 10);
            cairo_curve_to(cr, -130, -50, -100, -72, 0, -76);
            cairo_curve_to(cr, 100, -72, 130, -50, 118, 10);
            cairo_close_path(cr);
            FillStroke(cr, l.cloth, line, kLine);
            // The band covers the lower edge of the cap, and the dark peak that follows starts at
            // the band's lower edge, y 14.
            RoundedRectPath(cr, -114, -10, 228, 24, 6);
            FillStroke(cr, Shade(l.cloth, -0.3), line, 4);
            cairo_move_to(cr, -100, 14);
            cairo_curve_to(cr, -60, 44, 60, 44, 100, 14);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0x15151c), Hex(0x05050a), 4);
            StarPath(cr, 0, -36, 20, 9, 6);
            FillStroke(cr, palette::brass, Outline(palette::brass), 3);
            cairo_restore(cr);
            break;
        }
        case Hat::Souwester: {
            cairo_save(cr);
            cairo_translate(cr, kCx, 150);
            cairo_move_to(cr, -170, 40);
            cairo_curve_to(cr, -140, -10, -120, -20, -110, -20);
            cairo_curve_to(cr, -100, -96, 100, -96, 110, -20);
            cairo_curve_to(cr, 120, -20, 140, -10, 170, 40);
            cairo_curve_to(cr, 100, 10, -100, 10, -170, 40);
            cairo_close_path(cr);
            // Oilskin matches the raincoat when there is one.
            const Rgba skin = l.outfit == Outfit::Raincoat ? l.cloth : l.accent;
            SetLinear(cr, 0, -90, 0, 40, {{0, Shade(skin, 0.15)}, {1, Shade(skin, -0.15)}});
            FillThenOutline(cr, Outline(skin), kLine);
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, -110, -20);
            cairo_curve_to(cr, -60, -4, 60, -4, 110, -20);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case Hat::Beret: {
            cairo_save(cr);
            // Shifted 16 to the right and turned by 0.18 radians, about 10 degrees, so the cap
            // slopes over one side of the head.
            cairo_translate(cr, kCx + 16, 112);
            cairo_rotate(cr, 0.18);
            EllipsePath(cr, 0, 0, 130, 44);
            FillStroke(cr, l.accent, Outline(l.accent), kLine);
            cairo_move_to(cr, 0, -44);
            cairo_line_to(cr, 4, -60);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case Hat::StrawHat: {
            const Rgba straw = Hex(0xe6c47a);
            cairo_save(cr);
            cairo_translate(cr, kCx, 140);
            cairo_rotate(cr, -0.05);
            // A half width of 200 makes this the widest hat, spanning about x 56 to 456, which
            // still fits the 512-unit grid.
            EllipsePath(cr, 0, 10, 200, 40);
            FillStroke(cr, straw, Outline(straw), kLine);
            cairo_move_to(cr, -96, 8);
            cairo_curve_to(cr, -100, -80, 100, -80, 96, 8);
            cairo_close_path(cr);
            FillStroke(cr, Shade(straw, 0.08), Outline(straw), kLine);
            cairo_move_to(cr, -98, -8);
            cairo_curve_to(cr, -40, 6, 40, 6, 98, -8);
            cairo_line_to(cr, 96, 8);
            cairo_curve_to(cr, 40, 20, -40, 20, -96, 8);
            cairo_close_path(cr);
            FillStroke(cr, l.accent, Outline(l.accent), 3);
            // A flower on the band.
            for (int i = 0; i < 5; ++i) {
                // Five petals 72 degrees apart, 11 units from the flower's centre. With a radius
                // of 9 neighbouring petals overlap, and the amber disc drawn after the loop covers
                // the middle.
                const double a = i * 2 * std::numbers::pi / 5;
                EllipsePath(cr, 70 + 11 * std::cos(a), 0 + 11 * std::sin(a), 9, 9);
                FillStroke(cr, Hex(0xf7f0f4), Hex(0xb47a8c), 2);
            }
            EllipsePath(cr, 70, 0, 6, 6);
            FillStroke(cr, palette::amber, Outline(palette::amber), 2);
            cairo_restore(cr);
            break;
        }
        case Hat::Goggles: {
            // Uses plain face coordinates with no transform of its own. The strap goes first so
            // the lenses cover its middle, and each lens is smaller than its brass disc to leave a
            // rim.
            cairo_set_line_width(cr, 18);
            SetColor(cr, Hex(0x5a3b2a));
            cairo_move_to(cr, 150, 176);
            cairo_curve_to(cr, 200, 150, 312, 150, 362, 176);
            cairo_stroke(cr);
            for (int side = -1; side <= 1; side += 2) {
                EllipsePath(cr, kCx + side * 44, 160, 34, 30);
                FillStroke(cr, palette::brass, Outline(palette::brass), 4);
                SetRadial(cr, kCx + side * 44 - 8, 150, 2, 26, {{0, Hex(0xd8f2ff)}, {1, Hex(0x4a7b8c)}});
                EllipsePath(cr, kCx + side * 44, 160, 24, 21);
                cairo_fill(cr);
            }
            break;
        }
    }
}

// Spectacles and monocle are tested separately, so a Look with both flags set gets both. They are
// fixed to the eye line and do not scale with the eye size.
void Glasses(cairo_t* cr, const Look& l) {
    const Rgba frame = l.age >= 2 ? palette::brass : Hex(0x3a2b2b);
    if (l.glasses) {
        cairo_set_line_width(cr, 5);
        SetColor(cr, frame);
        for (int side = -1; side <= 1; side += 2) {
            EllipsePath(cr, kCx + side * kEyeDx, kEyeY, 36, 31);
            cairo_stroke(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
            EllipsePath(cr, kCx + side * kEyeDx, kEyeY, 34, 29);
            cairo_fill(cr);
            // The lens glare has just replaced the source colour. Setting it back is needed for
            // the second ring and for the bridge after the loop.
            SetColor(cr, frame);
        }
        cairo_move_to(cr, kCx - 12, kEyeY - 6);
        cairo_curve_to(cr, kCx - 4, kEyeY - 14, kCx + 4, kEyeY - 14, kCx + 12, kEyeY - 6);
        cairo_stroke(cr);
    }
    if (l.monocle) {
        cairo_set_line_width(cr, 5);
        SetColor(cr, palette::brass);
        EllipsePath(cr, kCx + kEyeDx, kEyeY, 34, 34);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2.5);
        // The cord starts on the rim at 45 degrees: 34 * 0.707 is about 24 in both directions.
        // From there it falls to the chest at 470.
        cairo_move_to(cr, kCx + kEyeDx + 24, kEyeY + 24);
        cairo_curve_to(cr, 350, 340, 340, 420, 320, 470);
        cairo_stroke(cr);
    }
}

// Sets a soft, slightly transparent skin-based line once, and the cases stroke with it. The clown
// nose brings its own colours because it is a solid ball instead of a contour.
void DrawNose(cairo_t* cr, const Look& l) {
    const Rgba line = WithAlpha(Shade(l.skin, -0.45), 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, line);
    switch (l.nose) {
        case Nose::Straight:
            cairo_move_to(cr, kCx + 2, 282);
            cairo_curve_to(cr, kCx + 8, 296, kCx + 10, 302, kCx + 2, 308);
            cairo_stroke(cr);
            break;
        case Nose::Button:
            cairo_move_to(cr, kCx - 7, 304);
            cairo_curve_to(cr, kCx - 3, 310, kCx + 3, 310, kCx + 7, 304);
            cairo_stroke(cr);
            // A small light spot above the tip makes the button nose look round. The source colour
            // changes here, so the contour has to be stroked before it.
            SetColor(cr, WithAlpha(Shade(l.skin, 0.5), 0.7));
            EllipsePath(cr, kCx + 1, 298, 4, 3);
            cairo_fill(cr);
            break;
        case Nose::Long:
            // A long bridge with a hooked tip and a nostril.
            cairo_move_to(cr, kCx - 2, 256);
            cairo_curve_to(cr, kCx + 6, 280, kCx + 18, 300, kCx + 12, 314);
            cairo_curve_to(cr, kCx + 8, 318, kCx + 0, 316, kCx - 4, 312);
            cairo_stroke(cr);
            break;
        case Nose::Broad:
            cairo_move_to(cr, kCx + 4, 280);
            cairo_curve_to(cr, kCx + 8, 292, kCx + 12, 298, kCx + 14, 304);
            cairo_stroke(cr);
            cairo_move_to(cr, kCx - 18, 306);
            cairo_curve_to(cr, kCx - 12, 314, kCx - 4, 312, kCx, 310);
            cairo_curve_to(cr, kCx + 4, 312, kCx + 12, 314, kCx + 18, 306);
            cairo_stroke(cr);
            break;
        case Nose::Clown:
            EllipsePath(cr, kCx, 300, 17, 16);
            SetRadial(cr, kCx - 5, 294, 2, 18, {{0, Hex(0xff8a80)}, {1, Hex(0xc8282e)}});
            FillThenOutline(cr, Hex(0x7a1a1e), 3);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
            EllipsePath(cr, kCx - 6, 294, 4, 3);
            cairo_fill(cr);
            break;
    }
}

// Beard and moustache use the hair colour and can be combined. Their coordinates are the same for
// every face shape. They are drawn after the mouth, so the moustache can cover the upper lip, and
// before the front hair, so locks fall over the top of the beard.
void FacialHair(cairo_t* cr, const Look& l) {
    const Rgba c = l.hair;
    if (l.beard) {
        cairo_move_to(cr, 166, 300);
        cairo_curve_to(cr, 176, 360, 220, 392, kCx, 396);
        cairo_curve_to(cr, 292, 392, 336, 360, 346, 300);
        // The inner edge dips to 352 at the centre, below the resting mouth line at 332, which
        // leaves the lips free.
        cairo_curve_to(cr, 330, 330, 300, 350, kCx, 352);
        cairo_curve_to(cr, 212, 350, 182, 330, 166, 300);
        cairo_close_path(cr);
        FillStroke(cr, c, Outline(c), 4);
    }
    if (l.mustache) {
        cairo_move_to(cr, kCx, 314);
        cairo_curve_to(cr, kCx + 20, 304, kCx + 44, 310, kCx + 52, 326);
        cairo_curve_to(cr, kCx + 34, 322, kCx + 16, 326, kCx, 324);
        cairo_curve_to(cr, kCx - 16, 326, kCx - 34, 322, kCx - 52, 326);
        cairo_curve_to(cr, kCx - 44, 310, kCx - 20, 304, kCx, 314);
        cairo_close_path(cr);
        FillStroke(cr, c, Outline(c), 3.5);
    }
}

}  // namespace

// Maps free text such as an image name to a mood. The order of the table decides, not the position
// in the text: "sad_smile" gives a smile because that word is listed before "sad". Matching is
// case-sensitive, and text without a listed word gives the normal face.
Expression ExpressionFromName(std::string_view name) {
    struct Word {
        std::string_view word;
        Expression e;
    };
    // Some entries are stems that cover several forms, for instance "surpris" for surprise and
    // surprised. Put a more specific word before a shorter one that it contains.
    static constexpr Word words[] = {
        {"laugh", Expression::Laugh},      {"happy", Expression::Laugh},
        {"smirk", Expression::Smirk},      {"sly", Expression::Smirk},
        {"grin", Expression::Smirk},       {"smile", Expression::Smile},
        {"glad", Expression::Smile},       {"surpris", Expression::Surprised},
        {"shock", Expression::Surprised},  {"scared", Expression::Surprised},
        {"afraid", Expression::Worried},   {"serious", Expression::Serious},
        {"determin", Expression::Serious}, {"cold", Expression::Serious},
        {"sad", Expression::Sad},          {"cry", Expression::Sad},
        {"angry", Expression::Angry},      {"mad", Expression::Angry},
        {"think", Expression::Thinking},   {"ponder", Expression::Thinking},
        {"curious", Expression::Thinking}, {"worr", Expression::Worried},
        {"nervous", Expression::Worried},  {"confus", Expression::Worried},
        {"troubl", Expression::Worried},
    };
    for (const Word& w : words)
        if (Contains(name, w.word)) return w.e;
    return Expression::Normal;
}

// Reads the digits directly after the first "character_", so "character_12_smile" gives 12. The
// result is 0 when the marker is missing or no digit follows, which is the same as for
// "character_0". The number has to fit in an int.
int CharacterNumber(std::string_view name) {
    const auto p = name.find("character_");
    if (p == std::string_view::npos) return 0;
    int n = 0;
    // The 10 is the length of "character_"; changing the marker means changing it too. Reading
    // stops at the first character that is not a digit.
    for (size_t i = p + 10; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        n = n * 10 + (name[i] - '0');
    return n;
}

// A fixed Look without random draws. Fields not set here keep the defaults of Look. The skin, hair
// and eye colours are repeated for Theo in NamedCastLook, so the family likeness depends on
// changing both.
Look DetectiveLook() {
    Look l;
    l.skin = Hex(0xf6d7bf);
    l.hair = Hex(0x2e3758);
    l.eyes = Hex(0xd99a3a);
    l.cloth = Hex(0xc49a68);
    // Same value as the felt colour of the fedora in HatFront. The trench coat paints its tie in
    // the accent colour, so tie and hat match as long as both numbers agree.
    l.accent = Hex(0x23304f);
    l.shirt = Hex(0xf7f3ea);
    l.hairStyle = HairStyle::Bob;
    l.face = FaceShape::Heart;
    l.nose = Nose::Button;
    l.outfit = Outfit::Trench;
    l.hat = Hat::Fedora;
    l.feminine = true;
    l.age = 0;
    return l;
}

// Builds a repeatable appearance from the character number, then dresses it for the theme. The
// body traits are chosen before the theme is looked at, so a number keeps its face, hair and age
// in every setting.
Look CastLook(int number, std::string_view theme, bool recurring) {
    // The seed depends on the number alone. The sequence of draws below is therefore part of each
    // character's appearance: adding, removing or reordering one changes the traits picked after
    // it.
    Rng rng(HashName("cast") + static_cast<std::uint64_t>(number) * 7919);
    static const Rgba skins[] = {Hex(0xf8dcc6), Hex(0xefc7a6), Hex(0xd9a57c),
                                 Hex(0xb57f58), Hex(0x8d5a3b), Hex(0xf3d1b5)};
    static const Rgba hairs[] = {Hex(0x2b2126), Hex(0x5b3a29), Hex(0x9a5b2e), Hex(0xd9b36c),
                                 Hex(0x7d2f2f), Hex(0x3a3f5c), Hex(0x1c1c22), Hex(0xb9b4ad)};
    static const Rgba eyes[] = {Hex(0x5b3a29), Hex(0x3f7a5a), Hex(0x3c6aa0),
                                Hex(0x8a5a2b), Hex(0x6a4a8c), Hex(0x2f6f77)};
    Look l;
    l.skin = skins[rng.Next() % 6];
    // A first draw below 2 gives the oldest value, 2. Otherwise a second draw decides, with below
    // 3 giving the youngest, 0, and the rest 1. The second draw is skipped for old characters, so
    // their later traits come from an earlier point in the sequence.
    l.age = rng.Int(0, 9) < 2 ? 2 : (rng.Int(0, 9) < 3 ? 0 : 1);
    l.feminine = rng.Next() % 2 == 0;
    // Old characters get a fixed pale grey, and no number is drawn for them.
    l.hair = l.age == 2 ? Hex(0xc9c4bc) : hairs[rng.Next() % 7];
    l.eyes = eyes[rng.Next() % 6];
    l.shirt = Hex(0xf5f1e8);
    static const HairStyle femStyles[] = {HairStyle::Long, HairStyle::Bob, HairStyle::Ponytail,
                                          HairStyle::Bun, HairStyle::Curly};
    static const HairStyle mascStyles[] = {HairStyle::Short, HairStyle::Spiky, HairStyle::Slick,
                                           HairStyle::Curly, HairStyle::Short};
    // Short appears twice in the second list and so gets two of the five slots. Whichever list is
    // used, one number is drawn.
    l.hairStyle = l.feminine ? femStyles[rng.Next() % 5] : mascStyles[rng.Next() % 5];
    // The conditions are ordered so that a number is drawn just for old, non-feminine characters.
    // The same holds for the beard two lines down; swapping the operands would shift the sequence
    // for others.
    if (!l.feminine && l.age == 2 && rng.Next() % 2 == 0) l.hairStyle = HairStyle::Balding;
    l.mustache = !l.feminine && l.age >= 1 && rng.Next() % 3 == 0;
    l.beard = !l.feminine && l.age == 2 && rng.Next() % 2 == 0;
    l.glasses = rng.Next() % 5 == 0;
    l.freckles = l.age == 0 && rng.Next() % 3 == 0;
    // Face and nose from the number alone, so the random draws above stay as they were.
    static constexpr FaceShape faces[] = {FaceShape::Oval, FaceShape::Round, FaceShape::Square,
                                          FaceShape::Long, FaceShape::Heart, FaceShape::Diamond,
                                          FaceShape::Broad};
    // The clown nose is left out on purpose of the rotation, so a theme or number cannot produce
    // it; NamedCastLook assigns it by name.
    static constexpr Nose noses[] = {Nose::Straight, Nose::Button, Nose::Long, Nose::Broad};
    // Number 1 gives (5 + 3) % 7 = 1, the round face. Since 5 and 7 share no factor, seven
    // consecutive numbers get seven different faces. The nose uses the same idea with four
    // entries, so the pair repeats after 28 numbers.
    l.face = faces[static_cast<std::size_t>(number * 5 + 3) % std::size(faces)];
    l.nose = noses[static_cast<std::size_t>(number * 3 + 1) % std::size(noses)];

    auto theme_is = [&](std::string_view w) { return Contains(theme, w); };
    static const Rgba cloths[] = {Hex(0x3b4a6b), Hex(0x6b3b4a), Hex(0x3b5b4a), Hex(0x5a4a3b), Hex(0x4a3b6b)};
    l.cloth = cloths[rng.Next() % 5];
    l.accent = palette::brass;
    // Fallback clothing, kept when the theme contains none of the words tested below.
    l.outfit = l.feminine ? Outfit::Vest : Outfit::Suit;
    // Recurring characters leave before the theme is examined, so they wear the same clothes in
    // every setting and get no themed hat. Their body traits match those of a non-recurring
    // character with the same number.
    if (recurring) {
        l.outfit = l.feminine ? Outfit::Cardigan : Outfit::Vest;
        l.accent = Hex(0x8c3b3b);
        return l;
    }
    // One draw from 0 to 2 serves whichever theme branch runs. It ties outfit, colour and hat
    // together, so that a top hat comes with the ringmaster's coat.
    const int pick = static_cast<int>(rng.Next() % 3);
    // The first matching word wins, so a theme that mentions both a market and a star gets the
    // market clothes. The words are lower case and the test is case-sensitive.
    if (theme_is("circus")) {
        l.outfit = pick == 0 ? Outfit::Ringmaster : (l.feminine ? Outfit::Gown : Outfit::Vest);
        l.cloth = pick == 0 ? Hex(0xa8323a) : Hex(0x6a3b8c);
        l.accent = Hex(0xe0a84a);
        if (pick == 0) l.hat = Hat::TopHat;
    } else if (theme_is("train") || theme_is("station")) {
        l.outfit = pick == 0 ? Outfit::Uniform : Outfit::Trench;
        l.cloth = pick == 0 ? Hex(0x26345a) : Hex(0x7a6a58);
        l.accent = Hex(0xe0a84a);
        if (pick == 0) l.hat = Hat::ConductorCap;
    } else if (theme_is("librar")) {
        l.outfit = Outfit::Cardigan;
        l.cloth = pick == 0 ? Hex(0x6b4a3b) : Hex(0x3b5a5a);
        l.accent = Hex(0x9a7b4a);
        // Adds spectacles for picks 0 and 1. Pick 2 wears the beret and keeps whatever the earlier
        // draw decided.
        l.glasses = l.glasses || pick != 2;
        if (pick == 2) l.hat = Hat::Beret;
    } else if (theme_is("harbo") || theme_is("in the rain")) {
        // The stem "harbo" covers both spellings, harbor and harbour.
        l.outfit = Outfit::Raincoat;
        l.cloth = pick == 0 ? Hex(0xe7b13d) : Hex(0x3b5a6b);
        l.accent = pick == 0 ? Hex(0xe7b13d) : Hex(0x8c5a3b);
        if (pick == 0) l.hat = Hat::Souwester;
    } else if (theme_is("museum")) {
        l.outfit = pick == 0 ? Outfit::Suit : Outfit::Vest;
        l.cloth = Hex(0x2f2f3a);
        l.accent = Hex(0x7b2f3b);
        // Allowed just when there are no spectacles, since Glasses would otherwise paint both over
        // the same eye.
        l.monocle = !l.glasses && pick == 0;
    } else if (theme_is("opera")) {
        l.outfit = l.feminine ? Outfit::Gown : Outfit::Suit;
        l.cloth = l.feminine ? Hex(0x8c2f4a) : Hex(0x1e1a26);
        l.accent = l.feminine ? Hex(0x3fb6a8) : Hex(0x1e1a26);
        if (!l.feminine) l.outfit = Outfit::Vest, l.accent = Hex(0x8c2f4a);
    } else if (theme_is("greenhouse") || theme_is("botan")) {
        l.outfit = Outfit::Apron;
        l.cloth = Hex(0x5a7a4a);
        l.accent = Hex(0x7a5a3b);
        l.shirt = Hex(0xeef0e0);
        if (pick == 0) l.hat = Hat::StrawHat;
    } else if (theme_is("clock") || theme_is("workshop")) {
        l.outfit = Outfit::Apron;
        l.cloth = Hex(0x4a4a5a);
        l.accent = Hex(0x8a5a34);
        if (pick != 2) l.hat = Hat::Goggles;
    } else if (theme_is("market")) {
        l.outfit = Outfit::Hooded;
        l.cloth = pick == 0 ? Hex(0x7a2f3b) : Hex(0x2f5a5a);
        l.accent = Hex(0xf3c86b);
        if (pick == 0) l.hat = Hat::Hood;
    } else if (theme_is("observ") || theme_is("star")) {
        l.outfit = Outfit::Robe;
        l.cloth = Hex(0x23305a);
        l.accent = Hex(0xf3c86b);
        l.shirt = Hex(0x3a4a7a);
        // Replaces the earlier random choice instead of adding to it as the library branch does,
        // so pick 1 goes without spectacles even if they had been drawn.
        l.glasses = pick != 1;
    }
    return l;
}

// Starts from CastLook and then overrides traits for known names, so those characters are
// recognisable whatever their number. The first name found in the text wins. Fields that a branch
// does not set keep the value from CastLook and can still vary with number and theme.
Look NamedCastLook(int number, std::string_view name, std::string_view theme, bool recurring) {
    Look l = CastLook(number, theme, recurring);
    auto is = [&](std::string_view w) { return Contains(name, w); };
    if (is("Hollis") || is("Bram")) {
        // Multiplier used by Eye: 0.88 reduces the half width from 27 to 23.76. Values below 1
        // make a face look older or sterner, values above 1 younger.
        l.eyeSize = 0.88;
        l.face = FaceShape::Square, l.nose = Nose::Broad, l.freckles = false;
        l.feminine = false, l.age = 1, l.hairStyle = HairStyle::Short, l.hair = Hex(0x5b4a3a);
        l.outfit = Outfit::Trench, l.cloth = Hex(0x6a6f7a), l.accent = Hex(0x7b2f3b), l.mustache = true;
        l.hat = Hat::None, l.glasses = false, l.beard = false, l.skin = Hex(0xefc7a6), l.eyes = Hex(0x5b3a29);
    } else if (is("Selene")) {
        l.face = FaceShape::Diamond, l.nose = Nose::Straight, l.freckles = false;
        l.feminine = true, l.age = 1, l.hairStyle = HairStyle::Bun, l.hair = Hex(0x1c1c22),
        l.outfit = Outfit::Gown;
        l.cloth = Hex(0x2f6f77), l.accent = Hex(0xf3c86b), l.hat = Hat::None, l.glasses = false,
        l.earrings = true;
        l.eyes = Hex(0x6a4a8c), l.skin = Hex(0xf3d1b5);
    } else if (is("Otto")) {
        l.eyeSize = 0.82;
        l.face = FaceShape::Round, l.nose = Nose::Broad, l.freckles = false;
        l.feminine = false, l.age = 2, l.hairStyle = HairStyle::Short, l.hair = Hex(0xb9b4ad),
        l.outfit = Outfit::Uniform;
        l.cloth = Hex(0x26345a), l.accent = Hex(0xe0a84a), l.hat = Hat::ConductorCap, l.mustache = true,
        l.beard = false;
        l.glasses = false;
    } else if (is("Agnes")) {
        l.eyeSize = 0.9;
        l.face = FaceShape::Long, l.nose = Nose::Long, l.freckles = false;
        l.feminine = true, l.age = 2, l.hairStyle = HairStyle::Bun, l.hair = Hex(0xc9c4bc),
        l.outfit = Outfit::Cardigan;
        l.cloth = Hex(0x6b4a3b), l.accent = Hex(0x9a7b4a), l.glasses = true, l.hat = Hat::None;
    } else if (is("Nell")) {
        l.eyeSize = 1.08;
        l.face = FaceShape::Round, l.nose = Nose::Button;
        l.feminine = true, l.age = 0, l.hairStyle = HairStyle::Ponytail, l.hair = Hex(0x9a5b2e),
        l.outfit = Outfit::Raincoat;
        l.cloth = Hex(0xe7b13d), l.accent = Hex(0x8c5a3b), l.hat = Hat::Souwester, l.freckles = true,
        l.glasses = false;
    } else if (is("Julian")) {
        l.eyeSize = 0.9;
        l.face = FaceShape::Long, l.nose = Nose::Straight, l.freckles = false;
        l.feminine = false, l.age = 1, l.hairStyle = HairStyle::Slick, l.hair = Hex(0xd9b36c),
        l.outfit = Outfit::Suit;
        l.cloth = Hex(0x2f2f3a), l.accent = Hex(0x7b2f3b), l.monocle = true, l.glasses = false,
        l.hat = Hat::None;
        l.mustache = false, l.beard = false;
    } else if (is("Lucia")) {
        l.face = FaceShape::Oval, l.nose = Nose::Straight, l.freckles = false;
        l.feminine = true, l.age = 1, l.hairStyle = HairStyle::Curly, l.hair = Hex(0x2b2126),
        l.outfit = Outfit::Gown;
        l.cloth = Hex(0x8c2f4a), l.accent = Hex(0xc8d0e8), l.hat = Hat::None, l.glasses = false,
        l.earrings = true;
    } else if (is("Hazel")) {
        l.face = FaceShape::Square, l.nose = Nose::Button, l.freckles = true;
        l.feminine = true, l.age = 1, l.hairStyle = HairStyle::Bob, l.hair = Hex(0x7d2f2f),
        l.outfit = Outfit::Apron;
        l.cloth = Hex(0x5a7a4a), l.accent = Hex(0x7a5a3b), l.hat = Hat::StrawHat, l.glasses = false;
    } else if (is("Anton")) {
        l.eyeSize = 0.84;
        l.face = FaceShape::Broad, l.nose = Nose::Long, l.freckles = false;
        l.feminine = false, l.age = 2, l.hairStyle = HairStyle::Balding, l.hair = Hex(0xc9c4bc),
        l.outfit = Outfit::Apron;
        l.cloth = Hex(0x4a4a5a), l.accent = Hex(0x8a5a34), l.hat = Hat::Goggles, l.beard = true,
        l.mustache = true;
        l.glasses = false;
    } else if (is("Sable")) {
        l.eyeSize = 0.88;
        l.face = FaceShape::Diamond, l.nose = Nose::Long, l.freckles = false;
        l.feminine = true, l.age = 2, l.hairStyle = HairStyle::Long, l.hair = Hex(0xb9b4ad),
        l.outfit = Outfit::Hooded;
        l.cloth = Hex(0x5a2f5a), l.accent = Hex(0xf3c86b), l.hat = Hat::Hood, l.glasses = false,
        l.earrings = true;
    } else if (is("Theo")) {
        l.eyeSize = 1.04;
        l.face = FaceShape::Oval, l.nose = Nose::Button, l.freckles = false;
        // Mira's brother: her hair and eyes.
        l.feminine = false, l.age = 0, l.hairStyle = HairStyle::Short, l.hair = Hex(0x2e3758),
        l.eyes = Hex(0xd99a3a);
        l.skin = Hex(0xf6d7bf), l.outfit = Outfit::Robe, l.cloth = Hex(0x23305a), l.accent = Hex(0xf3c86b);
        l.shirt = Hex(0x3a4a7a), l.hat = Hat::None, l.glasses = false, l.mustache = false, l.beard = false;
    } else if (is("Pippo")) {
        l.eyeSize = 1.14;
        // The one place that hands out the clown nose.
        l.face = FaceShape::Round, l.nose = Nose::Clown;
        l.feminine = false, l.age = 0, l.hairStyle = HairStyle::Curly, l.hair = Hex(0xd9742e),
        l.outfit = Outfit::Vest;
        l.cloth = Hex(0x3f6aa0), l.accent = Hex(0xd9534f), l.hat = Hat::None, l.freckles = true,
        l.glasses = false;
        l.mustache = false, l.beard = false;
    } else if (is("Ringmaster")) {
        l.eyeSize = 0.8;
        l.face = FaceShape::Long, l.nose = Nose::Long, l.freckles = false;
        l.feminine = false, l.age = 2, l.hairStyle = HairStyle::Short, l.hair = Hex(0x3a3a3a),
        l.outfit = Outfit::Ringmaster;
        l.cloth = Hex(0xa8323a), l.accent = Hex(0xe0a84a), l.hat = Hat::TopHat, l.mustache = true,
        l.beard = false;
        l.glasses = false;
    } else {
        static constexpr std::string_view fem[] = {"Mrs",  "Miss",   "Ms",   "Madam",
                                                   "Lady", "Mother", "Aunt", "Sister"};
        static constexpr std::string_view masc[] = {"Mr",    "Sir",     "Inspector", "Father",
                                                    "Uncle", "Brother", "Lord"};
        // A title counts only as a whole word ("Mrs Vale" is not "Mr").
        auto titled = [&](std::string_view w) {
            // rfind with position 0 tests whether the name begins with the title. The next
            // character must then be a space or a dot, or the name must end there, so "Sir Vale"
            // counts and "Sirius" does not. The size check comes first to keep the index inside
            // the name.
            return name.rfind(w, 0) == 0 &&
                   (name.size() == w.size() || name[w.size()] == ' ' || name[w.size()] == '.');
        };
        // A title changes nothing but the feminine flag; hair style and outfit stay as CastLook
        // chose them. The second loop runs after the first, though a name can begin with just one
        // of these whole-word titles.
        for (std::string_view w : fem)
            if (titled(w)) l.feminine = true;
        for (std::string_view w : masc)
            if (titled(w)) l.feminine = false;
    }
    // Runs after every branch. It removes facial hair that CastLook may have drawn before a name
    // or title turned the character feminine.
    if (l.feminine) l.mustache = l.beard = false;
    return l;
}

// Paints a complete portrait at the current origin and restores the caller's cairo state at the
// end. Order is the main rule: hood and back hair, neck, clothes, then the head with its features,
// hair and hat, and finally the mood marks, each layer hiding the loose edges of those before.
void DrawPortrait(cairo_t* cr, const Look& l, Expression e, double width, double height) {
    cairo_save(cr);
    // All coordinates below are on the 512 by 640 grid; a size of 256 by 320 scales them by 0.5.
    // Other proportions stretch the figure. Width and height must not be zero, because cairo then
    // rejects the matrix and the context stays in an error state.
    cairo_scale(cr, width / 512.0, height / 640.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Face f = FaceFor(e);
    const HeadGeometry head = GeometryFor(l);

    // These two stay outside the head group below, so they are not moved with the face.
    HatBack(cr, l);
    BackHair(cr, l);

    // Neck with the shadow under the jaw.
    cairo_move_to(cr, kCx - 38, 330);
    cairo_line_to(cr, kCx - 40, 470);
    cairo_line_to(cr, kCx + 40, 470);
    cairo_line_to(cr, kCx + 38, 330);
    cairo_close_path(cr);
    FillStroke(cr, Shade(l.skin, -0.06), Outline(l.skin), kLine);
    cairo_save(cr);
    // Limits the blurred jaw shadow to the neck; without the clip it would darken the back hair
    // and the background on both sides.
    cairo_rectangle(cr, kCx - 40, 330, 80, 140);
    cairo_clip(cr);
    SoftShape(
        cr, [](cairo_t* c) { EllipsePath(c, kCx, 366, 70, 30); }, 10, Hex(0x5a2f2f, 0.35));
    cairo_restore(cr);

    // Covers the lower end of the neck, which reaches 470 while the collar line is at 452.
    Clothes(cr, l);

    // The head sits a little lower than the design grid so the neck reads shorter.
    cairo_save(cr);
    cairo_translate(cr, 0, 14);
    // Ears.
    for (int side = -1; side <= 1; side += 2) {
        // Placed at the cheekbone width of the chosen face, 154 and 358 for the oval one. The face
        // is painted next and hides the inner half of each ear.
        EllipsePath(cr, kCx + side * head.cheek, 268, 17, 27);
        FillStroke(cr, l.skin, Outline(l.skin), kLine);
        cairo_set_source_rgba(cr, 0.7, 0.35, 0.3, 0.25);
        EllipsePath(cr, kCx + side * (head.cheek + 1), 270, 8, 15);
        cairo_fill(cr);
        // Earrings appear when asked for, or for feminine characters whose hair leaves the ears
        // free. Long hair and the bob hang over the ears, so those two styles need the explicit
        // flag.
        if (l.earrings || (l.feminine && l.hairStyle != HairStyle::Long && l.hairStyle != HairStyle::Bob)) {
            EllipsePath(cr, kCx + side * (head.cheek + 2), 300, 6, 6);
            FillStroke(cr, palette::amber, Outline(palette::amber), 2);
        }
    }

    // Face with a gentle core shadow on the right and warm cheeks.
    HeadPath(cr, head);
    SetLinear(cr, 150, 0, 360, 0, {{0, Shade(l.skin, 0.06)}, {0.6, l.skin}, {1, Shade(l.skin, -0.1)}});
    FillThenOutline(cr, Outline(l.skin), kLine);
    cairo_save(cr);
    // Builds the outline again as a clip, so that forehead shadow, hat shadow, blush and freckles
    // stay on the skin.
    HeadPath(cr, head);
    cairo_clip(cr);
    SoftShape(
        cr, [](cairo_t* c) { EllipsePath(c, kCx, 150, 130, 60); }, 18, Hex(0x7a3a3a, 0.22));
    // The shadow belongs to hats with a brim. A new brimmed hat in HatFront has to be added to
    // this list to get one.
    if (l.hat == Hat::Fedora || l.hat == Hat::TopHat || l.hat == Hat::StrawHat || l.hat == Hat::Souwester)
        SoftShape(
            cr, [](cairo_t* c) { EllipsePath(c, kCx, 186, 150, 30); }, 16, Hex(0x3a2030, 0.3));
    // Opacity of the cheeks. A smile or laugh sets 0.38 for everyone; in other moods it depends on
    // the feminine flag.
    const double blush =
        (e == Expression::Smile || e == Expression::Laugh) ? 0.38 : (l.feminine ? 0.22 : 0.12);
    SoftShape(
        cr,
        [](cairo_t* c) {
            EllipsePath(c, kCx - 66, 304, 24, 11);
            EllipsePath(c, kCx + 66, 304, 24, 11);
        },
        8, Hex(0xf07a7a, blush));
    if (l.freckles) {
        cairo_set_source_rgba(cr, 0.6, 0.35, 0.25, 0.5);
        // Constant seed, so the freckles stay put between redraws. Alternating sides gives seven
        // per cheek, 44 to 84 units from the centre line.
        Rng rng(5);
        for (int i = 0; i < 14; ++i) {
            const int side = i % 2 ? 1 : -1;
            EllipsePath(cr, kCx + side * rng.Uniform(44, 84), rng.Uniform(290, 312), 2, 2);
            cairo_fill(cr);
        }
    }
    // Ends the face clip; brows, hair and hat have to reach past the outline.
    cairo_restore(cr);

    DrawNose(cr, l);

    for (int side = -1; side <= 1; side += 2) Eye(cr, l, f, kCx + side * kEyeDx, side);
    // A long face carries its mouth lower, a round one higher.
    cairo_save(cr);
    // Shifts the mouth by 35 percent of the difference from the oval chin: the long face gives
    // (412 - 375) * 0.35 = 12.95 downwards, the round one (368 - 375) * 0.35 = -2.45, slightly up.
    // The restore after Mouth keeps the shift away from the facial hair.
    cairo_translate(cr, 0, (head.chinLow - 375) * 0.35);
    Mouth(cr, l, e);
    cairo_restore(cr);
    // From here on the order is beard over mouth, hair over beard and ears, brows over the fringe,
    // spectacles over the brows and the hat on top.
    FacialHair(cr, l);
    FrontHair(cr, l);
    for (int side = -1; side <= 1; side += 2) Brow(cr, l, f, kCx + side * kEyeDx, side);
    Glasses(cr, l);
    HatFront(cr, l);

    if (e == Expression::Sad || e == Expression::Worried) {
        // A bead of sweat or a tear, so the mood reads at small sizes.
        const double x = e == Expression::Sad ? kCx - kEyeDx - 14 : kCx + 96;
        // A sad face gets a tear below the left eye at (195, 284); a worried one gets a drop at
        // the right temple at (352, 200).
        const double y = e == Expression::Sad ? kEyeY + 22 : 200;
        cairo_move_to(cr, x, y - 14);
        cairo_curve_to(cr, x + 9, y - 2, x + 9, y + 8, x, y + 8);
        cairo_curve_to(cr, x - 9, y + 8, x - 9, y - 2, x, y - 14);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xbfe6f5, 0.9), Hex(0x4a8aa8), 2.5);
    }
    if (e == Expression::Angry) {
        // Cross-popping vein mark.
        cairo_set_line_width(cr, 5);
        SetColor(cr, palette::red);
        const double x = 340, y = 168;
        for (int i = 0; i < 4; ++i) {
            // The save inside the loop makes each quarter start from the unrotated state, so the
            // angles are 0, 90, 180 and 270 degrees. Colour and width were set before it and stay
            // valid for all four strokes.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, i * std::numbers::pi / 2);
            cairo_move_to(cr, 4, -14);
            cairo_curve_to(cr, 4, -5, 5, -4, 14, -4);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    if (e == Expression::Thinking) {
        // Hand to the chin.
        cairo_move_to(cr, kCx + 20, 470);
        cairo_curve_to(cr, kCx + 10, 420, kCx + 10, 380, kCx + 30, 372);
        cairo_curve_to(cr, kCx + 60, 362, kCx + 90, 372, kCx + 92, 392);
        cairo_curve_to(cr, kCx + 96, 420, kCx + 90, 450, kCx + 84, 470);
        cairo_close_path(cr);
        FillStroke(cr, l.skin, Outline(l.skin), kLine);
        cairo_set_line_width(cr, 3);
        // Three short strokes 16 units apart suggest the gaps between the fingers; they are
        // collected and stroked together.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, kCx + 36 + i * 16, 378);
            cairo_line_to(cr, kCx + 40 + i * 16, 396);
        }
        cairo_stroke(cr);
        // The sleeve starts at 468, two units above the end of the wrist, so no gap shows, and
        // runs past the lower edge of the picture.
        cairo_move_to(cr, kCx + 8, 645);
        cairo_line_to(cr, kCx + 20, 468);
        cairo_line_to(cr, kCx + 86, 468);
        cairo_line_to(cr, kCx + 110, 645);
        cairo_close_path(cr);
        FillStroke(cr, Shade(l.cloth, 0.05), Outline(l.cloth), kLine);
    }
    cairo_restore(cr);  // head group
    cairo_restore(cr);
}

}  // namespace content::art
