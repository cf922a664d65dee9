/*
 * Draws the objects of a scene with cairo and tells the rest of the generator what it needs to
 * know about them: how many things they count as, which parts can change, and which pixels they
 * cover. Paint moves the origin to the middle of the object's base, so a painter works in a box
 * from -w/2 to w/2 and from -h up to 0. The seed fixes an object's shape and details, and the bits
 * of look switch single parts. Parts, Pieces and TopHeight repeat numbers used by the painters, so
 * a change to one has to be carried over to the other.
 */
#include "content/gen/PropPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/draw/Paint.h"
#include "content/draw/Rng.h"
#include "content/gen/SetArt.h"
#include "content/gen/Theme.h"

#if __has_include("content/art/EvidenceArt.h")
#include "content/art/EvidenceArt.h"
#define SL_HAS_EVIDENCE_ART 1
#endif

namespace content::gen {

namespace {

using draw::Color;
constexpr double kPi = std::numbers::pi;
constexpr double kMargin = 18;  // outline and contact shadow reach past the box by this much

const Color kInk = Color::Hex(0x10131f);
const Color kPaper = Color::Hex(0xf4ecd8);
const Color kBrass = Color::Hex(0xe0a84a);
const Color kAmber = Color::Hex(0xf3c86b);

// A pattern colour that stands out from `base` in brightness, tinted towards `tint`.
Color Contrasting(const Color& base, const Color& tint) {
    // The switch at 0.45 gives a dark base a pale pattern and a bright base a dark one. The tint
    // stays at 0.3 or less, so even a tint equal to the base cannot swallow the pattern.
    return base.Luminance() < 0.45 ? kPaper.Mix(tint, 0.3) : kInk.Mix(tint, 0.25);
}

// Outline width follows the shorter side within limits: 80 by 80 gives 2.8, 40 by 100 would give
// 1.4 and is raised to 1.6, and 120 by 120 would give 4.2 and is cut to 3.2.
double Line(double w, double h) {
    return std::clamp(std::min(w, h) * 0.035, 1.6, 3.2);
}

// Which of the n shapes of its kind an object has: fixed by its seed, so it keeps its shape in
// both versions of a stage and through a change of view.
int ShapeOf(const Prop& p, int n) {
    // Takes the seed's bits from 37 upwards, while the counts in GoodsCount and Clutter come from
    // the low end, so shape and count vary apart. The result runs from 0 to n - 1, and n must be
    // above 0. Changing n gives existing seeds other shapes.
    return static_cast<int>((p.seed >> 37) % static_cast<std::uint64_t>(n));
}

// Fills the current path with the object's shading (lit from above) and inks its outline.
void Body(cairo_t* cr, const Color& c, double y0, double y1, double lineWidth) {
    // The fill uses up the current path, so a copy is kept to stroke the same outline afterwards,
    // and it must be destroyed here. The copy is in user coordinates, so the transform may not
    // change between fill and stroke. y0 and y1 place the gradient and do not clip the shape.
    cairo_path_t* path = cairo_copy_path(cr);
    draw::FillVertical(cr, y0, y1, c.Shade(0.16), c.Shade(-0.22));
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    draw::SetColor(cr, c.Mix(kInk, 0.72));
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The shading spans exactly the rectangle's height, so stacked pieces each get their own light top
// and dark foot.
void RectBody(cairo_t* cr, double x, double y, double w, double h, double r, const Color& c, double lw) {
    draw::RoundedRectPath(cr, x, y, w, h, r);
    Body(cr, c, y, y + h, lw);
}

// Takes radii, not widths, and shades from the ellipse's top at cy - ry to its foot at cy + ry.
void EllipseBody(cairo_t* cr, double cx, double cy, double rx, double ry, const Color& c, double lw) {
    draw::EllipsePath(cr, cx, cy, rx, ry);
    Body(cr, c, cy - ry, cy + ry, lw);
}

// Local frame: origin at the base centre, box [-w/2, w/2] x [-h, 0].
void Crate(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const Color plank = p.main.Shade(-0.35);
    // The four shapes share the body and differ in what is painted on it. The missing plank
    // further down is drawn over whichever was chosen, so that change works with all four.
    const int shape = ShapeOf(p, 4);
    RectBody(cr, -w / 2, -h, w, h, shape == 3 ? 2 : 4, p.main, lw);
    if (shape == 0) {  // framed crate with one brace and a label
        // Inset by lw on both sides so the bars stay inside the outline. The two rectangles form
        // one path and are filled together below.
        cairo_rectangle(cr, -w / 2 + lw, -h + lw, w - 2 * lw, h * 0.14);
        cairo_rectangle(cr, -w / 2 + lw, -h * 0.14 - lw, w - 2 * lw, h * 0.14);
        draw::FillPath(cr, plank.WithAlpha(0.55));
        cairo_move_to(cr, -w / 2 + w * 0.1, -h * 0.18);
        cairo_line_to(cr, w / 2 - w * 0.1, -h * 0.82);
        draw::RoundStroke(cr, plank, lw * 2.2);
        draw::RoundedRectPath(cr, -w * 0.18, -h * 0.62, w * 0.36, h * 0.22, 3);
        draw::FillPath(cr, p.accent.WithAlpha(0.85));
    } else if (shape == 1) {  // slatted crate: planks with gaps, corner posts
        for (int i = 1; i < 4; ++i) {
            // Gaps are centred on 25, 50 and 75 percent of the height: for i = 1 the bar starts at
            // -h + 0.225h and is 0.05h tall.
            cairo_rectangle(cr, -w / 2 + lw, -h + i * h * 0.25 - h * 0.025, w - 2 * lw, h * 0.05);
        }
        draw::FillPath(cr, kInk.Shade(0.1).WithAlpha(0.75));
        // The two starts are -0.5 and 0.38, which with a width of 0.12 puts a post at either end.
        // The shift by lw goes inwards on both sides.
        for (double f : {-0.5, 0.5 - 0.12}) {
            cairo_rectangle(cr, w * f + (f < 0 ? lw : -lw), -h + lw, w * 0.12, h - 2 * lw);
        }
        draw::FillPath(cr, plank.WithAlpha(0.7));
        draw::RoundedRectPath(cr, -w * 0.1, -h * 0.7, w * 0.3, h * 0.16, 2);
        draw::FillPath(cr, p.accent.WithAlpha(0.85));
    } else if (shape == 2) {  // cross-braced crate with a stencilled ring
        cairo_move_to(cr, -w * 0.42, -h * 0.1);
        cairo_line_to(cr, w * 0.42, -h * 0.9);
        cairo_move_to(cr, -w * 0.42, -h * 0.9);
        cairo_line_to(cr, w * 0.42, -h * 0.1);
        draw::RoundStroke(cr, plank, lw * 2);
        cairo_rectangle(cr, -w / 2 + lw, -h + lw, w - 2 * lw, h - 2 * lw);
        draw::StrokePath(cr, plank, w * 0.07);
        cairo_arc(cr, -w * 0.22, -h * 0.5, std::min(w, h) * 0.14, 0, 2 * kPi);
        draw::StrokePath(cr, p.accent, lw * 1.6);
    } else {  // tea chest: plain sides, metal corners and a painted band
        cairo_rectangle(cr, -w / 2 + lw, -h * 0.6, w - 2 * lw, h * 0.18);
        draw::FillPath(cr, p.accent.WithAlpha(0.9));
        for (double fx : {-0.5, 0.5}) {
            for (double fy : {-1.0, 0.0}) {
                // Moves the plate's centre inwards by half its size, so the plate ends flush with
                // the corner. At fx = -0.5 the centre is -0.43w, and the plate runs from -0.5w to
                // -0.36w.
                const double cx = fx * w + (fx < 0 ? 1 : -1) * w * 0.07,
                             cy = fy * h + (fy < 0 ? 1 : -1) * h * 0.08;
                draw::RoundedRectPath(cr, cx - w * 0.07, cy - h * 0.08, w * 0.14, h * 0.16, 2);
                draw::FillPath(cr, Color::Hex(0x8a8f9c));
            }
        }
    }
    if (p.look & 1u) {  // a plank gone from the front: the dark inside shows
        // The hole runs from -0.04w to 0.38w and from -0.86h to -0.14h. The box given for it in
        // Parts, -0.1 to 0.45 and -0.9 to -0.1, has to keep enclosing it.
        cairo_rectangle(cr, -w * 0.04, -h * 0.86, w * 0.42, h * 0.72);
        draw::FillPath(cr, kInk.Shade(0.08));
    }
}

void Barrel(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    // The bulge of the staves: a cask, a keg, a straight water butt.
    const double bulge = shape == 3 ? 0.44 : shape == 1 ? 0.52 : 0.56, end = shape == 3 ? 0.42 : 0.38;
    // bulge is where the curve's control points lie, not how wide the barrel gets. The widest half
    // is a quarter of end plus three quarters of bulge: the cask with 0.38 and 0.56 reaches
    // 0.515w, the water butt with 0.42 and 0.44 just 0.435w.
    cairo_move_to(cr, -w * end, -h);
    cairo_curve_to(cr, -w * bulge, -h * 0.66, -w * bulge, -h * 0.34, -w * end, 0);
    cairo_line_to(cr, w * end, 0);
    cairo_curve_to(cr, w * bulge, -h * 0.34, w * bulge, -h * 0.66, w * end, -h);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    // Shaded from side to side instead of from above, which makes the body look round. Body shades
    // from top to bottom, so the copy of the path and the outline are handled here by hand.
    draw::FillHorizontal(cr, -w / 2, w / 2, p.main.Shade(-0.3), p.main.Shade(0.1));
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    draw::RoundStroke(cr, p.main.Mix(kInk, 0.72), lw);
    if (shape == 2) {  // staves
        for (double f : {-0.24, 0.0, 0.24}) {
            cairo_move_to(cr, w * f * 0.9, -h * 0.97);
            cairo_curve_to(cr, w * f * 1.2, -h * 0.66, w * f * 1.2, -h * 0.34, w * f * 0.9, -h * 0.03);
        }
        draw::RoundStroke(cr, p.main.Shade(-0.35).WithAlpha(0.8), lw);
    }
    // Heights of the hoops as shares of h above the floor, for the four shapes in turn.
    const std::vector<double> hoops = shape == 1   ? std::vector<double>{0.1, 0.9}
                                      : shape == 2 ? std::vector<double>{0.12, 0.3, 0.7, 0.88}
                                      : shape == 3 ? std::vector<double>{0.08, 0.5}
                                                   : std::vector<double>{0.16, 0.5, 0.84};
    for (double f : hoops) {
        // Hoops less than a quarter from the middle take the full half width, the others 0.44w, to
        // follow the staves. The hoop at 0.3 is 0.2 away and gets 0.5w; the one at 0.16 is 0.34
        // away and gets 0.44w.
        const double half = w * (std::abs(f - 0.5) < 0.25 ? 0.5 : 0.44);
        cairo_rectangle(cr, -half, -h * f - h * 0.035, 2 * half, h * 0.07);
        draw::FillPath(cr, p.accent.Shade(-0.2));
    }
    if (shape == 3) {  // the lid of a water butt
        RectBody(cr, -w * 0.46, -h, w * 0.92, h * 0.06, 2, p.main.Shade(-0.25), lw);
    }
    if (p.look & 1u) {  // a wide painted band round the middle
        // Runs from -0.7h to -0.28h and is painted after the hoops, so it covers those in between.
        // Parts reports -0.74 to -0.24 for it.
        cairo_rectangle(cr, -w * 0.5, -h * 0.7, w, h * 0.42);
        draw::FillPath(cr, Contrasting(p.main, p.accent));
    }
    if (shape == 1) {  // a brass tap low on the keg, below the painted band
        // The tap's top at -0.22h stays below the band's lower edge at -0.28h, so the painted band
        // does not touch it.
        RectBody(cr, w * 0.08, -h * 0.22, w * 0.3, h * 0.06, 2, kBrass, lw * 0.8);
        RectBody(cr, w * 0.3, -h * 0.22, w * 0.07, h * 0.14, 2, kBrass, lw * 0.8);
    }
}

// People: a face in a natural skin tone with hair, clothes of the theme's colours (a coat, a
// dress, overalls or a waistcoat) and a pose (a bag or a cane in hand, an arm raised, leaning on a
// stick, or sitting on whatever carries them), all chosen from the seed.
struct PersonLook {
    // clothes: 0 coat, 1 dress, 2 overalls, 3 waistcoat. pose: 0 bag, 1 cane, 2 arm raised, 3
    // leaning, 4 sitting. hair: 0 short, 1 long, 2 bun, 3 beard. hat: 0 with a brim, 1 a round
    // cap, 2 none. Person tests these numbers directly, so the ranges drawn in LookOf must fit
    // them.
    int clothes, pose, hair, hat;
    Color skin, hairColour;
};
const std::vector<Color>& SkinTones() {
    static const std::vector<Color> kTones = {Color::Hex(0xf1d0b5), Color::Hex(0xe0b08a),
                                              Color::Hex(0xc68c5e), Color::Hex(0x9a6440),
                                              Color::Hex(0x6e4428), Color::Hex(0xd8a878)};
    return kTones;
}
PersonLook LookOf(const Prop& p) {
    static const Color kHair[] = {Color::Hex(0x1e1a18), Color::Hex(0x3a2618), Color::Hex(0x6b4526),
                                  Color::Hex(0x9a4a22), Color::Hex(0xd8b060), Color::Hex(0xb8b4ac)};
    // Uses a stream of its own, apart from the one in Person, so that Parts can work out the pose
    // without painting anything. The order of the draws is part of the result: a new draw placed
    // between them changes what comes after for existing seeds.
    draw::Rng rng(p.seed ^ 0x9e3779b9ull);
    PersonLook look{};
    look.clothes = rng.Int(0, 3);
    // A person carried by a support sits and takes no number for the pose. Its hair, hat and
    // colours therefore come from one draw earlier than those of a standing person with the same
    // seed.
    look.pose = p.support == Support::Top ? 4 : rng.Int(0, 3);
    look.hair = rng.Int(0, 3);
    look.hat = rng.Int(0, 2);
    look.skin = SkinTones()[rng.Pick(SkinTones().size())];
    look.hairColour = kHair[rng.Pick(std::size(kHair))];
    return look;
}
// How far the top of a leaning figure is pushed sideways, per pixel of height.
constexpr double kLean = 0.07;
// Where a sitting figure's seat is, as a share of its height above its feet.
constexpr double kSeat = 0.3;

void Person(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    const PersonLook look = LookOf(p);
    const Color coat = p.main, skin = look.skin, trousers = p.main.Mix(kInk, 0.55);
    const bool sitting = look.pose == 4;
    cairo_save(cr);
    if (look.pose == 3) {  // leaning: the figure slants onto its stick
        cairo_matrix_t shear;
        // Shifts x by 0.07 pixels for each pixel of height above the floor. A figure 200 tall has
        // its top moved 14 pixels to the right, while the feet at y = 0 stay where they are. Parts
        // repeats this shift for the hat and the coat.
        cairo_matrix_init(&shear, 1, 0, -kLean, 1, 0, 0);
        cairo_transform(cr, &shear);
    }
    // legs: standing, or knees and dangling shins in front of the seat
    if (sitting) {
        // The shins end at -0.03h, not at the base, where the shoes of a sitting figure are drawn
        // as well.
        cairo_rectangle(cr, -w * 0.19, -h * 0.25, w * 0.13, h * 0.22);
        cairo_rectangle(cr, w * 0.06, -h * 0.25, w * 0.13, h * 0.22);
        draw::FillPath(cr, look.clothes == 1 ? skin.Shade(-0.1) : trousers);
    } else if (look.clothes == 1) {
        cairo_rectangle(cr, -w * 0.15, -h * 0.16, w * 0.08, h * 0.16);
        cairo_rectangle(cr, w * 0.07, -h * 0.16, w * 0.08, h * 0.16);
        draw::FillPath(cr, skin.Shade(-0.1));
    } else {
        cairo_rectangle(cr, -w * 0.2, -h * 0.3, w * 0.14, h * 0.3);
        cairo_rectangle(cr, w * 0.05, -h * 0.3, w * 0.14, h * 0.3);
        draw::FillPath(cr, look.clothes == 2 ? coat.Shade(-0.15) : trousers);
    }
    for (double f : {-0.13, 0.12}) {  // shoes
        // Both shoes are moved 0.03w to the right of their legs, so the feet point the same way as
        // the face.
        draw::EllipsePath(cr, w * f + w * 0.03, -h * (sitting ? 0.03 : 0.015), w * 0.1, h * 0.02);
        draw::FillPath(cr, kInk.Shade(0.15));
    }
    // the clothes' outline: a coat, a dress flaring to the knee, or a shirt under overalls
    const auto outline = [&] {
        // Leaves a closed path and paints nothing. It is used once for the body and again as the
        // clip for the stripes, which keeps the striped coat inside the same silhouette. A sitting
        // figure in a dress gets the straight outline, because the flared skirt belongs to
        // standing legs.
        cairo_move_to(cr, -w * 0.22, -h * 0.8);
        if (look.clothes == 1 && !sitting) {
            cairo_curve_to(cr, -w * 0.3, -h * 0.7, -w * 0.22, -h * 0.6, -w * 0.2, -h * 0.55);
            cairo_line_to(cr, -w * 0.38, -h * 0.16);
            cairo_line_to(cr, w * 0.38, -h * 0.16);
            cairo_line_to(cr, w * 0.2, -h * 0.55);
            cairo_curve_to(cr, w * 0.22, -h * 0.6, w * 0.3, -h * 0.7, w * 0.22, -h * 0.8);
        } else {
            cairo_curve_to(cr, -w * 0.36, -h * 0.76, -w * 0.38, -h * 0.5, -w * 0.34, -h * 0.26);
            cairo_line_to(cr, w * 0.34, -h * 0.26);
            cairo_curve_to(cr, w * 0.38, -h * 0.5, w * 0.36, -h * 0.76, w * 0.22, -h * 0.8);
        }
        cairo_close_path(cr);
    };
    outline();
    // The colour of what covers the chest: a shirt for overalls and waistcoat, otherwise the coat
    // itself. The stripes and the sleeves use it further down.
    const Color top = look.clothes == 2   ? p.accent.Mix(kPaper, 0.4)
                      : look.clothes == 3 ? kPaper.Shade(-0.08)
                                          : coat;
    Body(cr, top, -h * 0.8, -h * 0.26, lw);
    if (look.clothes == 2) {  // overalls: a bib and straps over the shirt
        // The bib reaches from -0.66h down to -0.26h, the lower edge of the shirt. The straps come
        // after the bib and overlap its top.
        RectBody(cr, -w * 0.2, -h * 0.66, w * 0.4, h * 0.4, 4, coat, lw);
        for (double f : {-0.16, 0.12})
            RectBody(cr, w * f, -h * 0.79, w * 0.05, h * 0.14, 1, coat.Shade(-0.1), lw * 0.6);
        RectBody(cr, -w * 0.08, -h * 0.6, w * 0.16, h * 0.08, 2, coat.Shade(-0.2), lw * 0.6);
    } else if (look.clothes == 3) {  // a waistcoat over the shirt
        // The notch at the neck goes down to -0.6h, so the pale shirt shows between the two
        // fronts.
        cairo_move_to(cr, -w * 0.24, -h * 0.78);
        cairo_line_to(cr, -w * 0.02, -h * 0.6);
        cairo_line_to(cr, w * 0.02, -h * 0.6);
        cairo_line_to(cr, w * 0.24, -h * 0.78);
        cairo_line_to(cr, w * 0.3, -h * 0.3);
        cairo_line_to(cr, -w * 0.3, -h * 0.3);
        cairo_close_path(cr);
        Body(cr, coat, -h * 0.78, -h * 0.3, lw);
    }
    if (p.look & 2u) {  // a striped coat in the accent colour
        cairo_save(cr);
        // The two clips are intersected, so stripes appear where both the band and the clothes'
        // outline are. The save and restore around them are needed because a clip cannot be
        // widened again in any other way here.
        cairo_rectangle(cr, -w * 0.36, -h * 0.79, w * 0.72, h * 0.53);
        cairo_clip(cr);
        outline();
        cairo_clip(cr);
        for (int i = 0; i < 4; ++i) {
            // Stripes are 0.065h tall and 0.13h apart, so stripe and gap are equal. The last one
            // starts at -0.35h and ends at -0.285h, above the lower edge of -0.26h that Parts
            // gives for the coat.
            cairo_rectangle(cr, -w * 0.4, -h * (0.74 - i * 0.13), w * 0.8, h * 0.065);
        }
        // Contrasts with the colour on the chest and not with the coat: on a waistcoat figure that
        // is the pale shirt, so the stripes turn out dark.
        draw::FillPath(cr, Contrasting(top, p.accent));
        cairo_restore(cr);
    }
    if (look.clothes == 0) {
        for (int i = 0; i < 3; ++i) {  // buttons down the front
            cairo_arc(cr, w * 0.02, -h * (0.7 - i * 0.12), std::max(1.5, w * 0.025), 0, 2 * kPi);
            draw::FillPath(cr, coat.Mix(kInk, 0.6));
        }
        cairo_rectangle(cr, -w * 0.2, -h * 0.81, w * 0.4, h * 0.05);  // a scarf
        draw::FillPath(cr, p.accent);
    } else if (look.clothes == 1) {
        cairo_rectangle(cr, -w * 0.2, -h * 0.57, w * 0.4, h * 0.03);  // a sash at the waist
        draw::FillPath(cr, p.accent);
    }
    if (sitting) {  // the lap, over the seat
        // Drawn after the clothes and before the book, with its top at kSeat of the height.
        // SeatHeight hands the same 0.3 to whoever places the figure on a support.
        RectBody(cr, -w * 0.3, -h * 0.3, w * 0.6, h * 0.08, 4,
                 look.clothes == 1 || look.clothes == 2 ? coat : trousers, lw);
    }
    // hair behind the head when it is long
    if (look.hair == 1) {
        // Long hair has to come before the face, which covers its middle and leaves the sides
        // showing.
        RectBody(cr, -w * 0.19, -h * 0.93, w * 0.38, h * 0.15, 8, look.hairColour, lw);
    }
    // head with a face: eyes, brows, a nose and a mouth whose mood comes from the seed
    RectBody(cr, -w * 0.05, -h * 0.82, w * 0.1, h * 0.03, 1, skin.Shade(-0.15), lw * 0.6);
    EllipseBody(cr, 0, -h * 0.87, w * 0.15, h * 0.075, skin, lw);
    // The figure's own stream is used for the mood alone; build and colours came from LookOf. With
    // mood at 1 the mouth's control points lie at -0.835h, lower than its corners at -0.845h, and
    // the figure smiles. At -1 they lie at -0.855h and the corners hang.
    const double eyeY = -h * 0.875, mood = rng.Uniform(-1, 1);
    for (double f : {-0.06, 0.06}) {
        cairo_arc(cr, w * (f + 0.02), eyeY, std::max(1.2, w * 0.018), 0, 2 * kPi);
        draw::FillPath(cr, kInk);
        cairo_move_to(cr, w * (f - 0.01), eyeY - h * 0.016);
        cairo_line_to(cr, w * (f + 0.05), eyeY - h * 0.018);
    }
    draw::RoundStroke(cr, look.hairColour.Shade(-0.2), std::max(1.0, lw * 0.6));
    cairo_move_to(cr, w * 0.04, -h * 0.87);
    cairo_line_to(cr, w * 0.07, -h * 0.858);
    draw::RoundStroke(cr, skin.Shade(-0.35), std::max(1.0, lw * 0.6));
    cairo_move_to(cr, -w * 0.04, -h * 0.845);
    cairo_curve_to(cr, -w * 0.01, -h * (0.845 - 0.01 * mood), w * 0.05, -h * (0.845 - 0.01 * mood), w * 0.07,
                   -h * 0.845);
    draw::RoundStroke(cr, kInk.Shade(0.2), std::max(1.0, lw * 0.6));
    // hair on top: short, long (its top), a bun, or a beard under a bald crown
    if (look.hair == 3) {
        // The beard goes over the lower half of the face, and its upper edge dips at the chin to
        // leave the mouth free.
        cairo_move_to(cr, -w * 0.12, -h * 0.86);
        cairo_curve_to(cr, -w * 0.12, -h * 0.79, w * 0.12, -h * 0.79, w * 0.12, -h * 0.86);
        cairo_line_to(cr, w * 0.08, -h * 0.84);
        cairo_curve_to(cr, w * 0.04, -h * 0.835, -w * 0.04, -h * 0.835, -w * 0.08, -h * 0.84);
        cairo_close_path(cr);
        draw::FillPath(cr, look.hairColour);
    } else {
        // The cap of hair ends lower on the left than it is cut on the right, where the forehead
        // stays open, in line with a face that looks right.
        cairo_move_to(cr, -w * 0.155, -h * 0.87);
        cairo_curve_to(cr, -w * 0.16, -h * 0.96, w * 0.16, -h * 0.96, w * 0.155, -h * 0.87);
        cairo_curve_to(cr, w * 0.1, -h * 0.905, -w * 0.06, -h * 0.9, -w * 0.155, -h * 0.87);
        cairo_close_path(cr);
        draw::FillPath(cr, look.hairColour);
        if (look.hair == 2) {
            cairo_arc(cr, -w * 0.02, -h * 0.955, w * 0.07, 0, 2 * kPi);
            draw::FillPath(cr, look.hairColour);
        }
    }
    // hat (the first part bit gives the next style)
    const int hat = (look.hat + ((p.look & 1u) ? 1 : 0)) % 3;
    // The part bit moves one style on, modulo 3, so the hat differs from before whatever the look
    // was: brim to cap, cap to bare head, bare head to brim. With style 2 neither branch runs.
    if (hat == 0) {
        draw::RoundedRectPath(cr, -w * 0.26, -h * 0.935, w * 0.52, h * 0.025, 2);
        draw::FillPath(cr, coat.Mix(kInk, 0.5));
        draw::RoundedRectPath(cr, -w * 0.15, -h * 1.0, w * 0.3, h * 0.075, 3);
        draw::FillPath(cr, coat.Mix(kInk, 0.5));
    } else if (hat == 1) {
        cairo_arc(cr, 0, -h * 0.9, w * 0.16, kPi, 2 * kPi);
        draw::FillPath(cr, p.accent.Shade(-0.3));
    }
    // the arms: the pose makes the figure asymmetric, so a mirror shows
    const Color sleeve = (look.clothes == 2 || look.clothes == 3 ? top : coat).Shade(-0.25);
    // The raised arm and the arm with the newspaper are on opposite sides. The hand is placed
    // beyond the sleeve's end, 0.03h above it, so the two join without a gap.
    if (look.pose == 2) {  // an arm raised, waving
        cairo_move_to(cr, w * 0.3, -h * 0.74);
        cairo_line_to(cr, w * 0.4, -h * 0.9);
        draw::RoundStroke(cr, sleeve, w * 0.11);
        cairo_arc(cr, w * 0.41, -h * 0.93, w * 0.06, 0, 2 * kPi);
        draw::FillPath(cr, skin);
        cairo_move_to(cr, -w * 0.3, -h * 0.72);
        cairo_line_to(cr, -w * 0.36, -h * 0.46);
        draw::RoundStroke(cr, sleeve, w * 0.1);
        // a folded newspaper under the other arm
        RectBody(cr, -w * 0.46, -h * 0.62, w * 0.14, h * 0.16, 1, kPaper.Shade(-0.1), lw * 0.7);
    } else if (sitting) {  // an open book on the lap
        // The hands come together at -0.42h, and the book is painted over them from -0.44h, so
        // they seem to hold it from behind.
        cairo_move_to(cr, w * 0.28, -h * 0.72);
        cairo_line_to(cr, w * 0.2, -h * 0.42);
        cairo_move_to(cr, -w * 0.28, -h * 0.72);
        cairo_line_to(cr, -w * 0.2, -h * 0.42);
        draw::RoundStroke(cr, sleeve, w * 0.1);
        RectBody(cr, -w * 0.24, -h * 0.44, w * 0.48, h * 0.08, 2, p.accent.Shade(-0.2), lw);
        RectBody(cr, -w * 0.2, -h * 0.46, w * 0.4, h * 0.04, 1, kPaper, lw * 0.6);
    } else {
        // Bag, cane and stick share this one arm on the right, with the hand at 0.42w and -0.45h.
        // What is carried starts within 0.01h of that height.
        cairo_move_to(cr, w * 0.3, -h * 0.72);
        cairo_line_to(cr, w * 0.42, -h * 0.45);
        draw::RoundStroke(cr, sleeve, w * 0.11);
        if (look.pose == 0) {  // a bag
            draw::RoundedRectPath(cr, w * 0.34, -h * 0.46, w * 0.22, h * 0.14, 3);
            Body(cr, p.accent.Shade(-0.15), -h * 0.46, -h * 0.32, lw);
        } else {  // a cane; the leaning figure's stick is planted further out
            cairo_move_to(cr, w * 0.44, -h * 0.46);
            // The foot of the stick is at y = 0, where the slant moves nothing, while the hand at
            // -0.46h is moved by 0.07 times 0.46h. Adding the same amount to the foot makes the
            // stick upright in the picture. With w = 70 and h = 200 that is 6.4 pixels.
            cairo_line_to(cr, w * (look.pose == 3 ? 0.44 + kLean * 0.46 * h / w : 0.47), 0);
            draw::RoundStroke(cr, kBrass.Shade(-0.3), lw * 1.6);
        }
    }
    cairo_restore(cr);
}

void HangingLamp(cairo_t* cr, const Prop& p, const Scene& s, double lw) {
    const double w = p.w, h = p.h;
    // The cord ends at -0.35h, which is the top of the cone and hidden inside the drum and the
    // tulip. The rest of the way to the ceiling is not drawn here.
    cairo_move_to(cr, 0, -h);
    cairo_line_to(cr, 0, -h * 0.35);
    draw::RoundStroke(cr, kInk.Shade(0.2), lw);
    if (s.isLampsLit) {
        // A soft cone of light down to the floor, over whatever stands below.
        const double floor = s.floorY + 170 - p.y;
        // floor is in the lamp's own frame, so p.y is taken off: with floorY 500 and the lamp at
        // 200 the cone ends 470 below the origin. Its half width grows from 0.45w at the shade to
        // 2w there, while the light fades to nothing.
        cairo_move_to(cr, -w * 0.45, -h * 0.08);
        cairo_line_to(cr, w * 0.45, -h * 0.08);
        cairo_line_to(cr, w * 2.0, floor);
        cairo_line_to(cr, -w * 2.0, floor);
        cairo_close_path(cr);
        draw::FillVertical(cr, -h * 0.08, floor, kAmber.WithAlpha(0.13), kAmber.WithAlpha(0));
        draw::Glow(cr, 0, -h * 0.08, w * 1.3, kAmber.WithAlpha(0.38));
    }
    // Four shades; the part bit swaps the shade for the one two along, which differs most.
    const int shade = (ShapeOf(p, 4) + ((p.look & 1u) ? 2 : 0)) % 4;
    // A step of two keeps odd shades odd and even ones even, so the part bit changes the form and
    // leaves the main colour of the shade as it was. Shade 0 swaps with 2, and 1 with 3.
    const Color c = (shade % 2) ? Contrasting(p.main, p.accent) : p.main;
    if (shade == 1) {  // a round dome
        cairo_move_to(cr, -w * 0.5, -h * 0.08);
        cairo_curve_to(cr, -w * 0.5, -h * 0.56, w * 0.5, -h * 0.56, w * 0.5, -h * 0.08);
        cairo_close_path(cr);
        Body(cr, c, -h * 0.35, -h * 0.08, lw);
    } else if (shade == 0) {  // a cone
        cairo_move_to(cr, -w * 0.18, -h * 0.35);
        cairo_line_to(cr, w * 0.18, -h * 0.35);
        cairo_line_to(cr, w * 0.5, -h * 0.08);
        cairo_line_to(cr, -w * 0.5, -h * 0.08);
        cairo_close_path(cr);
        Body(cr, c, -h * 0.35, -h * 0.08, lw);
    } else if (shade == 2) {  // a drum shade
        RectBody(cr, -w * 0.4, -h * 0.36, w * 0.8, h * 0.28, 4, c, lw);
        cairo_rectangle(cr, -w * 0.4, -h * 0.3, w * 0.8, h * 0.04);
        draw::FillPath(cr, p.accent.WithAlpha(0.8));
    } else {  // a glass tulip with a frilled rim
        cairo_move_to(cr, -w * 0.14, -h * 0.4);
        cairo_curve_to(cr, -w * 0.5, -h * 0.36, -w * 0.5, -h * 0.2, -w * 0.48, -h * 0.08);
        // Six frills of 0.16w each run from -0.48w to 0.48w, which is where the right side of the
        // shade starts, so the outline stays in one piece.
        for (int i = 0; i < 6; ++i) {
            const double x0 = -w * 0.48 + i * w * 0.16;
            cairo_curve_to(cr, x0 + w * 0.04, -h * 0.02, x0 + w * 0.12, -h * 0.02, x0 + w * 0.16, -h * 0.08);
        }
        cairo_curve_to(cr, w * 0.5, -h * 0.2, w * 0.5, -h * 0.36, w * 0.14, -h * 0.4);
        cairo_close_path(cr);
        Body(cr, c, -h * 0.4, -h * 0.06, lw);
    }
    // Angles from 0 to pi give the lower half circle, since y points down. The bulb peeps out
    // under the rim for all four shades.
    cairo_arc(cr, 0, -h * 0.08, w * 0.14, 0, kPi);
    draw::FillPath(cr, s.isLampsLit ? kPaper : kPaper.Shade(-0.5));
}

void StreetLamp(cairo_t* cr, const Prop& p, const Scene& s, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    RectBody(cr, -w * 0.07, -h * 0.8, w * 0.14, h * 0.8, 2, p.main, lw);
    RectBody(cr, -w * 0.22, -h * 0.06, w * 0.44, h * 0.06, 3, p.main, lw);
    if (shape == 1)
        RectBody(cr, -w * 0.13, -h * 0.34, w * 0.26, h * 0.04, 2, p.main.Shade(0.1), lw);  // a ladder bar
    // The glow comes before the glass so that the lit head stays crisp in front of it.
    if (s.isLampsLit) draw::Glow(cr, 0, -h * 0.88, w * 1.6, kAmber.WithAlpha(0.45));
    const Color glass = s.isLampsLit ? kAmber.Shade(0.35) : kPaper.Shade(-0.55);
    if (shape == 2) {  // a globe on the post
        // The radius is held to a tenth of the height as well as 0.3w. With the centre at -0.89h
        // the globe therefore ends at -0.99h, inside the box, however wide the lamp is.
        cairo_arc(cr, 0, -h * 0.89, std::min(w * 0.3, h * 0.1), 0, 2 * kPi);
        draw::SetColor(cr, glass);
        // Fills without giving up the path, so the same circle can be outlined next. The other
        // lantern heads below do the same.
        cairo_fill_preserve(cr);
        draw::RoundStroke(cr, p.main.Mix(kInk, 0.6), lw * 1.4);
        RectBody(cr, -w * 0.16, -h * 0.82, w * 0.32, h * 0.03, 2, p.main, lw);
        // A globe has no roof, so it leaves before the cap that the other three shapes share.
        return;
    }
    if (shape == 3) {  // a tapering lantern head
        cairo_move_to(cr, -w * 0.34, -h * 0.96);
        cairo_line_to(cr, w * 0.34, -h * 0.96);
        cairo_line_to(cr, w * 0.2, -h * 0.8);
        cairo_line_to(cr, -w * 0.2, -h * 0.8);
        cairo_close_path(cr);
    } else {
        draw::RoundedRectPath(cr, -w * 0.3, -h * 0.96, w * 0.6, h * 0.16, 6);
    }
    draw::SetColor(cr, glass);
    cairo_fill_preserve(cr);
    draw::RoundStroke(cr, p.main.Mix(kInk, 0.6), lw * 1.4);
    cairo_move_to(cr, -w * 0.38, -h * 0.96);
    cairo_line_to(cr, 0, -h);
    cairo_line_to(cr, w * 0.38, -h * 0.96);
    cairo_close_path(cr);
    Body(cr, p.main, -h, -h * 0.96, lw);
}

void DrawDesign(cairo_t* cr, const Design& d, const Color& main, const Color& accent, bool flipPart, double w,
                double h, double lw);
// Declared ahead because the meshed gears among the motifs need it, and the definition stands
// further down beside the painter of the gear itself.
void GearPath(cairo_t* cr, double cx, double cy, double r, int teeth);

}  // namespace

// The pictures of each set's own world for its posters and paintings (a big top, a locomotive,
// a lighthouse, a ringed planet ...), drawn in the box [x, x + w] x [y, y + h]; each set's
// Theme names two of them.
namespace motifs {

namespace {

// Covers the entire box, so a motif that begins with this leaves nothing of the paper or the frame
// showing through.
void Ground(cairo_t* cr, double x, double y, double w, double h, const Color& top, const Color& bottom) {
    cairo_rectangle(cr, x, y, w, h);
    draw::FillVertical(cr, y, y + h, top, bottom);
}

void Star(cairo_t* cr, double sx, double sy, double sr) {
    cairo_arc(cr, sx, sy, sr, 0, 2 * kPi);
    draw::FillPath(cr, kAmber.Shade(0.3));
}

// Shared by the night pictures, so the sets' posters have the same sky.
const Color kNight = Color::Hex(0x23304f);

}  // namespace

// Circus: the big top with a flag
void BigTop(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    // The motifs share one signature, since Motif calls them through the theme's table. They may
    // draw beyond the box, because Motif has clipped to it.
    const double cx = x + w / 2;
    Ground(cr, x, y, w, h, kNight, Color::Hex(0x4a3060));
    for (int i = 0; i < 6; ++i) {
        // Six panels fan out from one point at the top. Each is 0.133w wide at the foot, so the
        // tent runs from 0.1w to just under 0.9w and stays centred.
        cairo_move_to(cr, cx, y + h * 0.18);
        cairo_line_to(cr, x + w * (0.1 + i * 0.133), y + h * 0.85);
        cairo_line_to(cr, x + w * (0.1 + (i + 1) * 0.133), y + h * 0.85);
        cairo_close_path(cr);
        draw::FillPath(cr, i % 2 ? Color::Hex(0xc8453b) : kPaper);
    }
    cairo_move_to(cr, cx, y + h * 0.18);
    cairo_line_to(cr, cx, y + h * 0.05);
    cairo_line_to(cr, cx + w * 0.12, y + h * 0.09);
    cairo_line_to(cr, cx, y + h * 0.12);
    draw::FillPath(cr, kAmber);
}

// Circus: three balls in the air over a juggler's hands
void Juggler(cairo_t* cr, const Prop& p, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const double r = std::min(w, h);
    const Color a = p.accent;
    Ground(cr, x, y, w, h, a.Shade(-0.4), a.Shade(-0.1));
    // From 1.1 pi to 1.9 pi is the upper part of the circle, the arc along which the balls seem to
    // fly.
    cairo_arc(cr, cx, y + h * 0.75, w * 0.32, kPi * 1.1, kPi * 1.9);
    draw::StrokePath(cr, kPaper.WithAlpha(0.6), 2);
    for (int i = 0; i < 3; ++i) {
        // The balls stand at a quarter, half and three quarters of the width, the middle one
        // higher at 0.28h against 0.45h.
        cairo_arc(cr, x + w * (0.25 + i * 0.25), y + h * (i == 1 ? 0.28 : 0.45), r * 0.1, 0, 2 * kPi);
        draw::FillPath(cr, i == 1 ? kAmber : Color::Hex(0xc8453b).Shade(i * 0.2));
    }
}

// Station: a locomotive with smoke
void Locomotive(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    // The shorter side of the box. Wheels and smoke take their radius from it, so they stay round
    // and in scale in tall and in wide boxes; other motifs do the same.
    const double r = std::min(w, h);
    Ground(cr, x, y, w, h, Color::Hex(0x8aa0c8), Color::Hex(0xd8c8a8));
    cairo_rectangle(cr, x + w * 0.15, y + h * 0.5, w * 0.5, h * 0.22);
    cairo_rectangle(cr, x + w * 0.6, y + h * 0.36, w * 0.22, h * 0.36);
    cairo_rectangle(cr, x + w * 0.22, y + h * 0.34, w * 0.08, h * 0.16);
    draw::FillPath(cr, kInk.Shade(0.2));
    for (double f : {0.25, 0.45, 0.7}) {
        cairo_arc(cr, x + w * f, y + h * 0.76, r * 0.08, 0, 2 * kPi);
        draw::FillPath(cr, Color::Hex(0xc8453b));
    }
    for (int i = 0; i < 3; ++i) {
        // Puffs drift to the left and upwards from the chimney while they grow: radii 0.06, 0.08
        // and 0.10 of the short side.
        cairo_arc(cr, x + w * (0.26 - i * 0.06), y + h * (0.26 - i * 0.07), r * (0.06 + i * 0.02), 0,
                  2 * kPi);
        draw::FillPath(cr, kPaper.WithAlpha(0.8));
    }
}

// Station: rails running off to the horizon under a signal
void Rails(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const double r = std::min(w, h);
    Ground(cr, x, y, w, h, kNight, Color::Hex(0x5a6070));
    cairo_move_to(cr, x + w * 0.1, y + h);
    cairo_line_to(cr, cx - w * 0.03, y + h * 0.4);
    cairo_move_to(cr, x + w * 0.9, y + h);
    cairo_line_to(cr, cx + w * 0.03, y + h * 0.4);
    draw::StrokePath(cr, kPaper.Shade(-0.2), 3);
    for (int i = 1; i < 5; ++i) {
        // Squaring t crowds the sleepers towards the horizon: the first lies at 0.424h, the fourth
        // at 0.784h. The half width 0.03 + 0.37 t squared is that of the rails at the same height,
        // so the sleepers end exactly on them. Moving the rails means changing these numbers too.
        const double t = i / 5.0, yy = y + h * (0.4 + 0.6 * t * t), half = w * (0.03 + 0.37 * t * t);
        cairo_move_to(cr, cx - half, yy);
        cairo_line_to(cr, cx + half, yy);
    }
    draw::StrokePath(cr, Color::Hex(0x8a5a34), 2);
    cairo_rectangle(cr, x + w * 0.78, y + h * 0.12, w * 0.05, h * 0.5);
    draw::FillPath(cr, kInk);
    cairo_arc(cr, x + w * 0.805, y + h * 0.16, r * 0.07, 0, 2 * kPi);
    draw::FillPath(cr, Color::Hex(0xd9534f));
}

// Library: an open book
void OpenBook(cairo_t* cr, const Prop& p, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const Color a = p.accent;
    Ground(cr, x, y, w, h, a.Shade(-0.35), a.Shade(-0.55));
    // One page is described and drawn twice, the second time with x mirrored about the spine.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, y + h * 0.75);
        cairo_curve_to(cr, cx + side * w * 0.15, y + h * 0.65, cx + side * w * 0.3, y + h * 0.68,
                       cx + side * w * 0.4, y + h * 0.72);
        cairo_line_to(cr, cx + side * w * 0.4, y + h * 0.32);
        cairo_curve_to(cr, cx + side * w * 0.3, y + h * 0.28, cx + side * w * 0.15, y + h * 0.25, cx,
                       y + h * 0.35);
        cairo_close_path(cr);
        draw::FillPath(cr, kPaper);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx + side * w * 0.08, y + h * (0.42 + i * 0.08));
            cairo_line_to(cr, cx + side * w * 0.33, y + h * (0.4 + i * 0.08));
        }
        draw::StrokePath(cr, kInk.WithAlpha(0.5), 1.5);
    }
}

// Library: a quill in an inkpot
void Quill(cairo_t* cr, const Prop& p, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const Color a = p.accent;
    Ground(cr, x, y, w, h, kPaper.Shade(-0.15), kPaper.Shade(-0.3));
    // The quill comes before the inkpot, which then hides its tip.
    cairo_move_to(cr, cx - w * 0.05, y + h * 0.7);
    cairo_curve_to(cr, cx + w * 0.05, y + h * 0.4, cx + w * 0.2, y + h * 0.2, cx + w * 0.32, y + h * 0.08);
    cairo_curve_to(cr, cx + w * 0.2, y + h * 0.3, cx + w * 0.1, y + h * 0.45, cx - w * 0.05, y + h * 0.7);
    draw::FillPath(cr, a.Shade(-0.2));
    draw::RoundedRectPath(cr, cx - w * 0.18, y + h * 0.62, w * 0.3, h * 0.26, 4);
    draw::FillPath(cr, kInk.Shade(0.15));
}

// Harbour: a lighthouse and its beam
void Lighthouse(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    Ground(cr, x, y, w, h, kNight, Color::Hex(0x2a4a68));
    // The beam starts at the middle of the tower's top and is drawn first, so the tower covers the
    // point where it begins.
    cairo_move_to(cr, cx, y + h * 0.22);
    cairo_line_to(cr, x, y + h * 0.05);
    cairo_line_to(cr, x, y + h * 0.35);
    cairo_close_path(cr);
    draw::FillPath(cr, kAmber.WithAlpha(0.45));
    cairo_move_to(cr, cx - w * 0.1, y + h * 0.85);
    cairo_line_to(cr, cx - w * 0.06, y + h * 0.25);
    cairo_line_to(cr, cx + w * 0.06, y + h * 0.25);
    cairo_line_to(cr, cx + w * 0.1, y + h * 0.85);
    cairo_close_path(cr);
    draw::FillPath(cr, kPaper);
    cairo_rectangle(cr, cx - w * 0.09, y + h * 0.5, w * 0.18, h * 0.1);
    draw::FillPath(cr, Color::Hex(0xc8453b));
    // The sea begins at 0.85h, the tower's foot, and closes the lower edge of the picture.
    cairo_rectangle(cr, x, y + h * 0.85, w, h * 0.15);
    draw::FillPath(cr, Color::Hex(0x1a2a48));
}

// Harbour: a ship under sail
void ShipUnderSail(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    Ground(cr, x, y, w, h, Color::Hex(0x8aa0c8), Color::Hex(0x3b6fb6));
    cairo_move_to(cr, x + w * 0.15, y + h * 0.7);
    cairo_line_to(cr, x + w * 0.85, y + h * 0.7);
    cairo_line_to(cr, x + w * 0.72, y + h * 0.85);
    cairo_line_to(cr, x + w * 0.26, y + h * 0.85);
    cairo_close_path(cr);
    draw::FillPath(cr, Color::Hex(0x6b4626));
    // Two sails of the same size; each has its mast side upright at f and its free corner 0.18w
    // further right.
    for (double f : {0.35, 0.6}) {
        cairo_move_to(cr, x + w * f, y + h * 0.15);
        cairo_line_to(cr, x + w * (f + 0.18), y + h * 0.62);
        cairo_line_to(cr, x + w * f, y + h * 0.62);
        cairo_close_path(cr);
        draw::FillPath(cr, kPaper);
    }
}

// Museum: a temple front
void TempleFront(cairo_t* cr, const Prop& p, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const Color a = p.accent;
    Ground(cr, x, y, w, h, a.Shade(-0.3), a.Shade(-0.5));
    cairo_move_to(cr, x + w * 0.1, y + h * 0.35);
    cairo_line_to(cr, cx, y + h * 0.12);
    cairo_line_to(cr, x + w * 0.9, y + h * 0.35);
    cairo_close_path(cr);
    // The gable, the four columns and the step are collected in one path and filled at once below,
    // which gives them one even colour.
    for (int i = 0; i < 4; ++i)
        cairo_rectangle(cr, x + w * (0.16 + i * 0.2), y + h * 0.38, w * 0.08, h * 0.42);
    cairo_rectangle(cr, x + w * 0.08, y + h * 0.8, w * 0.84, h * 0.08);
    draw::FillPath(cr, kPaper.Shade(-0.05));
}

// Museum: a painted amphora
void PaintedAmphora(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    Ground(cr, x, y, w, h, kPaper.Shade(-0.2), kPaper.Shade(-0.35));
    draw::EllipsePath(cr, cx, y + h * 0.55, w * 0.22, h * 0.3);
    draw::FillPath(cr, Color::Hex(0xc0703a));
    cairo_rectangle(cr, cx - w * 0.08, y + h * 0.12, w * 0.16, h * 0.2);
    draw::FillPath(cr, Color::Hex(0xc0703a));
    // The dark belt is exactly as wide as the belly at its widest, 0.44w.
    cairo_rectangle(cr, cx - w * 0.22, y + h * 0.5, w * 0.44, h * 0.08);
    draw::FillPath(cr, kInk.Shade(0.1));
}

// Opera: the masks of comedy and tragedy
void OperaMasks(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    Ground(cr, x, y, w, h, Color::Hex(0x5a1f2a), Color::Hex(0x2e1218));
    for (int i = 0; i < 2; ++i) {
        const double mx = x + w * (0.36 + i * 0.28), my = y + h * (0.45 + i * 0.1);
        draw::EllipsePath(cr, mx, my, w * 0.17, h * 0.24);
        draw::FillPath(cr, i ? kAmber : kPaper);
        // Mask 0 uses the lower arc of the circle, from 0.15 pi to 0.85 pi, and smiles. Mask 1
        // uses the upper arc, from 1.15 pi to 1.85 pi, and frowns. The centre is lowered for the
        // second one so that its mouth stays below the eyes.
        cairo_arc(cr, mx, my + h * (i ? 0.14 : 0.06), w * 0.08, i ? kPi * 1.15 : kPi * 0.15,
                  i ? kPi * 1.85 : kPi * 0.85);
        draw::StrokePath(cr, kInk, 2.5);
        for (double f : {-0.06, 0.06}) {
            draw::EllipsePath(cr, mx + w * f, my - h * 0.05, w * 0.03, h * 0.03);
            draw::FillPath(cr, kInk);
        }
    }
}

// Opera: a singer in the spotlight between the curtains
void SingerOnStage(cairo_t* cr, const Prop& p, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const double r = std::min(w, h);
    const Color a = p.accent;
    Ground(cr, x, y, w, h, kInk.Shade(0.1), kInk.Shade(0.2));
    // The light is a trapezium, 0.16w wide at the top and 0.5w at the foot, laid down before the
    // curtains and the singer.
    cairo_move_to(cr, cx - w * 0.08, y);
    cairo_line_to(cr, cx + w * 0.08, y);
    cairo_line_to(cr, cx + w * 0.25, y + h);
    cairo_line_to(cr, cx - w * 0.25, y + h);
    cairo_close_path(cr);
    draw::FillPath(cr, kAmber.WithAlpha(0.35));
    for (double side : {-1.0, 1.0}) {
        // The curtain is fixed to the outer edge and swings in at the top; the factor side mirrors
        // it for the other half.
        cairo_move_to(cr, cx + side * w * 0.5, y);
        cairo_curve_to(cr, cx + side * w * 0.2, y + h * 0.3, cx + side * w * 0.35, y + h * 0.7,
                       cx + side * w * 0.3, y + h);
        cairo_line_to(cr, cx + side * w * 0.5, y + h);
        cairo_close_path(cr);
        draw::FillPath(cr, Color::Hex(0xa82a3a));
    }
    draw::EllipsePath(cr, cx, y + h * 0.72, w * 0.08, h * 0.2);
    draw::FillPath(cr, a);
    cairo_arc(cr, cx, y + h * 0.45, r * 0.06, 0, 2 * kPi);
    draw::FillPath(cr, Color::Hex(0xe0b08a));
}

// Greenhouse: a bloom
void Bloom(cairo_t* cr, const Prop& p, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const double r = std::min(w, h);
    const Color a = p.accent;
    Ground(cr, x, y, w, h, Color::Hex(0x2a4a48), Color::Hex(0x1f3a3a));
    cairo_move_to(cr, cx, y + h);
    cairo_line_to(cr, cx, y + h * 0.5);
    draw::StrokePath(cr, Color::Hex(0x4f8a4a), 3);
    for (int i = 0; i < 6; ++i) {
        // Six petals at steps of 60 degrees. Their offset of 0.16r and radius of 0.12r make
        // neighbours overlap, and the amber centre closes the middle.
        const double ang = i * kPi / 3;
        draw::EllipsePath(cr, cx + std::cos(ang) * r * 0.16, y + h * 0.42 + std::sin(ang) * r * 0.16,
                          r * 0.12, r * 0.12);
        // A bright accent is replaced by a fixed red; a darker accent is lightened instead, so the
        // petals stand out from the dark green ground.
        draw::FillPath(cr, a.Luminance() > 0.5 ? Color::Hex(0xd9534f) : a.Shade(0.3));
    }
    cairo_arc(cr, cx, y + h * 0.42, r * 0.1, 0, 2 * kPi);
    draw::FillPath(cr, kAmber);
}

// Greenhouse: a botanical plate of a leaf
void LeafPlate(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    Ground(cr, x, y, w, h, kPaper.Shade(-0.1), kPaper.Shade(-0.25));
    draw::EllipsePath(cr, cx, cy, w * 0.2, h * 0.38);
    draw::FillPath(cr, Color::Hex(0x4f8a4a));
    cairo_move_to(cr, cx, y + h * 0.12);
    cairo_line_to(cr, cx, y + h * 0.92);
    for (int i = 1; i < 5; ++i) {
        // Paired side veins leave the midrib at the same point and rise by 0.07h towards the
        // leaf's edge.
        cairo_move_to(cr, cx, y + h * (0.15 + i * 0.15));
        cairo_line_to(cr, cx - w * 0.15, y + h * (0.08 + i * 0.15));
        cairo_move_to(cr, cx, y + h * (0.15 + i * 0.15));
        cairo_line_to(cr, cx + w * 0.15, y + h * (0.08 + i * 0.15));
    }
    draw::StrokePath(cr, Color::Hex(0x2a4a2a), 1.5);
}

// Workshop: a clock face
void ClockFace(cairo_t* cr, const Prop& p, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double r = std::min(w, h);
    const Color a = p.accent;
    Ground(cr, x, y, w, h, a.Shade(-0.4), a.Shade(-0.6));
    cairo_arc(cr, cx, cy, r * 0.36, 0, 2 * kPi);
    draw::FillPath(cr, kPaper);
    // Twelve marks at 30 degrees, from 0.28r to 0.33r, inside the dial's radius of 0.36r.
    for (int i = 0; i < 12; ++i) {
        const double ang = i * kPi / 6;
        cairo_move_to(cr, cx + std::cos(ang) * r * 0.28, cy + std::sin(ang) * r * 0.28);
        cairo_line_to(cr, cx + std::cos(ang) * r * 0.33, cy + std::sin(ang) * r * 0.33);
    }
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.15, cy - r * 0.12);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx - r * 0.04, cy - r * 0.26);
    draw::StrokePath(cr, kInk, 2.5);
}

// Workshop: two gears in mesh
void MeshedGears(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    const double r = std::min(w, h);
    Ground(cr, x, y, w, h, kNight, Color::Hex(0x3a2c26));
    // In a square box the centres are about 0.38 of the side apart, less than the radii's sum of
    // 0.44, so the teeth reach into one another. The smaller gear is painted second and lies on
    // top.
    GearPath(cr, x + w * 0.38, y + h * 0.42, r * 0.26, 10);
    draw::FillPath(cr, kBrass);
    GearPath(cr, x + w * 0.68, y + h * 0.66, r * 0.18, 8);
    draw::FillPath(cr, kBrass.Shade(-0.3));
    cairo_arc(cr, x + w * 0.38, y + h * 0.42, r * 0.07, 0, 2 * kPi);
    draw::FillPath(cr, kInk);
}

// Market: a string of paper lanterns
void PaperLanterns(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    Ground(cr, x, y, w, h, kNight, Color::Hex(0x3a3440));
    cairo_move_to(cr, x, y + h * 0.2);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.45, x + w * 0.7, y + h * 0.45, x + w, y + h * 0.2);
    draw::StrokePath(cr, kInk.Shade(0.3), 1.5);
    for (int i = 0; i < 4; ++i) {
        // The cord's curve sags by 0.75 t (1 - t) of the height, and 0.7 here follows it closely.
        // Adding 0.12h, the lantern's own half height, hangs it with its top at the cord. At t =
        // 0.375 the cord is at about 0.376h and the lantern's top at 0.364h.
        const double t = (i + 0.5) / 4, lx = x + w * t, ly = y + h * (0.2 + 0.7 * t * (1 - t)) + h * 0.12;
        draw::EllipsePath(cr, lx, ly, w * 0.09, h * 0.12);
        draw::FillPath(cr, i % 2 ? Color::Hex(0xd9534f) : kAmber);
    }
}

// Market: a striped awning over a pile of fruit
void AwningAndFruit(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    const double r = std::min(w, h);
    Ground(cr, x, y, w, h, kPaper.Shade(-0.15), kPaper.Shade(-0.3));
    for (int i = 0; i < 5; ++i) {
        // Five stripes share the full width. Dividing by 5.0 after multiplying by i puts the last
        // edge at the box's right side.
        cairo_rectangle(cr, x + w * i / 5.0, y + h * 0.1, w / 5.0, h * 0.28);
        draw::FillPath(cr, i % 2 ? kPaper : Color::Hex(0xc8453b));
    }
    for (int i = 0; i < 5; ++i) {
        // Odd fruits lie higher, at 0.7h, in the gaps between the even ones at 0.78h, which gives
        // the look of a pile.
        cairo_arc(cr, x + w * (0.25 + i * 0.12), y + h * (i % 2 ? 0.7 : 0.78), r * 0.09, 0, 2 * kPi);
        draw::FillPath(cr, i % 2 ? Color::Hex(0x7fb069) : kAmber.Shade(-0.1));
    }
}

// Observatory: a ringed planet among stars
void RingedPlanet(cairo_t* cr, const Prop& p, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double r = std::min(w, h);
    const Color a = p.accent;
    Ground(cr, x, y, w, h, kNight, Color::Hex(0x10152a));
    // i % 3 spreads five stars over three heights, so they do not line up.
    for (int i = 0; i < 5; ++i) Star(cr, x + w * (0.12 + 0.19 * i), y + h * (0.15 + 0.17 * (i % 3)), 1.5);
    draw::EllipsePath(cr, cx, cy, r * 0.2, r * 0.2);
    draw::FillPath(cr, a.Luminance() > 0.5 ? a : Color::Hex(0xc8893b));
    // The ring is a whole flat ellipse drawn over the planet, 0.38r wide to each side against the
    // planet's 0.2r.
    draw::EllipsePath(cr, cx, cy, r * 0.38, r * 0.08);
    draw::StrokePath(cr, kPaper, 2.5);
}

// Observatory: a constellation joined by lines
void Constellation(cairo_t* cr, const Prop&, double x, double y, double w, double h) {
    const double r = std::min(w, h);
    Ground(cr, x, y, w, h, Color::Hex(0x2f4f8a), kNight);
    const double pts[5][2] = {{0.15, 0.7}, {0.35, 0.45}, {0.5, 0.55}, {0.7, 0.25}, {0.85, 0.4}};
    cairo_move_to(cr, x + w * pts[0][0], y + h * pts[0][1]);
    // The loop starts with the point the path already stands on, which adds a line of no length
    // and lets both loops run over the same table.
    for (const auto& q : pts) cairo_line_to(cr, x + w * q[0], y + h * q[1]);
    draw::StrokePath(cr, kPaper.WithAlpha(0.6), 1.5);
    for (const auto& q : pts) Star(cr, x + w * q[0], y + h * q[1], r * 0.04);
}

}  // namespace motifs

namespace {

// The picture on a poster or in a frame; its first part bit swaps it for another. Most of them
// show the set's own world: two pictures of its own and its own things (a cannon at the circus,
// a sailing boat at the harbour), the rest a night landscape or a portrait.
void Motif(cairo_t* cr, const Prop& p, int episode, double x, double y, double w, double h) {
    draw::Rng rng(p.seed ^ 0x5151);
    // Kinds: 0 and 1 are the theme's motifs, 2 a moonlit landscape, 3 a portrait, 4 and 5 one of
    // the theme's designs. Adding 3 modulo 6 pairs 0 with 3, 1 with 4 and 2 with 5, so the part
    // bit gives a different kind whatever the seed drew. It uses its own stream, apart from the
    // painters'.
    const int kind = (rng.Int(0, 5) + ((p.look & 1u) ? 3 : 0)) % 6;
    const Theme& theme = Theme::ForEpisode(episode);
    const auto& designs = theme.designs;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Several motifs and the portrait's shoulders reach past the box; the clip cuts them at the
    // picture's edge.
    cairo_clip(cr);
    // With a theme that has no designs, kinds 4 and 5 fall through to the portrait at the end.
    if (kind >= 4 && !designs.empty()) {  // one of the theme's things on a plain ground
        cairo_rectangle(cr, x, y, w, h);
        const Color ground = kind == 4 ? p.accent.Shade(-0.35) : Color::Hex(0x23304f);
        draw::FillVertical(cr, y, y + h, ground.Shade(0.15), ground.Shade(-0.15));
        // Uses the bits from 8 upwards, so the design varies apart from the object's shape, which
        // comes from bit 37 on.
        const Design& d = designs[(p.seed >> 8) % designs.size()];
        // The larger scale at which the design still fits 80 percent of the box both ways. A
        // design of 80 by 80 in a box of 100 by 60 gets min(1, 0.6) = 0.6 and comes out 48 by 48.
        const double scale = std::min(w * 0.8 / d.w, h * 0.8 / d.h);
        cairo_save(cr);
        // DrawDesign expects the origin at the base, so the base is put half the scaled height
        // below the middle. In the box of 60 with a design 48 tall that is at 54, which leaves 6
        // above and below.
        cairo_translate(cr, x + w / 2, y + h * 0.5 + d.h * scale / 2);
        // No part is flipped here: on a poster the part bit means another picture, and it is
        // already spent on the choice of kind.
        DrawDesign(cr, d, kind == 4 ? kPaper.Mix(p.main, 0.3) : p.main, kAmber, false, d.w * scale,
                   d.h * scale, Line(w, h));
        cairo_restore(cr);
    } else if (kind <= 1) {
        // Reached with kind 0 or 1, so a theme has to supply two motifs.
        theme.motifs[kind](cr, p, x, y, w, h);
    } else if (kind == 2) {  // moon over hills
        cairo_rectangle(cr, x, y, w, h);
        draw::FillVertical(cr, y, y + h, Color::Hex(0x23304f), Color::Hex(0x4a5d8a));
        cairo_arc(cr, x + w * 0.7, y + h * 0.3, std::min(w, h) * 0.14, 0, 2 * kPi);
        draw::FillPath(cr, kAmber.Shade(0.3));
        cairo_move_to(cr, x, y + h);
        cairo_curve_to(cr, x + w * 0.3, y + h * 0.45, x + w * 0.6, y + h * 0.9, x + w, y + h * 0.6);
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
        draw::FillPath(cr, p.accent.Shade(-0.35));
    } else {  // a portrait silhouette
        cairo_rectangle(cr, x, y, w, h);
        draw::FillVertical(cr, y, y + h, p.accent.Shade(0.2), p.accent.Shade(-0.3));
        cairo_arc(cr, x + w / 2, y + h * 0.42, std::min(w, h) * 0.18, 0, 2 * kPi);
        draw::FillPath(cr, kInk.Shade(0.1));
        cairo_arc(cr, x + w / 2, y + h * 1.02, w * 0.36, kPi, 2 * kPi);
        draw::FillPath(cr, kInk.Shade(0.1));
    }
    cairo_restore(cr);
}

void Poster(cairo_t* cr, const Prop& p, int episode, double lw) {
    const double w = p.w, h = p.h;
    // The shadow is drawn first and shifted by 4 and 6 pixels to the lower right, which lifts the
    // sheet off the wall.
    draw::SoftShadowRect(cr, -w / 2 + 4, -h + 6, w, h, 4, 8, Color{0, 0, 0, 0.35});
    RectBody(cr, -w / 2, -h, w, h, 4, kPaper.Mix(p.main, 0.25), lw);
    // The picture spans -0.4w to 0.4w and -0.92h to -0.3h. Parts reports a box 0.02 larger on each
    // side, and the two must move together.
    Motif(cr, p, episode, -w / 2 + w * 0.1, -h + h * 0.08, w * 0.8, h * 0.62);
    // Two bars stand for lines of text, the second shorter. They are outside the part's box and
    // stay the same when the picture is swapped.
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, -w * 0.32, -h * 0.22 + i * h * 0.09, w * (i ? 0.44 : 0.64), h * 0.045);
        draw::FillPath(cr, p.main.Shade(-0.4));
    }
}

void Frame(cairo_t* cr, const Prop& p, int episode, double lw) {
    const double w = p.w, h = p.h;
    draw::SoftShadowRect(cr, -w / 2 + 4, -h + 6, w, h, 3, 10, Color{0, 0, 0, 0.4});
    RectBody(cr, -w / 2, -h, w, h, 3, p.main, lw);
    // The border is a tenth of the shorter side all round, so it looks even in wide and in tall
    // frames.
    const double b = std::min(w, h) * 0.1;
    Motif(cr, p, episode, -w / 2 + b, -h + b, w - 2 * b, h - 2 * b);
    draw::RoundedRectPath(cr, -w / 2 + b, -h + b, w - 2 * b, h - 2 * b, 1);
    // A dark edge drawn over the picture's rim, after Motif, so the picture seems set into the
    // frame.
    draw::RoundStroke(cr, p.main.Shade(-0.45), lw);
}

void Chair(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    // The stool shares nothing with the chairs but the box, so it is finished here and returns.
    if (shape == 3) {  // a tall stool with a round seat and a footrest
        cairo_move_to(cr, -w * 0.3, 0);
        cairo_line_to(cr, -w * 0.2, -h * 0.55);
        cairo_move_to(cr, w * 0.3, 0);
        cairo_line_to(cr, w * 0.2, -h * 0.55);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -h * 0.55);
        draw::RoundStroke(cr, p.main.Shade(-0.35), w * 0.07);
        cairo_move_to(cr, -w * 0.26, -h * 0.22);
        cairo_line_to(cr, w * 0.26, -h * 0.22);
        draw::RoundStroke(cr, p.main.Shade(-0.2), w * 0.05);
        EllipseBody(cr, 0, -h * 0.6, w * 0.4, h * 0.06, p.accent, lw);
        // and a coat thrown over it on one side
        RectBody(cr, -w * 0.46, -h * 0.66, w * 0.2, h * 0.3, 4, p.main, lw);
        return;
    }
    // Two legs for the three chairs, drawn up to -0.45h. The seats reach lower than that, so the
    // tops of the legs are hidden.
    cairo_move_to(cr, -w * 0.36, 0);
    cairo_line_to(cr, -w * 0.36, -h * 0.45);
    cairo_move_to(cr, w * 0.36, 0);
    cairo_line_to(cr, w * 0.36, -h * 0.45);
    draw::RoundStroke(cr, p.main.Shade(-0.35), w * 0.08);
    if (shape == 0) {  // a side chair: back rest on one side
        RectBody(cr, -w * 0.46, -h * 0.52, w * 0.92, h * 0.09, 4, p.main, lw);
        RectBody(cr, -w * 0.46, -h, w * 0.12, h * 0.5, 3, p.main, lw);
        RectBody(cr, -w * 0.44, -h * 0.95, w * 0.34, h * 0.34, 6, p.accent, lw);
    } else if (shape == 1) {  // a ladder-back chair seen from the front, a little turned
        // The posts and slats come before the seat, which covers their lower ends.
        for (double f : {-0.4, 0.3}) RectBody(cr, w * f, -h, w * 0.08, h * 0.52, 3, p.main, lw);
        // Slats start at 0.92h, 0.79h and 0.66h, which leaves the lowest above the seat at 0.52h.
        for (int i = 0; i < 3; ++i)
            RectBody(cr, -w * 0.36, -h * (0.92 - i * 0.13), w * 0.7, h * 0.05, 2, p.accent, lw);
        RectBody(cr, -w * 0.46, -h * 0.52, w * 0.92, h * 0.09, 4, p.main, lw);
    } else {  // an armchair: upholstered back, arm on one side and a cushion
        RectBody(cr, -w * 0.44, -h * 0.95, w * 0.8, h * 0.5, 12, p.main, lw);
        RectBody(cr, -w * 0.48, -h * 0.56, w * 0.96, h * 0.16, 6, p.main.Shade(0.1), lw);
        // One arm on the right alone makes the chair lopsided, one reason IsAsymmetric lists
        // chairs.
        RectBody(cr, w * 0.28, -h * 0.7, w * 0.2, h * 0.26, 6, p.main.Shade(-0.1), lw);
        RectBody(cr, -w * 0.3, -h * 0.62, w * 0.44, h * 0.12, 6, p.accent, lw);
    }
}

// Declared ahead because tables need it, while its body stands further down with the shelves.
void SmallThing(cairo_t* cr, int type, double x, double size, const Color& c, double lw);
// Used by Table for its loop and by Pieces for the count of things, so both change together.
constexpr int kTableThings = 5;
// The number of different things SmallThing can draw. Callers draw a type from 0 to one less, and
// SmallThing wraps larger values round.
constexpr int kSmallThingTypes = 10;

// A table with a few things on its top, all inside the table's box.
void Table(cairo_t* cr, const Prop& p, double lw) {
    // The table's top is at 0.62 of the height, the same number TopHeight returns. Things on it
    // are at most 0.34h tall, so they end at 0.96h and stay inside the table's box.
    const double w = p.w, h = p.h, top = -h * 0.62;
    const int shape = ShapeOf(p, 4);
    if (shape == 0) {  // trestle legs and a rail
        for (double f : {-0.4, 0.4})
            RectBody(cr, w * f - w * 0.03, top + h * 0.1, w * 0.06, -top - h * 0.1, 2, p.main.Shade(-0.2),
                     lw);
        // The cloth or apron hangs 0.22h below the top and narrows from 0.84w to 0.6w.
        cairo_move_to(cr, -w * 0.42, top + h * 0.12);
        cairo_line_to(cr, w * 0.42, top + h * 0.12);
        cairo_line_to(cr, w * 0.3, top + h * 0.34);
        cairo_line_to(cr, -w * 0.3, top + h * 0.34);
        cairo_close_path(cr);
        Body(cr, p.accent, top + h * 0.12, top + h * 0.34, lw);
    } else if (shape == 1) {  // a round table on one column and a foot
        RectBody(cr, -w * 0.05, top + h * 0.1, w * 0.1, -top - h * 0.14, 3, p.main.Shade(-0.2), lw);
        EllipseBody(cr, 0, -h * 0.05, w * 0.28, h * 0.05, p.main.Shade(-0.3), lw);
        EllipseBody(cr, 0, top + h * 0.2, w * 0.1, h * 0.07, p.accent, lw);
    } else if (shape == 2) {  // a cloth over the table, hanging to the floor in folds
        cairo_move_to(cr, -w * 0.48, top + h * 0.1);
        cairo_line_to(cr, w * 0.48, top + h * 0.1);
        cairo_line_to(cr, w * 0.5, -h * 0.04);
        // The hem runs from right to left in six folds of w / 6, because the outline came down the
        // right side. The last fold ends at -0.5w, and closing the path draws the left side.
        for (int i = 6; i > 0; --i) {
            const double x0 = -w * 0.5 + w * i / 6.0, x1 = x0 - w / 6.0;
            cairo_curve_to(cr, x0 - w * 0.03, -h * 0.12, x1 + w * 0.03, -h * 0.12, x1, -h * 0.04);
        }
        cairo_close_path(cr);
        Body(cr, p.accent, top, 0, lw);
        for (int i = 1; i < 6; ++i) {
            cairo_move_to(cr, -w * 0.5 + w * i / 6.0, top + h * 0.14);
            cairo_line_to(cr, -w * 0.5 + w * i / 6.0, -h * 0.1);
        }
        draw::RoundStroke(cr, p.accent.Shade(-0.3).WithAlpha(0.6), lw);
    } else {  // a desk with a bank of drawers on one side
        RectBody(cr, w * 0.4 - w * 0.03, top + h * 0.1, w * 0.06, -top - h * 0.1, 2, p.main.Shade(-0.2), lw);
        RectBody(cr, -w * 0.46, top + h * 0.1, w * 0.36, -top - h * 0.1, 3, p.main.Shade(-0.1), lw);
        for (int i = 0; i < 3; ++i) {
            // Three drawers share the height: they start 0.16h apart and are 0.14h tall, which
            // leaves a gap of 0.02h between them.
            const double y = top + h * 0.16 + i * (-top - h * 0.14) / 3;
            draw::RoundedRectPath(cr, -w * 0.42, y, w * 0.28, (-top - h * 0.2) / 3, 2);
            draw::StrokePath(cr, p.main.Shade(-0.45), lw);
            cairo_arc(cr, -w * 0.28, y + (-top - h * 0.2) / 6, std::max(1.5, w * 0.012), 0, 2 * kPi);
            draw::FillPath(cr, kBrass);
        }
    }
    // A stream apart from the shape, so the things on the table do not depend on how the table
    // itself is drawn.
    draw::Rng rng(p.seed ^ 0x7ab1e);
    for (int i = 0; i < kTableThings; ++i) {
        const double size = h * rng.Uniform(0.22, 0.34);
        const int type = rng.Int(0, kSmallThingTypes - 1);
        const Color c = (i % 2 ? p.accent : p.main.Shade(0.3)).Shade(rng.Uniform(-0.2, 0.2));
        // Places are -0.4w, -0.2w, 0, 0.2w and 0.4w, moved by up to 0.03w.
        const double x = -w * 0.4 + w * 0.2 * i + rng.Uniform(-0.03, 0.03) * w;
        // Comes after the draws of this round, so the things that remain look the same with and
        // without the clearing. The three in the middle go, since they lie at 0.23w at most; the
        // outer two, at 0.37w or more, stay.
        if ((p.look & kClearTop) && std::abs(x) < w * 0.3) continue;  // room for what lies there
        cairo_save(cr);
        cairo_translate(cr, 0, top);
        // Adding three per shape shows other things on another kind of table. The sum may pass 9:
        // type 8 on shape 3 gives 17, which SmallThing takes as 7.
        SmallThing(cr, type + 3 * shape, x, size, c, lw * 0.8);
        cairo_restore(cr);
    }
    // The top is painted last, over the feet of the things and the heads of the legs, so nothing
    // seems to float.
    if (shape == 1) {
        EllipseBody(cr, 0, top + h * 0.05, w * 0.5, h * 0.07, p.main, lw);
    } else {
        RectBody(cr, -w / 2, top, w, h * 0.12, shape == 3 ? 2 : 4, p.main, lw);
    }
}

void Plant(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    const Color leaf = p.main;
    const int shape = ShapeOf(p, 4);
    // The planter's rim is lower than that of the pots. Leaves and stems start near the rim and
    // are covered by the pot, which is drawn at the end.
    const double potTop = shape == 2 ? -h * 0.3 : -h * 0.34;
    if (shape == 0 || shape == 3) {  // a fan of leaves; the flowering one has blooms among them
        // At least six leaves, so the division by leaves - 1 below is never by zero.
        const int leaves = rng.Int(6, 9);
        for (int i = 0; i < leaves; ++i) {
            // Spreads the leaves over the upper half: from about 22 degrees above the right side
            // to about 22 above the left, with up to 0.1 radian of play.
            const double a = -kPi * (0.12 + 0.76 * i / (leaves - 1)) + rng.Uniform(-0.1, 0.1);
            // Side leaves of a narrow plant are shorter, so every leaf keeps inside the box.
            const double len = std::min(
                h * rng.Uniform(0.42, 0.62) * (i == leaves / 3 ? 1.25 : 1.0) * (shape == 3 ? 0.8 : 1.0),
                std::min(w * 0.5 / std::max(0.2, std::abs(std::cos(a))), h * 0.66));
            cairo_save(cr);
            cairo_translate(cr, 0, -h * 0.32);
            cairo_rotate(cr, a);
            // The ellipse is set half its length out from the origin, so the leaf grows from the
            // pot and turns about its stem end.
            draw::EllipsePath(cr, len * 0.5, 0, len * 0.5, w * (shape == 3 ? 0.11 : 0.09));
            Body(cr, leaf.Shade(rng.Uniform(-0.15, 0.15)), -w * 0.09, w * 0.09, lw);
            cairo_restore(cr);
        }
        if (shape == 3) {
            // Flowers are drawn after the leaves and take their places from the same stream, so
            // the number of leaves drawn influences where they land.
            for (int i = 0; i < 4; ++i) {
                const double fx = rng.Uniform(-0.3, 0.3) * w, fy = -h * rng.Uniform(0.6, 0.85);
                for (int k = 0; k < 5; ++k) {
                    const double a = k * 2 * kPi / 5;
                    draw::EllipsePath(cr, fx + std::cos(a) * w * 0.05, fy + std::sin(a) * w * 0.05, w * 0.05,
                                      w * 0.05);
                }
                // A bright accent gives red petals, a darker one cream petals. The amber middle
                // follows, so it stays visible.
                draw::FillPath(cr, p.accent.Luminance() > 0.5 ? Color::Hex(0xd9534f) : kPaper);
                cairo_arc(cr, fx, fy, w * 0.03, 0, 2 * kPi);
                draw::FillPath(cr, kAmber);
            }
        }
    } else if (shape == 1) {  // a palm: long arching fronds with leaflets
        for (int i = 0; i < 6; ++i) {
            // Fronds alternate left and right in three pairs. The ends lie 0.27w, 0.35w and 0.43w
            // out and at 0.85h, 0.70h and 0.55h up, so the outer fronds hang lower.
            const double side = i % 2 ? 1 : -1, reach = 0.05 + 0.08 * (i / 2);
            const double ex = side * w * (0.22 + reach), ey = -h * (0.55 + 0.15 * (2 - i / 2));
            cairo_move_to(cr, 0, -h * 0.36);
            cairo_curve_to(cr, side * w * 0.05, -h * 0.9, ex * 0.8, -h * 1.0, ex, ey);
            draw::RoundStroke(cr, leaf.Shade(-0.3), lw * 1.4);
            for (int k = 1; k < 6; ++k) {
                const double t = k / 6.0;
                // The leaflets do not lie on the drawn curve itself. A straight line from stem to
                // tip plus a sine arch of 0.3h comes near it, and they hang 0.04h below.
                const double x = side * w * 0.05 * (1 - t) + ex * t * 0.95,
                             y = -h * 0.36 + (ey + h * 0.36) * t - h * 0.3 * std::sin(t * kPi);
                draw::EllipsePath(cr, x, y + h * 0.04, w * 0.05, h * 0.05);
                Body(cr, leaf.Shade(rng.Uniform(-0.1, 0.15)), y, y + h * 0.09, lw * 0.6);
            }
        }
    } else {  // a clipped shrub, a ball on a stem
        RectBody(cr, -w * 0.03, -h * 0.62, w * 0.06, h * 0.32, 2, Color::Hex(0x6b4626), lw);
        EllipseBody(cr, 0, -h * 0.7, w * 0.42, h * 0.28, leaf, lw);
        for (int i = 0; i < 7; ++i) {
            const double a = rng.Uniform(0, 2 * kPi), r = rng.Uniform(0.1, 0.3);
            // Light spots of foliage, scattered by angle and distance. At 0.3 of the box at most
            // they stay on the ball, whose half width is 0.42w.
            cairo_arc(cr, std::cos(a) * w * r, -h * 0.7 + std::sin(a) * h * r * 0.7, w * 0.05, 0, 2 * kPi);
            draw::FillPath(cr, leaf.Shade(0.25).WithAlpha(0.7));
        }
    }
    // The planter or pot is the last thing drawn, over the roots of whatever grows in it.
    if (shape == 2) {  // a square wooden planter
        RectBody(cr, -w * 0.3, potTop, w * 0.6, -potTop, 2, p.accent, lw);
        cairo_rectangle(cr, -w * 0.3, potTop + h * 0.05, w * 0.6, h * 0.03);
        draw::FillPath(cr, p.accent.Shade(-0.35));
    } else {
        cairo_move_to(cr, -w * 0.3, potTop);
        cairo_line_to(cr, w * 0.3, potTop);
        cairo_line_to(cr, w * (shape == 1 ? 0.26 : 0.22), 0);
        cairo_line_to(cr, -w * (shape == 1 ? 0.26 : 0.22), 0);
        cairo_close_path(cr);
        Body(cr, p.accent, potTop, 0, lw);
        if (shape == 1) RectBody(cr, -w * 0.33, potTop, w * 0.66, h * 0.05, 2, p.accent.Shade(-0.15), lw);
    }
}

void Suitcase(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    // The handle is an upper half circle and is drawn before the case. The body's top is at 0.84h,
    // which is what TopHeight returns for things laid on it.
    cairo_arc(cr, 0, -h * 0.84, w * 0.14, kPi, 2 * kPi);
    draw::RoundStroke(cr, p.main.Shade(-0.5), lw * 2);
    RectBody(cr, -w / 2, -h * 0.84, w, h * 0.84, shape == 1 ? 3 : shape == 3 ? 16 : 8, p.main, lw);
    if (shape == 0) {  // two straps round it and a round label
        for (double f : {-0.28, 0.28}) {
            // The straps cover the full height of the body and touch its outline; the label is
            // drawn afterwards on the plain middle.
            cairo_rectangle(cr, w * f - w * 0.04, -h * 0.84, w * 0.08, h * 0.84);
            draw::FillPath(cr, p.main.Shade(-0.35));
        }
        cairo_arc(cr, w * 0.02, -h * 0.5, std::min(w, h) * 0.12, 0, 2 * kPi);
        draw::FillPath(cr, p.accent);
    } else if (shape == 1) {  // a trunk: wooden ribs, brass corners and a lock
        for (double f : {-0.3, 0.0, 0.3}) {
            cairo_rectangle(cr, w * f - w * 0.03, -h * 0.84, w * 0.06, h * 0.84);
            draw::FillPath(cr, Color::Hex(0x6b4626));
        }
        // The brass pieces are 0.08w by 0.1h, so the starts -0.5 and 0.42, and -0.84 and -0.1, put
        // them flush with all four corners.
        for (double fx : {-0.5, 0.42})
            for (double fy : {-0.84, -0.1}) {
                cairo_rectangle(cr, w * fx, h * fy, w * 0.08, h * 0.1);
                draw::FillPath(cr, kBrass);
            }
        RectBody(cr, -w * 0.07, -h * 0.62, w * 0.14, h * 0.16, 2, kBrass, lw * 0.7);
    } else if (shape == 2) {  // a case covered in travel stickers
        draw::Rng rng(p.seed ^ 0x57);
        for (int i = 0; i < 4; ++i) {
            // Stickers take their places from a separate stream. At x = 0.3w with a width of 0.16w
            // a sticker ends at 0.46w, still on the case.
            const double x = rng.Uniform(-0.36, 0.3) * w, y = -h * rng.Uniform(0.2, 0.7);
            draw::RoundedRectPath(cr, x, y - h * 0.07, w * 0.16, h * 0.14, 2);
            draw::FillPath(cr, (i % 2 ? p.accent : kPaper).Shade(rng.Uniform(-0.1, 0.1)));
        }
        cairo_rectangle(cr, -w / 2, -h * 0.46, w, h * 0.05);
        draw::FillPath(cr, p.main.Shade(-0.4));
    } else {  // a soft holdall with a zip and a tag on a string
        cairo_move_to(cr, -w * 0.4, -h * 0.74);
        cairo_line_to(cr, w * 0.4, -h * 0.74);
        draw::RoundStroke(cr, p.main.Shade(-0.45), lw * 1.6);
        // The string is tied at the top edge and ends inside the tag, which is painted over it.
        cairo_move_to(cr, w * 0.1, -h * 0.84);
        cairo_line_to(cr, w * 0.22, -h * 0.5);
        draw::RoundStroke(cr, kInk.Shade(0.3), lw * 0.8);
        RectBody(cr, w * 0.14, -h * 0.52, w * 0.18, h * 0.2, 2, p.accent, lw * 0.7);
    }
}

void Bench(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    const Color iron = kInk.Shade(0.25);
    if (shape == 2) {  // cast-iron ends with scrolls
        for (double side : {-1.0, 1.0}) {
            // One end is described and mirrored by side. The scroll continues above the seat, so
            // it also carries the slatted back.
            cairo_move_to(cr, side * w * 0.42, 0);
            cairo_curve_to(cr, side * w * 0.36, -h * 0.3, side * w * 0.48, -h * 0.45, side * w * 0.42,
                           -h * 0.6);
            cairo_curve_to(cr, side * w * 0.38, -h * 0.8, side * w * 0.48, -h * 0.95, side * w * 0.44, -h);
            draw::RoundStroke(cr, iron, w * 0.03);
            cairo_arc(cr, side * w * 0.44, -h * 0.12, w * 0.025, 0, 2 * kPi);
            draw::StrokePath(cr, iron, lw * 1.4);
        }
    } else {
        for (double f : {-0.38, 0.38})
            RectBody(cr, w * f - w * 0.03, -h * 0.55, w * 0.06, h * 0.55, 2, iron, lw);
    }
    // The seat's upper edge is at 0.6h, the value in TopHeight. Changing it here would leave
    // things hovering over the bench or sunk into it.
    RectBody(cr, -w / 2, -h * 0.6, w, h * 0.1, 3, p.main, lw);
    if (shape == 0 || shape == 2) {  // slatted back
        // Two slats, from 1.0h to 0.89h and from 0.83h to 0.72h, which leaves a gap above the
        // seat.
        for (int i = 0; i < 2; ++i) RectBody(cr, -w / 2, -h + i * h * 0.17, w, h * 0.11, 3, p.main, lw);
        if (shape == 0) {
            RectBody(cr, -w * 0.44, -h, w * 0.05, h * 0.45, 2, iron, lw);
            RectBody(cr, w * 0.39, -h, w * 0.05, h * 0.45, 2, iron, lw);
        }
    } else if (shape == 1) {  // a backless form with a shelf for boots below
        RectBody(cr, -w * 0.4, -h * 0.2, w * 0.8, h * 0.06, 2, p.main.Shade(-0.25), lw);
    } else {  // a settle: a high panelled back and a cushion
        // The panel goes down to 0.58h and so overlaps the seat's top edge by 0.02h, which hides
        // the joint.
        RectBody(cr, -w / 2, -h, w, h * 0.42, 4, p.main.Shade(-0.1), lw);
        for (int i = 0; i < 3; ++i) {
            draw::RoundedRectPath(cr, -w * 0.44 + i * w * 0.3, -h * 0.94, w * 0.26, h * 0.3, 3);
            draw::StrokePath(cr, p.main.Shade(-0.4), lw);
        }
        RectBody(cr, -w * 0.3, -h * 0.68, w * 0.6, h * 0.09, 5, p.accent, lw);
    }
}

// Bold hands (tapered, with a hub) so that another time shows at a glance.
void ClockHands(cairo_t* cr, double cx, double cy, double r, double ah, double am, const Color& minute) {
    const auto hand = [&](double a, double len, double width, const Color& c) {
        // (ux, uy) points along the hand and (nx, ny) across it. The hand is a triangle: its wide
        // end lies 0.12r behind the centre and its point at len. Angles are in radians from the
        // right, and grow clockwise because y points down.
        const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
        cairo_move_to(cr, cx - ux * r * 0.12 + nx * width, cy - uy * r * 0.12 + ny * width);
        cairo_line_to(cr, cx + ux * len, cy + uy * len);
        cairo_line_to(cr, cx - ux * r * 0.12 - nx * width, cy - uy * r * 0.12 - ny * width);
        cairo_close_path(cr);
        draw::FillPath(cr, c);
    };
    // The hour hand is shorter and wider, 0.46r by 0.13r against 0.7r by 0.09r, so the two cannot
    // be taken for each other. The hub goes on last and hides where they cross.
    hand(ah, r * 0.46, r * 0.13, kInk);
    hand(am, r * 0.7, r * 0.09, minute);
    cairo_arc(cr, cx, cy, r * 0.1, 0, 2 * kPi);
    draw::FillPath(cr, kBrass.Shade(-0.2));
}

void WallClock(cairo_t* cr, const Prop& p, double lw) {
    // The clock is a circle on the shorter side, centred in its box, so a box that is not square
    // keeps space at two sides.
    const double r = std::min(p.w, p.h) / 2;
    const double cy = -p.h / 2;
    draw::SoftShadowEllipse(cr, 4, cy + 6, r * 1.1, r * 1.1, Color{0, 0, 0, 0.35});
    EllipseBody(cr, 0, cy, r, r, p.main, lw);
    // Another time on the clock comes with its face lit, so the change reads at a glance.
    EllipseBody(cr, 0, cy, r * 0.8, r * 0.8, (p.look & 1u) ? kAmber.Shade(-0.15) : kPaper, lw);
    // The marks end at 0.74r, inside the face of 0.8r, and begin close to the tip of the minute
    // hand.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, std::cos(a) * r * 0.66, cy + std::sin(a) * r * 0.66);
        cairo_line_to(cr, std::cos(a) * r * 0.74, cy + std::sin(a) * r * 0.74);
    }
    draw::RoundStroke(cr, kInk, lw);
    draw::Rng rng(p.seed);
    // The hands start between 1.2 and 2.6 radians apart, so they do not lie on one another.
    double ah = rng.Uniform(0, 2 * kPi), am = ah + rng.Uniform(1.2, 2.6);
    if (p.look & 1u) {  // another time: both hands swing well away
        // The gap between the hands changes by 4.3 radians, from 1.2 to 2.6 to between -3.1 and
        // -1.7. They are thus still well apart after the change.
        ah += 2.3;
        am -= 2.0;
    }
    ClockHands(cr, 0, cy, r, ah, am, p.accent.Shade(-0.4));
}

// Where on a shelf the run of books that a part bit takes away starts (fraction of the width).
constexpr double kBookRun = 0.34;
double BookRunStart(const Prop& p, int shelf) {
    // A stream per shelf, tied to the seed alone. That lets Parts find the same run without
    // painting a single book, and keeps one shelf's run independent of the others.
    draw::Rng rng(p.seed ^ (0xb00c5ull + static_cast<std::uint64_t>(shelf)));
    // The latest start is 0.43 - 0.34 = 0.09, so the run ends at 0.43 at the most and stays
    // between the sides of the case.
    return rng.Uniform(-0.43, 0.43 - kBookRun);
}

void Bookshelf(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    RectBody(cr, -w / 2, -h, w, h, 4, p.main, lw);
    const int shelves = 4;
    // Shelves are 0.235h apart, starting 0.03h below the top. Parts uses 0.94 / 4 and -0.97 for
    // the same rows.
    const double inner = w - w * 0.1, rowH = (h - h * 0.06) / shelves;
    for (int s = 0; s < shelves; ++s) {
        const double top = -h + h * 0.03 + s * rowH;
        cairo_rectangle(cr, -inner / 2, top, inner, rowH - h * 0.025);
        draw::FillPath(cr, p.main.Shade(-0.55));
        // Part bit s takes off shelf s the books that start inside the run.
        const double runX0 = BookRunStart(p, s) * w, runX1 = runX0 + kBookRun * w;
        // Shelf s answers to bit s, counted from the top: look 4 takes books off the third shelf.
        const bool gap = (p.look >> s) & 1u;
        double x = -inner / 2 + 2;
        while (x < inner / 2 - 10) {
            // On a case 160 wide books are 9 to 18 pixels; other widths scale this. The last book
            // is cut to what is left. The loop stops with 10 pixels to go, so at least 8 remain
            // and the width cannot turn negative.
            const double bw = std::min(rng.Uniform(9, 18) * w / 160, inner / 2 - 2 - x);
            const double bh = rowH * rng.Uniform(0.6, 0.9);
            const Color c =
                p.accent.Mix(Color::Hex(rng.Chance(0.5) ? 0x8a3b3b : 0x3b5a8a), rng.Uniform(0.2, 0.7));
            const double shade = rng.Uniform(-0.2, 0.15);
            // The book's numbers were drawn before this test and x moves on below in either case.
            // The books outside the run therefore keep their places, sizes and colours when the
            // run is taken away.
            if (!(gap && x >= runX0 && x < runX1)) {
                draw::RoundedRectPath(cr, x, top + rowH - h * 0.025 - bh, bw - 1.5, bh, 1.5);
                draw::FillPath(cr, c.Shade(shade));
            }
            x += bw;
        }
    }
}

void BookStack(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    // Must stay the first draw from this stream: Pieces makes a fresh stream from the same seed
    // and repeats it to learn how many books there are.
    const int n = rng.Int(3, 5);
    const int shape = ShapeOf(p, 4);
    if (shape == 1) {  // books standing in a row between two bookends
        for (int i = 0; i < n; ++i) {
            // The books share 0.7w, so with four books each gets 0.175w. Their heights vary
            // between 0.7h and the full height.
            const double bw = w * 0.7 / n, x = -w * 0.35 + i * bw, bh = h * rng.Uniform(0.7, 1.0);
            const Color c = (i % 2 ? p.main : p.accent).Shade(rng.Uniform(-0.2, 0.2));
            RectBody(cr, x, -bh, bw - 1, bh, 2, c, lw);
            cairo_rectangle(cr, x + bw * 0.15, -bh * 0.8, bw * 0.6, bh * 0.1);
            draw::FillPath(cr, kPaper.WithAlpha(0.7));
        }
        for (double side : {-1.0, 1.0})
            RectBody(cr, side < 0 ? -w / 2 : w * 0.36, -h * 0.6, w * 0.14, h * 0.6, 2, kBrass.Shade(-0.3),
                     lw);
        return;
    }
    // y climbs from the floor to negative values as books are laid down, and each book is drawn
    // from y - bh to y.
    double y = 0;
    for (int i = 0; i < n; ++i) {
        const double bh = h / n * (shape == 2 && i == n - 1 ? 0.6 : 1.0), bw = w * rng.Uniform(0.7, 1.0);
        // The shift uses up at most half of the width the book leaves free on either side, so no
        // book sticks out of the box.
        const double off = rng.Uniform(-0.5, 0.5) * (w - bw);
        const Color c = (i % 2 ? p.main : p.accent).Shade(rng.Uniform(-0.2, 0.2));
        if (shape == 2 && i == n - 1) {  // an open book lying on top
            // The two pages rise from a common spine at off and are mirrored by side. This book is
            // just 0.6 of a normal one in height.
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, off, y);
                cairo_curve_to(cr, off + side * bw * 0.2, y - bh, off + side * bw * 0.4, y - bh * 0.6,
                               off + side * bw * 0.5, y - bh * 0.4);
                cairo_line_to(cr, off + side * bw * 0.5, y);
                cairo_close_path(cr);
                Body(cr, kPaper.Shade(-0.05), y - bh, y, lw);
            }
            break;
        }
        RectBody(cr, -bw / 2 + off, y - bh, bw, bh - 1, 3, c, lw);
        if (shape == 3) {  // leather-bound with gilt bands on the spine
            for (double f : {0.2, 0.8}) {
                // The two gilt bands are gathered in one path and filled together after the loop.
                cairo_rectangle(cr, -bw / 2 + off + bw * f - bw * 0.02, y - bh, bw * 0.04, bh - 1);
            }
            draw::FillPath(cr, kBrass);
        } else {
            cairo_rectangle(cr, -bw / 2 + off + bw * 0.08, y - bh * 0.62, bw * 0.84, bh * 0.16);
            draw::FillPath(cr, kPaper.WithAlpha(0.8));
        }
        y -= bh;
    }
}

void Bottle(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    if (shape <= 1) {  // a round-shouldered bottle, or a slim wine bottle with a long neck and a foil cap
        // Both bottles follow one outline and differ in these five numbers. neck and body are half
        // widths as shares of w, the others heights as shares of h.
        const double neck = shape == 0 ? 0.16 : 0.12, body = shape == 0 ? 0.5 : 0.4;
        const double shoulder = shape == 0 ? 0.68 : 0.62, curve = shape == 0 ? 0.6 : 0.56,
                     waist = shape == 0 ? 0.4 : 0.46;
        cairo_move_to(cr, -w * neck, -h);
        cairo_line_to(cr, w * neck, -h);
        cairo_line_to(cr, w * neck, -h * shoulder);
        // The shoulder swings from the neck out to the body; the left side below runs the same
        // points in reverse order, so the bottle is symmetric.
        cairo_curve_to(cr, w * body, -h * curve, w * body, -h * 0.5, w * body, -h * waist);
        cairo_line_to(cr, w * body, shape == 0 ? -4 : -3);
        cairo_line_to(cr, -w * body, shape == 0 ? -4 : -3);
        cairo_line_to(cr, -w * body, -h * waist);
        cairo_curve_to(cr, -w * body, -h * 0.5, -w * body, -h * curve, -w * neck, -h * shoulder);
        cairo_close_path(cr);
        Body(cr, p.main, -h, 0, lw);
        if (shape == 1) RectBody(cr, -w * 0.14, -h, w * 0.28, h * 0.14, 2, p.accent, lw * 0.7);
    } else if (shape == 2) {  // a round flask
        RectBody(cr, -w * 0.12, -h, w * 0.24, h * 0.4, 2, p.main, lw);
        EllipseBody(cr, 0, -h * 0.34, w * 0.5, h * 0.33, p.main, lw);
    } else {  // a square case bottle with a short neck
        RectBody(cr, -w * 0.14, -h, w * 0.28, h * 0.2, 2, p.main.Shade(-0.15), lw);
        RectBody(cr, -w * 0.46, -h * 0.82, w * 0.92, h * 0.82, 3, p.main, lw);
    }
    // The label sits from -0.34h to -0.16h on all four shapes, below the shoulders.
    RectBody(cr, -w * 0.42, -h * 0.34, w * 0.84, h * 0.18, 2, shape == 3 ? p.accent.Mix(kPaper, 0.5) : kPaper,
             lw * 0.7);
    // A pale stroke on the left serves as the reflection in the glass and is painted over the
    // label too.
    cairo_move_to(cr, -w * 0.3, -h * 0.55);
    cairo_line_to(cr, -w * 0.3, -h * 0.1);
    draw::RoundStroke(cr, Color{1, 1, 1, 0.3}, w * 0.08);
}

void Vase(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    // Where the painted band starts. The urn raises it to -0.6h below, because at -0.5h its body
    // is already narrowing to the foot.
    double bandY = -h * 0.5;
    const auto outline = [&] {
        // Leaves a closed path without painting. It is run twice, for the body and as a clip for
        // the band, so the band follows the curve of the chosen vase.
        if (shape == 0) {  // a bellied vase
            cairo_move_to(cr, -w * 0.26, -h);
            cairo_line_to(cr, w * 0.26, -h);
            cairo_curve_to(cr, w * 0.2, -h * 0.8, w * 0.6, -h * 0.6, w * 0.46, -h * 0.3);
            cairo_curve_to(cr, w * 0.38, -h * 0.1, w * 0.3, 0, w * 0.2, 0);
            cairo_line_to(cr, -w * 0.2, 0);
            cairo_curve_to(cr, -w * 0.3, 0, -w * 0.38, -h * 0.1, -w * 0.46, -h * 0.3);
            cairo_curve_to(cr, -w * 0.6, -h * 0.6, -w * 0.2, -h * 0.8, -w * 0.26, -h);
        } else if (shape == 1) {  // a tall cylinder flaring at the lip
            cairo_move_to(cr, -w * 0.4, -h);
            cairo_line_to(cr, w * 0.4, -h);
            cairo_line_to(cr, w * 0.3, -h * 0.85);
            cairo_line_to(cr, w * 0.34, 0);
            cairo_line_to(cr, -w * 0.34, 0);
            cairo_line_to(cr, -w * 0.3, -h * 0.85);
        } else if (shape == 2) {  // a round jug with a spout
            cairo_move_to(cr, -w * 0.12, -h * 0.82);
            cairo_curve_to(cr, -w * 0.5, -h * 0.7, -w * 0.5, -h * 0.3, -w * 0.4, -h * 0.1);
            cairo_curve_to(cr, -w * 0.32, 0, w * 0.32, 0, w * 0.4, -h * 0.1);
            cairo_curve_to(cr, w * 0.5, -h * 0.3, w * 0.5, -h * 0.7, w * 0.12, -h * 0.82);
            cairo_line_to(cr, w * 0.2, -h);
            cairo_line_to(cr, -w * 0.2, -h * 0.95);
        } else {  // an urn on a foot
            cairo_move_to(cr, -w * 0.24, -h * 0.92);
            cairo_curve_to(cr, -w * 0.5, -h * 0.6, -w * 0.4, -h * 0.3, -w * 0.12, -h * 0.18);
            cairo_line_to(cr, w * 0.12, -h * 0.18);
            cairo_curve_to(cr, w * 0.4, -h * 0.3, w * 0.5, -h * 0.6, w * 0.24, -h * 0.92);
        }
        cairo_close_path(cr);
    };
    // Handles go first, so the body covers the ends where they join.
    if (shape == 2) {  // the jug's handle
        cairo_move_to(cr, -w * 0.14, -h * 0.86);
        cairo_curve_to(cr, -w * 0.55, -h * 0.86, -w * 0.55, -h * 0.4, -w * 0.36, -h * 0.36);
        draw::RoundStroke(cr, p.main.Shade(-0.3), lw * 2.2);
    }
    if (shape == 3) {
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, side * w * 0.22, -h * 0.86);
            cairo_curve_to(cr, side * w * 0.5, -h * 0.9, side * w * 0.5, -h * 0.6, side * w * 0.3, -h * 0.56);
        }
        draw::RoundStroke(cr, p.main.Shade(-0.3), lw * 2);
        // The stem and the foot are also behind the urn's bowl, whose lower edge is at -0.18h.
        RectBody(cr, -w * 0.08, -h * 0.2, w * 0.16, h * 0.12, 1, p.main.Shade(-0.2), lw);
        RectBody(cr, -w * 0.28, -h * 0.08, w * 0.56, h * 0.08, 2, p.main.Shade(-0.1), lw);
        bandY = -h * 0.6;
    }
    outline();
    Body(cr, p.main, -h, 0, lw);
    if (shape == 3) RectBody(cr, -w * 0.3, -h, w * 0.6, h * 0.08, 2, p.main.Shade(0.1), lw);
    cairo_save(cr);
    outline();
    // The band is a plain rectangle as wide as the box; the clip trims it to the vase's sides.
    cairo_clip(cr);
    cairo_rectangle(cr, -w * 0.5, bandY, w, h * 0.08);
    draw::FillPath(cr, p.accent);
    cairo_restore(cr);
}

void Bunting(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    // With its control points at thirds of the width the cord moves evenly in x, and it sags by
    // 2.7 t (1 - t) of the height. The formula for y in the loop relies on both.
    cairo_move_to(cr, -w / 2, -h);
    cairo_curve_to(cr, -w / 6, -h * 0.1, w / 6, -h * 0.1, w / 2, -h);
    draw::RoundStroke(cr, kInk.Shade(0.3), lw);
    // Flags, pennants with a swallow tail, or a string of lamps.
    const int shape = ShapeOf(p, 3);
    // One flag per 46 pixels or so, and the loop leaves out both ends. At 230 wide n is 5 and four
    // flags hang. Pieces repeats the formula, minus one, so the two have to agree.
    const int n = std::max(4, static_cast<int>(w / 46));
    for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double x = -w / 2 + w * t;
        // Equals 2.72 t (1 - t) of the height, next to the 2.7 of the drawn cord, so the flags
        // hang from it. In the middle that is 0.68h below the ends.
        const double y = -h + (1 - std::pow(2 * t - 1, 2)) * h * 0.68;
        const Color c = i % 2 ? p.main : p.accent;
        if (shape == 2) {
            // These sizes are in pixels and do not grow with the prop; a wider string gets more
            // lamps instead of larger ones.
            draw::Glow(cr, x, y + 14, 22, kAmber.WithAlpha(0.3));
            RectBody(cr, x - 4, y, 8, 6, 1, kInk.Shade(0.3), lw * 0.6);
            EllipseBody(cr, x, y + 15, 9, 11, c.Mix(kAmber, 0.5).Shade(0.2), lw * 0.8);
            continue;
        }
        cairo_move_to(cr, x - 14, y);
        cairo_line_to(cr, x + 14, y);
        if (shape == 1) {
            cairo_line_to(cr, x + 14, y + 32);
            cairo_line_to(cr, x, y + 22);
            // The swallow tail is cut back to 22 in the middle against 32 at the sides. Closing
            // the path returns to the start on the cord.
            cairo_line_to(cr, x - 14, y + 32);
        } else {
            cairo_line_to(cr, x, y + 34);
        }
        cairo_close_path(cr);
        Body(cr, c, y, y + 34, lw * 0.8);
    }
}

// A bunch of three balloons whose strings meet below them.
void Balloon(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    // Left, right and middle; the middle one is last and a little lower, so it overlaps the other
    // two.
    const double xs[3] = {-w * 0.26, w * 0.26, 0};
    const double ys[3] = {-h * 0.74, -h * 0.72, -h * 0.68};
    const Color colours[3] = {p.main, p.accent, p.main.Mix(p.accent, 0.5).Shade(0.2)};
    for (int i = 0; i < 3; ++i) {
        // A string starts at the lower edge of its balloon, 0.24h below the centre, and all three
        // end at one point near the base. They are drawn before the balloons.
        cairo_move_to(cr, xs[i], ys[i] + h * 0.24);
        cairo_curve_to(cr, xs[i] * 0.6, -h * 0.3, w * 0.05, -h * 0.15, w * 0.04, 0);
    }
    draw::RoundStroke(cr, kPaper.Shade(-0.3), lw * 0.8);
    for (int i = 0; i < 3; ++i) {
        EllipseBody(cr, xs[i], ys[i], w * 0.24, h * 0.24, colours[i], lw);
        // The small highlight lies up and to the left on each balloon.
        draw::EllipsePath(cr, xs[i] - w * 0.08, ys[i] - h * 0.1, w * 0.05, h * 0.05);
        draw::FillPath(cr, Color{1, 1, 1, 0.45});
    }
}

void Drum(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    // The kettle drum has legs and a bowl instead of a cylinder, so it returns before the common
    // body.
    if (shape == 3) {  // a kettle drum: a copper bowl on legs
        for (double f : {-0.3, 0.3}) {
            cairo_move_to(cr, w * f, -h * 0.4);
            cairo_line_to(cr, w * f * 1.3, 0);
        }
        draw::RoundStroke(cr, kInk.Shade(0.3), lw * 1.6);
        cairo_move_to(cr, -w / 2, -h * 0.9);
        cairo_curve_to(cr, -w / 2, -h * 0.2, w / 2, -h * 0.2, w / 2, -h * 0.9);
        cairo_close_path(cr);
        Body(cr, p.main, -h * 0.9, -h * 0.3, lw);
        EllipseBody(cr, 0, -h * 0.9, w / 2, h * 0.1, kPaper.Shade(-0.1), lw);
        return;
    }
    RectBody(cr, -w / 2, -h * 0.9, w, h * 0.9, 6, p.main, lw);
    // The skin is an ellipse around the body's upper edge at 0.9h, so its far rim touches the top
    // of the box.
    EllipseBody(cr, 0, -h * 0.9, w / 2, h * 0.1, p.main.Shade(0.35), lw);
    if (shape == 0) {  // a band with studs
        cairo_rectangle(cr, -w / 2, -h * 0.55, w, h * 0.18);
        draw::FillPath(cr, p.accent);
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, -w * 0.3 + i * w * 0.3, -h * 0.46, h * 0.06, 0, 2 * kPi);
            draw::FillPath(cr, kPaper);
        }
    } else if (shape == 1) {  // zig-zag tension cords
        cairo_move_to(cr, -w * 0.46, -h * 0.75);
        // Eight strokes of 0.115w go from -0.46w to 0.46w, and odd ones end at the bottom.
        for (int i = 1; i <= 8; ++i)
            cairo_line_to(cr, -w * 0.46 + i * w * 0.115, i % 2 ? -h * 0.15 : -h * 0.75);
        draw::RoundStroke(cr, p.accent, lw * 1.6);
    } else {  // diagonal stripes and brass hoops
        cairo_save(cr);
        cairo_rectangle(cr, -w / 2, -h * 0.8, w, h * 0.72);
        cairo_clip(cr);
        // Starts left of the drum and goes on past its right side, because the stripes lean by
        // 0.4w. The clip cuts them to the painted area.
        for (int i = -2; i < 6; ++i) {
            cairo_move_to(cr, -w / 2 + i * w * 0.22, 0);
            cairo_line_to(cr, -w / 2 + i * w * 0.22 + w * 0.1, 0);
            cairo_line_to(cr, -w / 2 + i * w * 0.22 + w * 0.5, -h * 0.8);
            cairo_line_to(cr, -w / 2 + i * w * 0.22 + w * 0.4, -h * 0.8);
            cairo_close_path(cr);
        }
        draw::FillPath(cr, p.accent);
        cairo_restore(cr);
        for (double f : {-0.82, -0.12}) {
            cairo_rectangle(cr, -w / 2, h * f, w, h * 0.05);
            draw::FillPath(cr, kBrass);
        }
    }
}

void Ball(cairo_t* cr, const Prop& p, double lw) {
    const double r = std::min(p.w, p.h) / 2;
    cairo_save(cr);
    cairo_arc(cr, 0, -r, r, 0, 2 * kPi);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i) {
        // Half a pixel is added to the width so that neighbouring stripes overlap and no thin line
        // shows between them.
        cairo_rectangle(cr, -r + i * 2 * r / 5, -2 * r, 2 * r / 5 + 0.5, 2 * r);
        draw::FillPath(cr, i % 2 ? p.accent : p.main);
    }
    cairo_arc(cr, 0, -r, r, 0, 2 * kPi);
    // Light from the upper left and dark towards the edge, laid over the stripes while the clip
    // still holds.
    draw::FillRadial(cr, -r * 0.35, -r * 1.4, r * 1.6, Color{1, 1, 1, 0.25}, Color{0, 0, 0, 0.35});
    cairo_restore(cr);
    // Drawn after the restore: inside the clip the outer half of this outline would be cut off.
    cairo_arc(cr, 0, -r, r, 0, 2 * kPi);
    draw::RoundStroke(cr, p.main.Mix(kInk, 0.7), lw);
}

void Umbrella(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    cairo_move_to(cr, 0, -h * 0.7);
    cairo_line_to(cr, 0, -h * 0.1);
    // The negative direction takes the arc from pi to 0 through the lower half, which makes the
    // hook of the handle.
    cairo_arc_negative(cr, w * 0.08, -h * 0.1, w * 0.08, kPi, 0);
    draw::RoundStroke(cr, kInk.Shade(0.3), lw * 1.6);
    // The canopy: a round umbrella, a flat parasol or a pointed one.
    const int shape = ShapeOf(p, 3);
    cairo_move_to(cr, -w / 2, -h * 0.62);
    if (shape == 0) {
        cairo_curve_to(cr, -w * 0.45, -h * 1.02, w * 0.45, -h * 1.02, w / 2, -h * 0.62);
    } else if (shape == 1) {
        cairo_curve_to(cr, -w * 0.3, -h * 0.86, w * 0.3, -h * 0.86, w / 2, -h * 0.62);
        cairo_line_to(cr, w / 2, -h * 0.62);
    } else {
        cairo_line_to(cr, -w * 0.1, -h * 0.9);
        cairo_line_to(cr, 0, -h * 0.96);
        cairo_line_to(cr, w * 0.1, -h * 0.9);
        cairo_line_to(cr, w / 2, -h * 0.62);
    }
    // The flat parasol has six scallops along its edge, the other two have four.
    const int scallops = shape == 1 ? 6 : 4;
    // Goes from right to left, since the canopy's upper edge ended on the right. The last scallop
    // ends at -w/2, the starting point.
    for (int i = scallops - 1; i >= 0; --i) {
        const double x0 = -w / 2 + w * i / double(scallops), step = w / double(scallops);
        cairo_curve_to(cr, x0 + step * 0.66, -h * 0.7, x0 + step * 0.33, -h * 0.7, x0, -h * 0.62);
    }
    cairo_close_path(cr);
    if (p.look & 1u) {  // alternate panels in the accent colour
        // Body uses the path up, so the canopy is copied first, then used as the clip for the
        // panels and destroyed at the end.
        cairo_path_t* canopy = cairo_copy_path(cr);
        Body(cr, p.main, -h, -h * 0.6, lw);
        cairo_save(cr);
        cairo_append_path(cr, canopy);
        cairo_clip(cr);
        // Panels 0 and 2 of four: at the lower edge they run from -0.5w to -0.25w and from 0 to
        // 0.25w. All meet near the top at -0.94h.
        for (int i = 0; i < 4; i += 2) {
            cairo_move_to(cr, 0, -h * 0.94);
            cairo_line_to(cr, -w / 2 + w * i / 4.0, -h * 0.6);
            cairo_line_to(cr, -w / 2 + w * (i + 1) / 4.0, -h * 0.6);
            cairo_close_path(cr);
        }
        draw::FillPath(cr, Contrasting(p.main, p.accent));
        cairo_restore(cr);
        cairo_path_destroy(canopy);
    } else {
        Body(cr, p.main, -h, -h * 0.6, lw);
    }
}

void Lantern(cairo_t* cr, const Prop& p, const Scene& s, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    cairo_move_to(cr, 0, -h);
    cairo_line_to(cr, 0, -h * 0.8);
    draw::RoundStroke(cr, kInk, lw);
    // The glow takes the lantern's own colour, lightened, and lies behind it.
    if (s.isLampsLit) draw::Glow(cr, 0, -h * 0.48, w * 1.4, p.main.Shade(0.3).WithAlpha(0.4));
    // With the lamps off the same paper is darker, so the lantern shows whether the scene is lit
    // even without the glow.
    const Color lit = s.isLampsLit ? p.main.Shade(0.2) : p.main.Shade(-0.3);
    if (shape == 0 || shape == 1) {  // a paper lantern, round or tall
        // The tall lantern keeps the height and is narrowed to 0.36w to each side.
        const double rx = shape == 0 ? w / 2 : w * 0.36;
        EllipseBody(cr, 0, -h * 0.48, rx, h * 0.32, lit, lw);
        for (double f : {-0.25, 0.0, 0.25}) {
            draw::EllipsePath(cr, 0, -h * 0.48, rx * (1 - 2 * std::abs(f)) * 0.9 + 1, h * 0.3);
            draw::RoundStroke(cr, p.main.Shade(-0.35).WithAlpha(0.6), lw * 0.6);
        }
        if (shape == 1) {
            for (double f : {-0.62, -0.34}) {
                cairo_move_to(cr, -rx * 0.9, h * f);
                cairo_line_to(cr, rx * 0.9, h * f);
            }
            draw::RoundStroke(cr, p.main.Shade(-0.35).WithAlpha(0.6), lw * 0.6);
        }
    } else if (shape == 2) {  // a ship's lantern: glass in an iron cage
        RectBody(cr, -w * 0.34, -h * 0.76, w * 0.68, h * 0.56, 4,
                 s.isLampsLit ? kAmber.Shade(0.2) : kPaper.Shade(-0.5), lw);
        // The bars stand at the two sides and the middle of the glass, and run slightly above its
        // upper edge into the roof.
        for (double f : {-0.34, 0.0, 0.34}) {
            cairo_move_to(cr, w * f, -h * 0.78);
            cairo_line_to(cr, w * f, -h * 0.2);
        }
        draw::RoundStroke(cr, Color::Hex(0x3a3f4c), lw * 1.4);
        cairo_move_to(cr, -w * 0.4, -h * 0.76);
        cairo_line_to(cr, 0, -h * 0.84);
        cairo_line_to(cr, w * 0.4, -h * 0.76);
        cairo_close_path(cr);
        Body(cr, p.main.Shade(-0.3), -h * 0.84, -h * 0.76, lw);
    } else {  // a six-sided lantern with coloured panes
        cairo_move_to(cr, -w * 0.3, -h * 0.78);
        cairo_line_to(cr, w * 0.3, -h * 0.78);
        cairo_line_to(cr, w * 0.48, -h * 0.5);
        cairo_line_to(cr, w * 0.3, -h * 0.2);
        cairo_line_to(cr, -w * 0.3, -h * 0.2);
        cairo_line_to(cr, -w * 0.48, -h * 0.5);
        cairo_close_path(cr);
        Body(cr, lit, -h * 0.78, -h * 0.2, lw);
        cairo_move_to(cr, -w * 0.1, -h * 0.78);
        cairo_line_to(cr, -w * 0.1, -h * 0.2);
        cairo_move_to(cr, w * 0.1, -h * 0.78);
        cairo_line_to(cr, w * 0.1, -h * 0.2);
        draw::RoundStroke(cr, kInk.Shade(0.3), lw);
    }
    // The two dark rims and the tassel are shared by all four shapes and cover the ends of the
    // body.
    RectBody(cr, -w * 0.24, -h * 0.82, w * 0.48, h * 0.05, 2, kInk.Shade(0.3), lw);
    RectBody(cr, -w * 0.24, -h * 0.18, w * 0.48, h * 0.05, 2, kInk.Shade(0.3), lw);
    cairo_move_to(cr, 0, -h * 0.13);
    cairo_line_to(cr, 0, -h * 0.02);
    draw::RoundStroke(cr, p.accent, lw * 2);
}

void GearPath(cairo_t* cr, double cx, double cy, double r, int teeth) {
    for (int i = 0; i < teeth * 2; ++i) {
        // The circle is cut into 2 * teeth steps: even ones are teeth at r, odd ones gaps at
        // 0.82r. Corners are drawn in by 0.1 radian on both sides, so a step of pi / teeth must be
        // more than 0.2, which holds up to 15 teeth. With 12 a step is 0.26.
        const double a0 = i * kPi / teeth, a1 = (i + 1) * kPi / teeth;
        const double rr = i % 2 ? r * 0.82 : r;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a0), cy + rr * std::sin(a0));
        cairo_line_to(cr, cx + rr * std::cos(a0 + 0.1), cy + rr * std::sin(a0 + 0.1));
        cairo_line_to(cr, cx + rr * std::cos(a1 - 0.1), cy + rr * std::sin(a1 - 0.1));
    }
    cairo_close_path(cr);
}

void Gear(cairo_t* cr, const Prop& p, double lw) {
    const double r = std::min(p.w, p.h) / 2;
    draw::Rng rng(p.seed);
    // The wheel stands on the floor: its centre is r above the base. Eight to twelve teeth stay
    // within what GearPath can draw.
    GearPath(cr, 0, -r, r, rng.Int(8, 12));
    Body(cr, p.main, -2 * r, 0, lw);
    cairo_arc(cr, 0, -r, r * 0.55, 0, 2 * kPi);
    draw::RoundStroke(cr, p.main.Shade(-0.4), lw * 1.5);
    for (int i = 0; i < 4; ++i) {
        // Four spokes at right angles, turned by 0.4 radian so they do not stand upright and
        // level. They end at the inner ring of 0.55r.
        const double a = i * kPi / 2 + 0.4;
        cairo_move_to(cr, 0, -r);
        cairo_line_to(cr, std::cos(a) * r * 0.55, -r + std::sin(a) * r * 0.55);
    }
    draw::RoundStroke(cr, p.main.Shade(-0.4), lw * 2.5);
    cairo_arc(cr, 0, -r, r * 0.16, 0, 2 * kPi);
    draw::FillPath(cr, p.accent);
}

void Telescope(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    // Three legs meet at -0.5h; the tube is put over the joint afterwards.
    cairo_move_to(cr, 0, -h * 0.5);
    cairo_line_to(cr, -w * 0.3, 0);
    cairo_move_to(cr, 0, -h * 0.5);
    cairo_line_to(cr, w * 0.3, 0);
    cairo_move_to(cr, 0, -h * 0.5);
    cairo_line_to(cr, 0, 0);
    draw::RoundStroke(cr, kInk.Shade(0.35), lw * 2);
    cairo_save(cr);
    cairo_translate(cr, 0, -h * 0.55);
    // Turned about the joint by 0.6 radian, about 34 degrees, with the wide end up to the right.
    // In the turned frame the tube can be drawn level. This lean is what a mirrored telescope
    // shows.
    cairo_rotate(cr, -0.6);
    RectBody(cr, -w * 0.35, -h * 0.07, w * 0.85, h * 0.14, 5, p.main, lw);
    RectBody(cr, w * 0.42, -h * 0.1, w * 0.14, h * 0.2, 4, p.accent, lw);
    RectBody(cr, -w * 0.45, -h * 0.045, w * 0.12, h * 0.09, 3, p.accent, lw);
    cairo_restore(cr);
}

void Globe(cairo_t* cr, const Prop& p, double lw) {
    // The radius must leave room for the ring of 1.15r: with r = 0.36h the stand, 1.05r up to the
    // centre and 1.15r above it add to 0.992h, just inside the box. Across, 1.15 times 0.42w is
    // 0.483w.
    const double w = p.w, h = p.h, r = std::min(w * 0.42, h * 0.36);
    RectBody(cr, -w * 0.3, -h * 0.07, w * 0.6, h * 0.07, 3, kBrass.Shade(-0.2), lw);
    cairo_move_to(cr, 0, -h * 0.07);
    cairo_line_to(cr, 0, -h * 0.2);
    draw::RoundStroke(cr, kBrass.Shade(-0.3), lw * 2.5);
    const double cy = -h * 0.2 - r * 1.05;
    EllipseBody(cr, 0, cy, r, r, p.main, lw);
    cairo_save(cr);
    cairo_arc(cr, 0, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    const double turn = (p.look & 1u) ? 0.75 : 0.0;  // the globe turned to another face
    // With the turn the large land moves from -0.3r to 0.45r and the small one from 0.45r to
    // -0.75r, so they change sides. The clip cuts off what passes the edge.
    draw::EllipsePath(cr, -r * (0.3 - turn), cy - r * 0.2, r * 0.35, r * 0.5);
    draw::EllipsePath(cr, r * (0.45 - turn * 1.6), cy + r * 0.3, r * 0.3, r * 0.25);
    draw::FillPath(cr, p.accent);
    cairo_restore(cr);
    // The arc runs from 117 degrees over the top round to 63 degrees, which leaves it open at the
    // bottom where the stand is.
    cairo_arc(cr, 0, cy, r * 1.15, kPi * 0.65, kPi * 2.35);
    draw::RoundStroke(cr, kBrass, lw * 1.8);
}

void Bust(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    // The plinth takes up the lower 0.6h in the accent colour, so head and shoulders have less
    // than half of the height.
    RectBody(cr, -w * 0.36, -h * 0.55, w * 0.72, h * 0.55, 3, p.accent, lw);
    RectBody(cr, -w * 0.44, -h * 0.6, w * 0.88, h * 0.06, 2, p.accent.Shade(0.15), lw);
    const Color stone = p.main;
    cairo_move_to(cr, -w * 0.36, -h * 0.6);
    cairo_curve_to(cr, -w * 0.34, -h * 0.72, -w * 0.14, -h * 0.74, -w * 0.1, -h * 0.76);
    cairo_line_to(cr, w * 0.1, -h * 0.76);
    cairo_curve_to(cr, w * 0.14, -h * 0.74, w * 0.34, -h * 0.72, w * 0.36, -h * 0.6);
    cairo_close_path(cr);
    Body(cr, stone, -h * 0.76, -h * 0.6, lw);
    // head turned to one side (the nose tells which)
    cairo_move_to(cr, -w * 0.14, -h * 0.76);
    cairo_curve_to(cr, -w * 0.24, -h * 0.9, -w * 0.12, -h * 1.0, 0, -h * 1.0);
    cairo_curve_to(cr, w * 0.14, -h * 1.0, w * 0.2, -h * 0.92, w * 0.2, -h * 0.88);
    // The point at 0.26w is the nose, the one feature that tells left from right.
    cairo_line_to(cr, w * 0.26, -h * 0.84);
    cairo_line_to(cr, w * 0.18, -h * 0.82);
    cairo_curve_to(cr, w * 0.16, -h * 0.78, w * 0.1, -h * 0.76, w * 0.06, -h * 0.76);
    cairo_close_path(cr);
    Body(cr, stone, -h, -h * 0.76, lw);
}

void Cat(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const Color fur = p.main;  // always a coat a real cat has (PropPainter::NaturalColours)
    // The tail comes first, so the body covers its root. It curls out on the right, while the head
    // sits a little left of the middle; MirrorShows counts on this.
    cairo_move_to(cr, w * 0.2, -h * 0.08);
    cairo_curve_to(cr, w * 0.55, -h * 0.05, w * 0.55, -h * 0.5, w * 0.38, -h * 0.6);
    draw::RoundStroke(cr, fur.Mix(kInk, 0.2), w * 0.1);
    // Body, head and ears are separate outlined shapes from bottom to top, and each covers the
    // join with the one before.
    draw::EllipsePath(cr, 0, -h * 0.3, w * 0.3, h * 0.3);
    Body(cr, fur, -h * 0.6, 0, lw);
    draw::EllipsePath(cr, -w * 0.08, -h * 0.72, w * 0.2, h * 0.17);
    Body(cr, fur, -h * 0.89, -h * 0.55, lw);
    for (double f : {-0.22, 0.04}) {
        cairo_move_to(cr, w * f, -h * 0.82);
        cairo_line_to(cr, w * (f + 0.05), -h);
        cairo_line_to(cr, w * (f + 0.12), -h * 0.84);
        cairo_close_path(cr);
        Body(cr, fur, -h, -h * 0.82, lw);
    }
    for (double f : {-0.15, 0.0}) {
        draw::EllipsePath(cr, w * f, -h * 0.74, w * 0.035, h * 0.03);
        draw::FillPath(cr, kAmber);
    }
}

void Sack(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    // Half the width of the neck and its height. The open sack has a wide neck, and the patched
    // one is tied lower.
    const double neck = shape == 2 ? 0.3 : 0.16, shoulder = shape == 3 ? 0.7 : 0.82;
    cairo_move_to(cr, -w * neck, -h * shoulder);
    cairo_curve_to(cr, -w * (shape == 3 ? 0.62 : 0.6), -h * 0.6, -w * 0.56, 0, -w * 0.3, 0);
    cairo_line_to(cr, w * 0.3, 0);
    cairo_curve_to(cr, w * 0.56, 0, w * (shape == 3 ? 0.62 : 0.6), -h * 0.6, w * neck, -h * shoulder);
    cairo_close_path(cr);
    Body(cr, p.main, -h * shoulder, 0, lw);
    if (shape == 2) {  // open at the top: the grain shows
        // The grain is an ellipse over the neck, so the mouth seems tilted towards the viewer.
        EllipseBody(cr, 0, -h * 0.84, w * 0.32, h * 0.1, p.accent.Mix(Color::Hex(0xd8b070), 0.5), lw);
        cairo_move_to(cr, -w * 0.32, -h * 0.84);
        cairo_curve_to(cr, -w * 0.4, -h * 0.96, -w * 0.2, -h, -w * 0.1, -h * 0.9);
        draw::RoundStroke(cr, p.main.Shade(-0.2), lw * 1.5);
    } else {
        // The gathered cloth above the tie starts from the two ends of the neck, and the cord
        // drawn next hides the seam.
        cairo_move_to(cr, -w * neck, -h * shoulder);
        cairo_line_to(cr, -w * 0.24, -h);
        cairo_line_to(cr, w * 0.22, -h * 0.96);
        cairo_line_to(cr, w * neck, -h * shoulder);
        cairo_close_path(cr);
        Body(cr, p.main, -h, -h * shoulder, lw);
        cairo_move_to(cr, -w * 0.18, -h * (shoulder - 0.02));
        cairo_line_to(cr, w * 0.18, -h * (shoulder - 0.02));
        draw::RoundStroke(cr, p.accent, lw * 2.5);
    }
    if (shape == 1) {  // printed with a stripe and a star
        cairo_rectangle(cr, -w * 0.4, -h * 0.5, w * 0.8, h * 0.08);
        draw::FillPath(cr, p.accent.WithAlpha(0.8));
        cairo_arc(cr, 0, -h * 0.3, w * 0.1, 0, 2 * kPi);
        draw::FillPath(cr, p.accent.WithAlpha(0.8));
    } else if (shape == 3) {  // patched
        draw::RoundedRectPath(cr, w * 0.05, -h * 0.45, w * 0.26, h * 0.22, 2);
        draw::FillPath(cr, p.accent.Shade(-0.1));
        // The same path is built again because the fill has used up the first one.
        draw::RoundedRectPath(cr, w * 0.05, -h * 0.45, w * 0.26, h * 0.22, 2);
        draw::StrokePath(cr, kInk.WithAlpha(0.5), lw * 0.6);
    } else {
        draw::RoundedRectPath(cr, -w * 0.2, -h * 0.45, w * 0.4, h * 0.22, 3);
        draw::FillPath(cr, p.accent.WithAlpha(0.7));
    }
}

void Rope(cairo_t* cr, const Prop& p, double lw) {
    // A strand is 0.09h thick with at least 3 pixels, so a small coil still shows its rings.
    const double thick = std::max(3.0, p.h * 0.09) + lw * 0.5;
    const double w = p.w, h = p.h;
    for (int i = 0; i < 4; ++i) {
        // Four rings, one within the other, with half widths of 0.5, 0.4, 0.3 and 0.2 of the box.
        // Alternating light and dark tells them apart.
        draw::EllipsePath(cr, 0, -h * 0.5, w * (0.5 - i * 0.1), h * (0.5 - i * 0.1));
        draw::RoundStroke(cr, p.main.Shade(i % 2 ? -0.2 : 0.1), thick);
    }
    cairo_move_to(cr, w * 0.4, -h * 0.3);
    cairo_curve_to(cr, w * 0.6, -h * 0.2, w * 0.5, -h * 0.02, w * 0.36, 0);
    draw::RoundStroke(cr, p.main, thick);
}

void Sign(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    // Shapes 1 and 2 have boards of their own and return early; 0 and 3 go on to the arrow board
    // below.
    if (shape == 1) {  // a board hanging from a bracket on the post
        RectBody(cr, -w * 0.42, -h, w * 0.1, h, 2, kInk.Shade(0.3), lw);
        RectBody(cr, -w * 0.42, -h * 0.95, w * 0.9, h * 0.05, 2, kInk.Shade(0.3), lw);
        for (double f : {-0.12, 0.36}) {
            cairo_move_to(cr, w * f, -h * 0.9);
            cairo_line_to(cr, w * f, -h * 0.8);
        }
        draw::RoundStroke(cr, kInk.Shade(0.3), lw);
        RectBody(cr, -w * 0.2, -h * 0.8, w * 0.66, h * 0.3, 4, p.main, lw);
        cairo_rectangle(cr, -w * 0.1, -h * 0.68, w * 0.46, h * 0.05);
        draw::FillPath(cr, p.accent);
        return;
    }
    RectBody(cr, -w * 0.05, -h * 0.8, w * 0.1, h * 0.8, 2, kInk.Shade(0.3), lw);
    if (shape == 2) {  // a round sign with an arrow painted on it
        EllipseBody(cr, 0, -h * 0.8, w * 0.34, h * 0.18, p.main, lw);
        // The arrow points right, as do the arrow boards, so a mirrored sign points the other way.
        cairo_move_to(cr, -w * 0.18, -h * 0.8);
        cairo_line_to(cr, w * 0.14, -h * 0.8);
        cairo_move_to(cr, w * 0.04, -h * 0.87);
        cairo_line_to(cr, w * 0.16, -h * 0.8);
        cairo_line_to(cr, w * 0.04, -h * 0.73);
        draw::RoundStroke(cr, p.accent, lw * 2);
        return;
    }
    const double y0 = shape == 3 ? -h * 0.7 : -h * 0.95;
    // the arrow board; a second, smaller one below points the other way
    cairo_move_to(cr, -w * 0.42, y0);
    // y0 is lower for the sign with two boards: its first board covers 0.7h to 0.44h and leaves
    // the space above for the second.
    cairo_line_to(cr, w * 0.3, y0);
    cairo_line_to(cr, w * 0.5, y0 + h * 0.13);
    cairo_line_to(cr, w * 0.3, y0 + h * 0.26);
    cairo_line_to(cr, -w * 0.42, y0 + h * 0.26);
    cairo_close_path(cr);
    Body(cr, p.main, y0, y0 + h * 0.26, lw);
    cairo_rectangle(cr, -w * 0.32, y0 + h * 0.11, w * 0.5, h * 0.04);
    draw::FillPath(cr, p.accent);
    if (shape == 3) {
        // The second board lies from 1.0h to 0.8h with its point on the left, in the accent colour
        // to set it off.
        cairo_move_to(cr, w * 0.3, -h);
        cairo_line_to(cr, -w * 0.2, -h);
        cairo_line_to(cr, -w * 0.34, -h * 0.9);
        cairo_line_to(cr, -w * 0.2, -h * 0.8);
        cairo_line_to(cr, w * 0.3, -h * 0.8);
        cairo_close_path(cr);
        Body(cr, p.accent, -h, -h * 0.8, lw);
    }
}

void Candle(cairo_t* cr, const Prop& p, const Scene& s, double lw) {
    const double w = p.w, h = p.h;
    RectBody(cr, -w * 0.4, -h * 0.08, w * 0.8, h * 0.08, 3, kBrass.Shade(-0.2), lw);
    // Foot, stem and crossbar are stacked from the floor up; the candles start at -0.5h, the
    // crossbar's top.
    RectBody(cr, -w * 0.08, -h * 0.45, w * 0.16, h * 0.4, 2, kBrass.Shade(-0.1), lw);
    RectBody(cr, -w * 0.3, -h * 0.5, w * 0.6, h * 0.06, 2, kBrass, lw);
    for (double f : {-0.22, 0.0, 0.22}) {
        RectBody(cr, w * f - w * 0.06, -h * 0.82, w * 0.12, h * 0.32, 2, kPaper.Shade(-0.05), lw * 0.8);
        // Flames and glow appear just when the scene's lamps are lit; the candles themselves are
        // there in both cases.
        if (s.isLampsLit) {
            draw::Glow(cr, w * f, -h * 0.9, w * 0.5, kAmber.WithAlpha(0.5));
            draw::EllipsePath(cr, w * f, -h * 0.89, w * 0.05, h * 0.06);
            draw::FillPath(cr, kAmber.Shade(0.4));
        }
    }
}

void Chest(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const int shape = ShapeOf(p, 4);
    RectBody(cr, -w / 2, -h * 0.62, w, h * 0.62, 4, p.main, lw);
    if (shape == 0 || shape == 3) {  // a domed lid
        cairo_move_to(cr, -w / 2, -h * 0.62);
        // The curve's control points are at 1.05h, but the lid itself rises to 0.25 times 0.62h
        // plus 0.75 times 1.05h, about 0.94h.
        cairo_curve_to(cr, -w / 2, -h * 1.05, w / 2, -h * 1.05, w / 2, -h * 0.62);
        cairo_close_path(cr);
        Body(cr, p.main.Shade(0.08), -h, -h * 0.62, lw);
    } else {  // a flat lid
        RectBody(cr, -w * 0.52, -h * 0.8, w * 1.04, h * 0.18, 3, p.main.Shade(0.08), lw);
    }
    // Where the bands begin, for the domed and the flat lid. They run from there to the floor, so
    // lid and body look strapped together.
    const double top = shape == 0 || shape == 3 ? -h * 0.95 : -h * 0.8;
    if (shape == 3) {  // studded bands
        for (double f : {-0.32, 0.0, 0.32}) {
            cairo_rectangle(cr, w * f - w * 0.04, top, w * 0.08, -top);
            draw::FillPath(cr, Color::Hex(0x6a6f7c));
            for (int k = 0; k < 4; ++k) {
                // Four studs are spread evenly along the band, at the middle of each quarter.
                cairo_arc(cr, w * f, top + (-top) * (k + 0.5) / 4, std::max(1.2, w * 0.012), 0, 2 * kPi);
                draw::FillPath(cr, kBrass);
            }
        }
    } else {
        for (double f : {-0.32, 0.32}) {
            cairo_rectangle(cr, w * f - w * 0.05, top, w * 0.1, -top);
            draw::FillPath(cr, p.accent.Shade(-0.1));
        }
    }
    if (shape == 2) {  // a painted panel and rope handles
        draw::RoundedRectPath(cr, -w * 0.22, -h * 0.5, w * 0.44, h * 0.36, 4);
        draw::FillPath(cr, p.accent.Mix(kPaper, 0.4));
        for (double side : {-1.0, 1.0}) {
            // Half circles that open towards the chest: the left one goes from 90 to 270 degrees,
            // the right one from -90 to 90.
            cairo_arc(cr, side * w * 0.5, -h * 0.4, h * 0.08, side < 0 ? kPi * 0.5 : -kPi * 0.5,
                      side < 0 ? kPi * 1.5 : kPi * 0.5);
            draw::RoundStroke(cr, Color::Hex(0x9a7a50), lw * 1.4);
        }
    }
    draw::RoundedRectPath(cr, -w * 0.07, -h * 0.7, w * 0.14, h * 0.18, 3);
    draw::FillPath(cr, kBrass);
}

void FruitBasket(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    const int shape = ShapeOf(p, 4);
    // The handle is drawn before the fruit and the basket, so it seems to come from behind them.
    if (shape == 1) {  // the handle of a round basket
        cairo_move_to(cr, -w * 0.36, -h * 0.5);
        cairo_curve_to(cr, -w * 0.3, -h * 1.05, w * 0.3, -h * 1.05, w * 0.36, -h * 0.5);
        draw::RoundStroke(cr, Color::Hex(0x6b4626), lw * 2.2);
    }
    // Fruit comes before the container, which then covers the lower ones, so a heap needs no
    // sorting. The draws are made alike for all four shapes.
    for (int i = 0; i < 7; ++i) {
        const double fx = rng.Uniform(-0.36, 0.36) * w, fy = -h * rng.Uniform(0.5, 0.8);
        const double r = w * rng.Uniform(0.1, 0.15);
        // In the round basket the fruit lies 0.1h deeper, because that basket's rim is lower. Two
        // of three fruits have the main colour.
        EllipseBody(cr, fx, shape == 1 ? fy + h * 0.1 : fy, r, r,
                    (i % 3 ? p.main : p.accent).Shade(rng.Uniform(-0.15, 0.15)), lw * 0.8);
    }
    if (shape == 0) {  // a wicker basket
        cairo_move_to(cr, -w / 2, -h * 0.55);
        cairo_line_to(cr, w / 2, -h * 0.55);
        cairo_line_to(cr, w * 0.38, 0);
        cairo_line_to(cr, -w * 0.38, 0);
        cairo_close_path(cr);
        Body(cr, Color::Hex(0x9a6b3c), -h * 0.55, 0, lw);
        for (int i = 1; i < 4; ++i) {
            // The weave lines get shorter by 0.02w at each end per row, as the basket narrows
            // towards the floor.
            cairo_move_to(cr, -w * 0.46 + i * 0.02 * w, -h * 0.55 + i * h * 0.13);
            cairo_line_to(cr, w * 0.46 - i * 0.02 * w, -h * 0.55 + i * h * 0.13);
        }
        draw::RoundStroke(cr, Color::Hex(0x6b4626), lw);
    } else if (shape == 1) {  // a round basket
        cairo_move_to(cr, -w * 0.48, -h * 0.45);
        cairo_curve_to(cr, -w * 0.48, h * 0.05, w * 0.48, h * 0.05, w * 0.48, -h * 0.45);
        cairo_close_path(cr);
        Body(cr, Color::Hex(0xb08050), -h * 0.45, 0, lw);
        for (int i = 0; i < 7; ++i) {
            // The rods start 0.12w apart at the rim and end 0.1w apart at the foot, so they lean
            // towards the middle.
            cairo_move_to(cr, -w * 0.36 + i * w * 0.12, -h * 0.42);
            cairo_line_to(cr, -w * 0.3 + i * w * 0.1, -h * 0.05);
        }
        draw::RoundStroke(cr, Color::Hex(0x7a5030), lw * 0.8);
    } else if (shape == 2) {  // a slatted fruit crate
        RectBody(cr, -w / 2, -h * 0.5, w, h * 0.5, 2, Color::Hex(0xc8a070), lw);
        for (int i = 0; i < 2; ++i) {
            cairo_rectangle(cr, -w / 2 + lw, -h * (0.36 - i * 0.2), w - 2 * lw, h * 0.05);
        }
        draw::FillPath(cr, Color::Hex(0x6b4626).WithAlpha(0.8));
    } else {  // a glazed bowl on a foot
        cairo_move_to(cr, -w / 2, -h * 0.55);
        cairo_curve_to(cr, -w * 0.45, -h * 0.15, w * 0.45, -h * 0.15, w / 2, -h * 0.55);
        cairo_close_path(cr);
        // A bright accent gets a blue bowl and a darker one a pale bowl, so the bowl does not
        // follow the fruit's colours directly.
        Body(cr, p.accent.Luminance() > 0.5 ? Color::Hex(0x3b6fb6) : kPaper.Shade(-0.1), -h * 0.55, -h * 0.2,
             lw);
        RectBody(cr, -w * 0.18, -h * 0.24, w * 0.36, h * 0.24, 3, Color::Hex(0x8a8f9c), lw);
    }
}

// Goods on a stall's counter, in two groups; part bits 1 and 2 sell out the left or right one.
void StallGoods(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    // The goods have a stream apart from the stall. It is used for both sides in turn, which is
    // why the numbers drawn for the left group decide what the right one looks like.
    draw::Rng rng(p.seed ^ 0x6009);
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? -0.42 : 0.08;
        // Side 0 on the left answers to bit 1 and side 1 on the right to bit 2; look 3 empties the
        // whole counter.
        const bool soldOut = (p.look >> side) & 1u;
        const int style = rng.Int(0, 2);
        const Color c = Color::Hex(rng.Pick(3) == 0 ? 0xd9534f : rng.Chance(0.5) ? 0xf3c86b : 0x7fb069);
        for (int i = 0; i < 5; ++i) {
            // Every draw of the generator happens whether or not the group is sold out, so the
            // other group looks the same either way.
            const double cx = (x0 + 0.034 + i * 0.066) * w, size = h * rng.Uniform(0.07, 0.09);
            const double shade[2] = {rng.Uniform(-0.2, 0.1), rng.Uniform(-0.2, 0.1)};
            if (soldOut) continue;
            // The tallest goods are bottles: 3 sizes of at most 0.09h above the counter at 0.4h
            // give 0.67h. Parts reports the groups up to 0.72h.
            if (style == 0) {  // a heap of fruit
                for (int k = 0; k < 2; ++k)
                    EllipseBody(cr, cx, -h * 0.43 - k * size, size * 0.8, size * 0.8, c.Shade(shade[k]),
                                lw * 0.7);
            } else if (style == 1) {  // jars with lids
                RectBody(cr, cx - size * 0.7, -h * 0.4 - size * 2.2, size * 1.4, size * 2.2, 3, c.Shade(-0.1),
                         lw * 0.7);
                RectBody(cr, cx - size * 0.8, -h * 0.4 - size * 2.5, size * 1.6, size * 0.4, 2, kBrass,
                         lw * 0.7);
            } else {  // bottles
                RectBody(cr, cx - size * 0.5, -h * 0.4 - size * 2.4, size, size * 2.4, 3, c.Shade(-0.3),
                         lw * 0.7);
                RectBody(cr, cx - size * 0.18, -h * 0.4 - size * 3.0, size * 0.36, size * 0.7, 1,
                         c.Shade(-0.4), lw * 0.6);
            }
        }
    }
}

void Stall(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    // The order builds the depth: posts at the back, then goods, the counter in front of their
    // feet, and the awning over it all.
    for (double f : {-0.46, 0.46}) RectBody(cr, w * f - 5, -h * 0.85, 10, h * 0.85, 2, kInk.Shade(0.3), lw);
    StallGoods(cr, p, lw);
    RectBody(cr, -w / 2, -h * 0.38, w, h * 0.38, 4, Color::Hex(0x6b4626), lw);
    cairo_rectangle(cr, -w / 2, -h * 0.4, w, h * 0.05);
    draw::FillPath(cr, p.main.Shade(0.2));
    const int stripes = 8;
    for (int i = 0; i < stripes; ++i) {
        // The awning is 1.1w wide at its lower edge and 0.86 of that at the top, so it slants
        // towards the viewer. Eight stripes divide it evenly.
        const double x0 = -w * 0.55 + w * 1.1 * i / stripes, x1 = x0 + w * 1.1 / stripes;
        cairo_move_to(cr, x0 * 0.86, -h);
        cairo_line_to(cr, x1 * 0.86, -h);
        cairo_line_to(cr, x1, -h * 0.8);
        cairo_line_to(cr, x0, -h * 0.8);
        cairo_close_path(cr);
        Body(cr, i % 2 ? p.main : kPaper.Shade(-0.1), -h, -h * 0.8, lw * 0.7);
        // A half circle below each stripe, as wide as the stripe, in a darker shade of its colour,
        // forms the scalloped edge.
        cairo_arc(cr, (x0 + x1) / 2, -h * 0.8, (x1 - x0) / 2, 0, kPi);
        draw::FillPath(cr, i % 2 ? p.main.Shade(-0.15) : kPaper.Shade(-0.25));
    }
}

void Column(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::RoundedRectPath(cr, -w * 0.36, -h * 0.95, w * 0.72, h * 0.9, 2);
    cairo_path_t* path = cairo_copy_path(cr);
    // Shaded from side to side to look round, like the barrel. That is why the path is copied and
    // outlined here without Body.
    draw::FillHorizontal(cr, -w * 0.36, w * 0.36, p.main.Shade(-0.3), p.main.Shade(0.15));
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    draw::RoundStroke(cr, p.main.Mix(kInk, 0.7), lw);
    for (int i = 1; i < 5; ++i) {
        // Four grooves at steps of 0.144w, a fifth of the shaft's width of 0.72w, so the spaces
        // between them are equal.
        cairo_move_to(cr, -w * 0.36 + i * w * 0.144, -h * 0.93);
        cairo_line_to(cr, -w * 0.36 + i * w * 0.144, -h * 0.07);
    }
    draw::RoundStroke(cr, p.main.Shade(-0.35).WithAlpha(0.6), lw);
    // Capital and foot are as wide as the box and cover the ends of the shaft.
    RectBody(cr, -w / 2, -h, w, h * 0.06, 2, p.main.Shade(0.1), lw);
    RectBody(cr, -w / 2, -h * 0.06, w, h * 0.06, 2, p.main.Shade(0.1), lw);
}

void GrandClock(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    // The case goes up to 0.72h and the head comes down to 0.68h, so the head overlaps it and
    // hides the joint.
    RectBody(cr, -w * 0.36, -h * 0.72, w * 0.72, h * 0.72, 4, p.main, lw);
    RectBody(cr, -w / 2, -h, w, h * 0.32, 10, p.main.Shade(0.08), lw);
    cairo_arc(cr, 0, -h * 0.84, w * 0.34, 0, 2 * kPi);
    Body(cr, kPaper, -h, -h * 0.7, lw);
    // The times are fixed and do not follow the seed: about -0.3 and -1.75 radians, or 2.4 and 0.9
    // with the part bit. Both hands move by more than 2.6 radians.
    ClockHands(cr, 0, -h * 0.84, w * 0.34, (p.look & 1u) ? 2.4 : -0.3, (p.look & 1u) ? 0.9 : -1.75,
               kInk.Shade(0.2));
    draw::RoundedRectPath(cr, -w * 0.2, -h * 0.62, w * 0.4, h * 0.5, 6);
    draw::FillPath(cr, p.main.Shade(-0.5));
    // The pendulum hangs to one side; its second part bit swings it to the other.
    const double swing = (p.look & 2u) ? -0.1 : 0.1;
    // At 0.1w to either side the rod's end stays inside the dark window, which reaches 0.2w from
    // the middle.
    cairo_move_to(cr, 0, -h * 0.62);
    cairo_line_to(cr, w * swing, -h * 0.25);
    draw::RoundStroke(cr, kBrass, lw * 1.6);
    cairo_arc(cr, w * swing, -h * 0.23, w * 0.11, 0, 2 * kPi);
    draw::FillPath(cr, kBrass);
}

void MusicStand(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    cairo_move_to(cr, 0, -h * 0.6);
    cairo_line_to(cr, 0, -h * 0.08);
    cairo_move_to(cr, -w * 0.3, 0);
    cairo_line_to(cr, 0, -h * 0.1);
    cairo_line_to(cr, w * 0.3, 0);
    draw::RoundStroke(cr, kInk.Shade(0.35), lw * 1.8);
    // The desk of the stand is a slightly skewed quadrangle, and the sheet laid on it stays within
    // its edges.
    cairo_move_to(cr, -w / 2, -h * 0.62);
    cairo_line_to(cr, w / 2, -h * 0.58);
    cairo_line_to(cr, w * 0.42, -h);
    cairo_line_to(cr, -w * 0.46, -h * 0.96);
    cairo_close_path(cr);
    Body(cr, p.main, -h, -h * 0.58, lw);
    RectBody(cr, -w * 0.34, -h * 0.93, w * 0.66, h * 0.28, 2, kPaper, lw * 0.7);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -w * 0.3, -h * 0.88 + i * h * 0.08);
        cairo_line_to(cr, w * 0.28, -h * 0.87 + i * h * 0.08);
    }
    draw::RoundStroke(cr, kInk.WithAlpha(0.6), lw * 0.6);
}

void Spotlight(cairo_t* cr, const Prop& p, const Scene& s, double lw) {
    const double w = p.w, h = p.h;
    cairo_move_to(cr, 0, -h * 0.55);
    cairo_line_to(cr, -w * 0.3, 0);
    cairo_move_to(cr, 0, -h * 0.55);
    cairo_line_to(cr, w * 0.3, 0);
    draw::RoundStroke(cr, kInk.Shade(0.3), lw * 2);
    cairo_save(cr);
    cairo_translate(cr, 0, -h * 0.7);
    // Turned by 0.5 radian, so the lamp looks up to the right. Its lens is at the raised end,
    // which makes a mirrored spotlight easy to tell.
    cairo_rotate(cr, -0.5);
    RectBody(cr, -w * 0.3, -h * 0.14, w * 0.6, h * 0.28, 6, p.main, lw);
    draw::EllipsePath(cr, w * 0.3, 0, w * 0.06, h * 0.13);
    // The scene's lamps decide the colour of the lens; no beam is drawn here.
    draw::FillPath(cr, s.isLampsLit ? kAmber.Shade(0.4) : kPaper.Shade(-0.5));
    cairo_restore(cr);
}

// Three juggling pins in a rack; part bit 1 paints their bands another way.
void JugglingPins(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    RectBody(cr, -w * 0.46, -h * 0.12, w * 0.92, h * 0.12, 3, Color::Hex(0x6b4626), lw);
    for (int i = 0; i < 3; ++i) {
        const double x = -w * 0.3 + i * w * 0.3;
        const auto pin = [&] {
            // Builds the outline of one pin round x. It is run for the body and again as the clip,
            // so the band ends at the pin's curved sides.
            cairo_move_to(cr, x - w * 0.05, -h * 0.12);
            cairo_curve_to(cr, x - w * 0.16, -h * 0.5, x - w * 0.12, -h * 0.85, x, -h);
            cairo_curve_to(cr, x + w * 0.12, -h * 0.85, x + w * 0.16, -h * 0.5, x + w * 0.05, -h * 0.12);
            cairo_close_path(cr);
        };
        pin();
        Body(cr, kPaper.Shade(-0.05), -h, -h * 0.12, lw);
        const bool swap = p.look & 1u;
        const Color band =
            swap ? (i % 2 ? kInk.Shade(0.2) : p.accent) : (i % 2 ? p.main : Color::Hex(0xd9534f));
        cairo_save(cr);
        pin();
        cairo_clip(cr);
        // The swap changes place, height and colour together: the band goes from 0.5h to 0.38h in
        // one version and from 0.7h to 0.5h in the other. Both lie within the box from 0.78h to
        // 0.3h that Parts gives.
        cairo_rectangle(cr, x - w * 0.14, -h * (swap ? 0.7 : 0.5), w * 0.28, h * (swap ? 0.2 : 0.12));
        draw::FillPath(cr, band);
        cairo_restore(cr);
    }
}

// A departure board: a dark panel with rows of amber destinations and a clock; part bit 1
// turns the top row into a red "cancelled" bar.
void DepartureBoard(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::SoftShadowRect(cr, -w / 2 + 4, -h + 6, w, h, 4, 8, Color{0, 0, 0, 0.4});
    RectBody(cr, -w / 2, -h, w, h, 5, Color::Hex(0x1a1f2c), lw);
    draw::Rng rng(p.seed);
    for (int r = 0; r < 4; ++r) {
        const double y = -h * 0.86 + r * h * 0.2;
        // Drawn before the cancelled row is handled, so the rows below keep their lengths whether
        // the bit is set or not.
        const double len = rng.Uniform(0.35, 0.6);
        if (r == 0 && (p.look & 1u)) {
            // The bar covers 0.92h to 0.76h, a little more than the row it replaces. Parts gives
            // 0.95h to 0.7h for it.
            RectBody(cr, -w * 0.44, y - h * 0.06, w * 0.88, h * 0.16, 2, Color::Hex(0xd9534f), lw * 0.6);
            continue;
        }
        // A long bar for the name and a short one at a fixed place on the right, so the second
        // column lines up.
        cairo_rectangle(cr, -w * 0.42, y, w * len, h * 0.07);
        cairo_rectangle(cr, w * 0.24, y, w * 0.16, h * 0.07);
        draw::FillPath(cr, kAmber.WithAlpha(0.9));
    }
}

// An anchor leaning on a coil of chain; part bit 1 takes the chain away.
void Anchor(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const Color iron = Color::Hex(0x4a4f5c);
    RectBody(cr, -w * 0.06, -h * 0.9, w * 0.12, h * 0.78, 3, iron, lw);
    RectBody(cr, -w * 0.3, -h * 0.8, w * 0.6, h * 0.08, 3, iron, lw);
    cairo_arc(cr, 0, -h * 0.94, w * 0.1, 0, 2 * kPi);
    draw::RoundStroke(cr, iron.Shade(0.2), lw * 2.2);
    // From 0.15 pi to 0.85 pi is the lower part of the circle, which forms the arms. The flukes
    // are set at their ends on both sides.
    cairo_arc(cr, 0, -h * 0.42, w * 0.42, kPi * 0.15, kPi * 0.85);
    draw::RoundStroke(cr, iron, w * 0.1);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * w * 0.42, -h * 0.3);
        cairo_line_to(cr, side * w * 0.5, -h * 0.44);
        cairo_line_to(cr, side * w * 0.3, -h * 0.36);
        cairo_close_path(cr);
        Body(cr, iron, -h * 0.44, -h * 0.3, lw);
    }
    // The chain is there while the bit is clear, so the change here takes something away instead
    // of adding it.
    if (!(p.look & 1u)) {
        for (int i = 0; i < 5; ++i) {
            draw::EllipsePath(cr, -w * 0.3 + i * w * 0.15, -h * 0.08, w * 0.09, h * 0.06);
            draw::RoundStroke(cr, p.accent.Mix(iron, 0.5), lw * 2);
        }
    }
}

// A harp: a frame and a fan of strings; part bit 1 gilds the pillar and the neck.
void Harp(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const Color wood = (p.look & 1u) ? kBrass : p.main.Mix(Color::Hex(0x6b4626), 0.6);
    // Nine strings, drawn first so the frame covers their ends. From left to right the lower ends
    // rise from 0.14h to 0.2h and the upper ones drop from 0.9h to 0.65h, along the curve of the
    // neck.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        cairo_move_to(cr, -w * 0.3 + t * w * 0.6, -h * (0.14 + t * 0.06));
        cairo_line_to(cr, -w * 0.3 + t * w * 0.6, -h * (0.9 - t * 0.25));
    }
    draw::RoundStroke(cr, kPaper.WithAlpha(0.8), std::max(1.0, lw * 0.5));
    RectBody(cr, -w * 0.42, -h * 0.95, w * 0.14, h * 0.9, 4, wood, lw);
    cairo_move_to(cr, -w * 0.36, -h * 0.92);
    cairo_curve_to(cr, 0, -h * 1.0, w * 0.2, -h * 0.6, w * 0.42, -h * 0.62);
    // The neck is mixed with ink so that it stays apart from the pillar in both the wooden and the
    // gilded version.
    draw::RoundStroke(cr, wood.Mix(kInk, 0.4), w * 0.09);
    cairo_move_to(cr, -w * 0.36, -h * 0.12);
    cairo_line_to(cr, w * 0.42, -h * 0.24);
    draw::RoundStroke(cr, wood.Mix(kInk, 0.3), w * 0.11);
    RectBody(cr, -w * 0.46, -h * 0.08, w * 0.6, h * 0.08, 3, wood.Shade(-0.2), lw);
}

// Red poppies in a clay pot; part bit 1 makes them white.
void Poppies(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    const Color petal = (p.look & 1u) ? kPaper : Color::Hex(0xd23a2e);
    for (int i = 0; i < 5; ++i) {
        const double x = -w * 0.34 + i * w * 0.17 + rng.Uniform(-4, 4), y = -h * rng.Uniform(0.62, 0.92);
        // The stems leave the pot at 0.4 of the flower's distance from the middle, so the bunch
        // spreads out. The pot is drawn last over their lower ends.
        cairo_move_to(cr, x * 0.4, -h * 0.38);
        cairo_line_to(cr, x, y);
        draw::RoundStroke(cr, Color::Hex(0x4a7a3a), lw * 1.2);
        // Both radii come from w, so the flowers keep their form in a tall box.
        EllipseBody(cr, x, y, w * 0.12, w * 0.1, petal, lw * 0.8);
        cairo_arc(cr, x, y, w * 0.035, 0, 2 * kPi);
        draw::FillPath(cr, kInk.Shade(0.1));
    }
    cairo_move_to(cr, -w * 0.3, -h * 0.4);
    cairo_line_to(cr, w * 0.3, -h * 0.4);
    cairo_line_to(cr, w * 0.22, 0);
    cairo_line_to(cr, -w * 0.22, 0);
    cairo_close_path(cr);
    Body(cr, Color::Hex(0xb0643c), -h * 0.4, 0, lw);
}

// An orrery: a brass sun on a stand with planets on arms; part bit 1 turns the arms.
void Orrery(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h, cy = -h * 0.62;
    RectBody(cr, -w * 0.3, -h * 0.08, w * 0.6, h * 0.08, 3, kBrass.Shade(-0.3), lw);
    RectBody(cr, -w * 0.04, cy, w * 0.08, -cy - h * 0.08, 2, kBrass.Shade(-0.2), lw);
    const double turn = (p.look & 1u) ? 2.2 : 0.0;
    // Arm length as a share of w, and the starting angle in radians, from the innermost to the
    // outermost planet.
    const double arms[3][2] = {{0.2, 0.5}, {0.33, 2.4}, {0.46, 4.1}};
    const Color planets[3] = {Color::Hex(0x3b6fb6), Color::Hex(0xd9534f), p.accent};
    for (int i = 0; i < 3; ++i) {
        // The turn differs by planet: 1.1, 2.2 and 3.3 radians from the inside out. The planets
        // change their places relative to each other and do not just rotate as a group.
        const double r = arms[i][0] * w, a = arms[i][1] + turn * (i + 1) * 0.5;
        // Squeezing the height to 0.55 turns the circles into ellipses, as if the orrery were seen
        // from slightly above.
        const double px = std::cos(a) * r, py = cy + std::sin(a) * r * 0.55;
        cairo_move_to(cr, 0, cy);
        cairo_line_to(cr, px, py);
        draw::RoundStroke(cr, kBrass, lw * 1.2);
        EllipseBody(cr, px, py, w * 0.07, w * 0.07, planets[i], lw * 0.8);
    }
    // The sun goes on last, over the point where the arms meet.
    EllipseBody(cr, 0, cy, w * 0.12, w * 0.12, kAmber, lw);
}

// A tall amphora with a painted band; part bit 1 paints a figure frieze on it.
void Amphora(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    cairo_move_to(cr, -w * 0.16, -h);
    cairo_line_to(cr, w * 0.16, -h);
    cairo_curve_to(cr, w * 0.14, -h * 0.8, w * 0.55, -h * 0.7, w * 0.42, -h * 0.35);
    cairo_curve_to(cr, w * 0.34, -h * 0.12, w * 0.12, -h * 0.06, w * 0.1, 0);
    cairo_line_to(cr, -w * 0.1, 0);
    cairo_curve_to(cr, -w * 0.12, -h * 0.06, -w * 0.34, -h * 0.12, -w * 0.42, -h * 0.35);
    cairo_curve_to(cr, -w * 0.55, -h * 0.7, -w * 0.14, -h * 0.8, -w * 0.16, -h);
    cairo_close_path(cr);
    // The clay has a fixed colour, so amphoras look alike whatever the colours of the set. The
    // figures of the frieze use the same one, as if left unpainted.
    Body(cr, Color::Hex(0xc0703a), -h, 0, lw);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * w * 0.14, -h * 0.92);
        cairo_curve_to(cr, side * w * 0.45, -h * 0.95, side * w * 0.45, -h * 0.75, side * w * 0.3, -h * 0.68);
        draw::RoundStroke(cr, Color::Hex(0x8a4a26), lw * 2);
    }
    cairo_rectangle(cr, -w * 0.5, -h * 0.6, w, h * 0.3);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, -w * 0.5, -h * 0.6, w, h * 0.3);
    draw::FillPath(cr, kInk.Shade(0.1));
    if (p.look & 1u) {
        for (int i = 0; i < 3; ++i) {
            // Three figures at -0.25w, 0 and 0.25w, each a head and a body, set into the dark band
            // between 0.6h and 0.3h.
            const double x = -w * 0.25 + i * w * 0.25;
            cairo_arc(cr, x, -h * 0.53, w * 0.05, 0, 2 * kPi);
            draw::FillPath(cr, Color::Hex(0xc0703a));
            RectBody(cr, x - w * 0.04, -h * 0.49, w * 0.08, h * 0.17, 2, Color::Hex(0xc0703a), lw * 0.5);
        }
    }
    cairo_restore(cr);
}

// A cuckoo clock on the wall: a little house with a face and pine-cone weights; part bit 1
// opens the door and lets the bird out.
void Cuckoo(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    const Color wood = Color::Hex(0x7a4a26);
    // The roof is drawn first and the house overlaps its lower edge by 0.02h.
    cairo_move_to(cr, -w * 0.5, -h * 0.62);
    cairo_line_to(cr, 0, -h);
    cairo_line_to(cr, w * 0.5, -h * 0.62);
    cairo_close_path(cr);
    Body(cr, wood.Shade(-0.2), -h, -h * 0.62, lw);
    RectBody(cr, -w * 0.4, -h * 0.64, w * 0.8, h * 0.4, 4, wood, lw);
    EllipseBody(cr, 0, -h * 0.44, w * 0.2, w * 0.2, kPaper, lw);
    ClockHands(cr, 0, -h * 0.44, w * 0.2, -1.2, 0.6, kInk);
    const bool out = p.look & 1u;
    // The closed door is lighter wood and the open one a dark hole, so the door changes together
    // with the bird.
    RectBody(cr, -w * 0.08, -h * 0.84, w * 0.16, h * 0.14, 2, out ? kInk : wood.Shade(0.2), lw * 0.8);
    if (out) {
        // The bird is twice as wide as the door and covers most of it, with the beak to the right
        // up to 0.26w. The part's box reaches 0.3.
        EllipseBody(cr, w * 0.0, -h * 0.86, w * 0.16, w * 0.09, kAmber, lw * 0.8);
        cairo_move_to(cr, w * 0.14, -h * 0.87);
        cairo_line_to(cr, w * 0.26, -h * 0.85);
        cairo_line_to(cr, w * 0.14, -h * 0.83);
        draw::FillPath(cr, Color::Hex(0xd9534f));
    }
    for (double f : {-0.16, 0.16}) {
        cairo_move_to(cr, w * f, -h * 0.24);
        cairo_line_to(cr, w * f, -h * 0.1);
        draw::RoundStroke(cr, kInk.Shade(0.3), lw);
        EllipseBody(cr, w * f, -h * 0.06, w * 0.06, h * 0.06, kBrass.Shade(-0.3), lw * 0.7);
    }
}

Color InkOf(Ink ink, const Color& main, const Color& accent) {
    switch (ink) {
        case Ink::Main:
            return main;
        case Ink::Accent:
            return accent;
        case Ink::Dark:
            return main.Shade(-0.4);
        case Ink::Light:
            return main.Shade(0.35);
        case Ink::Paper:
            return kPaper.Shade(-0.04);
        case Ink::Brass:
            return kBrass;
        case Ink::Wood:
            return Color::Hex(0x8a5a34);
        case Ink::Iron:
            return Color::Hex(0x4a4f5c);
        case Ink::Red:
            return Color::Hex(0xc8453b);
        case Ink::Green:
            return Color::Hex(0x4f8a4a);
        case Ink::Blue:
            return Color::Hex(0x2f4f8a);
        case Ink::Glass:
            return Color::Hex(0x9ac8d8);
        case Ink::Ink:
            return kInk.Shade(0.12);
    }
    // Each listed ink returns above. This line is for a value outside the enumeration and gives
    // the main colour.
    return main;
}

// A design's shapes in the local frame (origin at the base centre). flipPart recolours its part.
void DrawDesign(cairo_t* cr, const Design& d, const Color& main, const Color& accent, bool flipPart, double w,
                double h, double lw) {
    for (std::size_t i = 0; i < d.shapes.size(); ++i) {
        const Shape& sh = d.shapes[i];
        Color c = InkOf(sh.ink, main, accent);
        // d.part is an index into the shapes; -1 matches none, so a design without a part looks
        // the same with flipPart set. A bright accent is replaced by blue as the tint of the new
        // colour.
        if (flipPart && static_cast<int>(i) == d.part)
            c = Contrasting(c, accent.Luminance() > 0.5 ? Color::Hex(0x3b6fb6) : accent);
        const double x0 = sh.x0 * w, y0 = sh.y0 * h, x1 = sh.x1 * w, y1 = sh.y1 * h;
        // Width and height are held to at least one pixel, so a thin or reversed shape still gives
        // a valid radius. Lines and triangles use the corners themselves.
        const double bw = std::max(1.0, x1 - x0), bh = std::max(1.0, y1 - y0);
        switch (sh.kind) {
            case Shape::Kind::Rect:
                // The corner radius is at most 4 and at most a third of either side, so a narrow
                // bar does not turn into a pill.
                RectBody(cr, x0, y0, bw, bh, std::min({4.0, bw / 3, bh / 3}), c, lw);
                break;
            case Shape::Kind::Ellipse:
                EllipseBody(cr, (x0 + x1) / 2, (y0 + y1) / 2, bw / 2, bh / 2, c, lw);
                break;
            case Shape::Kind::Ring:
                draw::EllipsePath(cr, (x0 + x1) / 2, (y0 + y1) / 2, bw / 2, bh / 2);
                // The ring's stroke is 5 percent of the object's shorter side, but no less than
                // 2.2 outlines, so it remains visible on small objects.
                draw::RoundStroke(cr, c.Mix(kInk, 0.35), std::max(lw * 2.2, std::min(w, h) * 0.05));
                break;
            case Shape::Kind::Tri:
                cairo_move_to(cr, (x0 + x1) / 2, y0);
                cairo_line_to(cr, x1, y1);
                cairo_line_to(cr, x0, y1);
                cairo_close_path(cr);
                Body(cr, c, y0, y1, lw);
                break;
            case Shape::Kind::Line:
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                draw::RoundStroke(cr, c.Mix(kInk, 0.2), std::max(lw * 1.8, std::min(w, h) * 0.06));
                break;
            case Shape::Kind::Dome:
                cairo_save(cr);
                // A unit half circle is stretched to the box. The restore comes before Body
                // because the path survives it while the scale does not; otherwise the outline
                // would be stretched as well and vary in width.
                cairo_translate(cr, (x0 + x1) / 2, (y0 + y1) / 2);
                cairo_scale(cr, bw / 2, bh / 2);
                cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
                cairo_close_path(cr);
                cairo_restore(cr);
                // The dome fills the upper half of its box, so the shading ends at the middle and
                // not at y1.
                Body(cr, c, y0, (y0 + y1) / 2, lw);
                break;
        }
    }
}

void ThemeThing(cairo_t* cr, const Prop& p, double lw) {
    // The design is looked up by the prop's index, and the first part bit is what recolours the
    // part.
    DrawDesign(cr, Theme::DesignOf(p.design), p.main, p.accent, p.look & 1u, p.w, p.h, lw);
}

// A bill on a board on two legs, for sets without a wall to paste it on.
void PosterBoard(cairo_t* cr, const Prop& p, int episode, double lw) {
    const double w = p.w, h = p.h;
    // The legs reach up to 0.5h, behind the board, whose lower edge is at 0.34h.
    for (double f : {-0.34, 0.34})
        RectBody(cr, w * f - w * 0.04, -h * 0.5, w * 0.08, h * 0.5, 2, Color::Hex(0x6b4626), lw);
    RectBody(cr, -w / 2, -h, w, h * 0.66, 3, Color::Hex(0x6b4626), lw);
    // A copy with the bill's size. It keeps the seed and the look, so the part bit swaps the
    // picture on the board just as it does on a poster.
    Prop bill = p;
    bill.w = w * 0.86;
    bill.h = h * 0.58;
    cairo_save(cr);
    // Poster draws upwards from its base, so the origin goes to the foot of the bill. The bill
    // covers 0.38h to 0.96h and its picture about 0.55h to 0.91h, which the part's box in Parts
    // encloses.
    cairo_translate(cr, 0, -h * 0.38);
    Poster(cr, bill, episode, lw * 0.9);
    cairo_restore(cr);
}

// A rowing boat on the water, seen from the side; part bit 1 paints a band along the hull.
void Boat(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    cairo_move_to(cr, -w / 2, -h * 0.75);
    cairo_line_to(cr, w / 2, -h * 0.8);
    cairo_curve_to(cr, w * 0.42, -h * 0.2, w * 0.3, -h * 0.1, w * 0.2, -h * 0.1);
    cairo_line_to(cr, -w * 0.3, -h * 0.1);
    cairo_curve_to(cr, -w * 0.4, -h * 0.1, -w * 0.46, -h * 0.3, -w / 2, -h * 0.75);
    cairo_close_path(cr);
    // Body uses the path up. The copy becomes the clip for the gunwale and the band, so both
    // follow the hull's curve.
    cairo_path_t* hull = cairo_copy_path(cr);
    Body(cr, p.main, -h * 0.8, -h * 0.1, lw);
    cairo_save(cr);
    cairo_append_path(cr, hull);
    cairo_clip(cr);
    cairo_rectangle(cr, -w / 2, -h * 0.8, w, h * 0.12);
    draw::FillPath(cr, kPaper.Mix(p.main, 0.3));
    if (p.look & 1u) {
        // The band lies from 0.52h to 0.36h, within the 0.56h to 0.34h that Parts reports.
        cairo_rectangle(cr, -w / 2, -h * 0.52, w, h * 0.16);
        draw::FillPath(cr, Contrasting(p.main, p.accent));
    }
    cairo_restore(cr);
    cairo_path_destroy(hull);
    // The oar is drawn after the clip is lifted, so it can pass over the hull's edge and into the
    // water.
    cairo_move_to(cr, -w * 0.1, -h * 0.85);
    cairo_line_to(cr, w * 0.34, -h * 0.05);
    draw::RoundStroke(cr, Color::Hex(0x8a5a34), lw * 2.4);
    // ripples round the waterline
    for (double f : {-0.4, 0.0, 0.4}) {
        cairo_move_to(cr, w * f - w * 0.12, -h * 0.04);
        cairo_line_to(cr, w * f + w * 0.12, -h * 0.04);
    }
    draw::RoundStroke(cr, Color::Hex(0x8aa0c8).WithAlpha(0.5), lw);
}

// One small thing standing on y = 0 (a shelf board or the floor), `size` tall, centred on x.
void SmallThing(cairo_t* cr, int type, double x, double size, const Color& c, double lw) {
    // The modulo accepts sums such as the table's type plus shape. Type 6 has no case of its own
    // and gives the potted plant in default. All things are built from size alone, so they keep
    // their proportions.
    switch (type % kSmallThingTypes) {
        case 0:  // bottle
            RectBody(cr, x - size * 0.2, -size * 0.72, size * 0.4, size * 0.72, 3, c.Shade(-0.2), lw);
            RectBody(cr, x - size * 0.08, -size, size * 0.16, size * 0.3, 1, c.Shade(-0.3), lw);
            break;
        case 1:  // jar with a lid
            RectBody(cr, x - size * 0.3, -size * 0.78, size * 0.6, size * 0.78, 4, c, lw);
            RectBody(cr, x - size * 0.34, -size * 0.92, size * 0.68, size * 0.16, 2, kBrass, lw);
            break;
        case 2:  // two books standing
            RectBody(cr, x - size * 0.3, -size, size * 0.28, size, 2, c, lw);
            RectBody(cr, x + size * 0.0, -size * 0.86, size * 0.28, size * 0.86, 2, c.Shade(0.3), lw);
            break;
        case 3:  // a box
            RectBody(cr, x - size * 0.4, -size * 0.6, size * 0.8, size * 0.6, 3, c.Shade(0.1), lw);
            cairo_rectangle(cr, x - size * 0.05, -size * 0.6, size * 0.1, size * 0.6);
            draw::FillPath(cr, kPaper.WithAlpha(0.7));
            break;
        case 4:  // a round fruit or ball
            EllipseBody(cr, x, -size * 0.3, size * 0.3, size * 0.3, c.Shade(0.15), lw);
            break;
        case 5:  // a cup
            RectBody(cr, x - size * 0.26, -size * 0.5, size * 0.52, size * 0.5, 5, kPaper.Mix(c, 0.3), lw);
            // The handle is the right half of a circle set on the cup's edge.
            cairo_arc(cr, x + size * 0.3, -size * 0.28, size * 0.12, -kPi / 2, kPi / 2);
            draw::RoundStroke(cr, kPaper.Mix(c, 0.3).Shade(-0.3), lw * 1.4);
            break;
        case 7:  // a tin can with a label
            RectBody(cr, x - size * 0.24, -size * 0.62, size * 0.48, size * 0.62, 2, Color::Hex(0x9aa0ac),
                     lw);
            cairo_rectangle(cr, x - size * 0.24, -size * 0.48, size * 0.48, size * 0.3);
            draw::FillPath(cr, c);
            break;
        case 8:  // a candle in a holder
            RectBody(cr, x - size * 0.28, -size * 0.1, size * 0.56, size * 0.1, 2, kBrass.Shade(-0.2), lw);
            RectBody(cr, x - size * 0.1, -size * 0.7, size * 0.2, size * 0.6, 2, kPaper.Mix(c, 0.2), lw);
            draw::EllipsePath(cr, x, -size * 0.8, size * 0.06, size * 0.1);
            draw::FillPath(cr, kAmber);
            break;
        case 9:  // a folded cloth
            RectBody(cr, x - size * 0.42, -size * 0.34, size * 0.84, size * 0.34, 4, c.Shade(0.15), lw);
            cairo_move_to(cr, x - size * 0.42, -size * 0.17);
            cairo_line_to(cr, x + size * 0.42, -size * 0.17);
            draw::StrokePath(cr, c.Shade(-0.3), lw);
            break;
        default:  // a small potted plant
            for (int i = 0; i < 3; ++i) {
                draw::EllipsePath(cr, x + (i - 1) * size * 0.18, -size * 0.75, size * 0.14, size * 0.3);
                Body(cr, Color::Hex(0x5d8a5a).Shade(i * 0.1), -size, -size * 0.4, lw * 0.8);
            }
            RectBody(cr, x - size * 0.24, -size * 0.42, size * 0.48, size * 0.42, 2, Color::Hex(0xb0643c),
                     lw);
            break;
    }
}

// A wall shelf: a board with a row of small things. Part bit 1 takes the left ones away,
// bit 2 the right ones.
constexpr int kShelfThings = 6;
void Shelf(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    // Two brackets under the board; the sign keeps the slanted side of either one turned to the
    // middle.
    for (double f : {-0.36, 0.36}) {
        cairo_move_to(cr, w * f, -h * 0.14);
        cairo_line_to(cr, w * f, -h * 0.02);
        cairo_line_to(cr, w * (f + (f < 0 ? 0.1 : -0.1)), -h * 0.14);
        cairo_close_path(cr);
        draw::FillPath(cr, kInk.Shade(0.25));
    }
    for (int i = 0; i < kShelfThings; ++i) {
        const int type = rng.Int(0, kSmallThingTypes - 1);
        // Capped by the width too, so each thing keeps to its own place on the board.
        const double size = std::min(h * rng.Uniform(0.68, 0.86), w * 0.4);
        const Color c = (rng.Chance(0.5) ? p.main : p.accent).Shade(rng.Uniform(-0.25, 0.2));
        // Six equal places of 0.14w: the centres are at -0.35w, -0.21w, -0.07w and the same on the
        // right. None lies at 0, so a thing belongs to one side for the part bits.
        const double x = -w * 0.42 + w * 0.84 * (i + 0.5) / kShelfThings;
        // Bit 1 takes the three on the left and bit 2 the three on the right. kClearTop takes the
        // four in the middle and leaves those at 0.35w. The draws above happen first, so what
        // remains does not change.
        const bool gone = ((p.look & 1u) && x < 0) || ((p.look & 2u) && x > 0) ||
                          ((p.look & kClearTop) && std::abs(x) < w * 0.3);
        if (gone) continue;
        cairo_save(cr);
        // The board's upper edge, 0.14h above the base, which is also the shelf's value in
        // TopHeight.
        cairo_translate(cr, 0, -h * 0.14);
        SmallThing(cr, type, x, size, c, lw * 0.8);
        cairo_restore(cr);
    }
    RectBody(cr, -w / 2, -h * 0.14, w, h * 0.1, 2, Color::Hex(0x7a5230), lw);
}

// A row of small things standing on a support's top (a crate, a barrel, a bench).
int GoodsCount(const Prop& p) {
    // Two to four things, from the seed alone, so Goods and Pieces get the same count without
    // sharing a stream.
    return 2 + static_cast<int>(p.seed % 3);
}
void Goods(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    const int n = GoodsCount(p);
    for (int i = 0; i < n; ++i) {
        const int type = rng.Int(0, kSmallThingTypes - 1);
        // The width limits the size as well: with w = 90 and three things it is at most 39, so
        // neighbours overlap a little but do not hide each other.
        const double size = std::min(h * rng.Uniform(0.7, 1.0), w / n * 1.3);
        const Color c = (i % 2 ? p.main : p.accent).Shade(rng.Uniform(-0.25, 0.15));
        SmallThing(cr, type, -w * 0.5 + w * (i + 0.5) / n, size, c, lw * 0.8);
    }
}

// A little heap of things on the floor.
void Clutter(cairo_t* cr, const Prop& p, double lw) {
    const double w = p.w, h = p.h;
    draw::Rng rng(p.seed);
    // Three or four things. Pieces repeats this expression and has to be changed with it.
    const int n = 3 + static_cast<int>(p.seed % 2);
    for (int i = 0; i < n; ++i) {
        const int type = rng.Int(0, kSmallThingTypes - 1);
        const double size = h * rng.Uniform(0.6, 0.95);
        const Color c = (i % 2 ? p.main : p.accent).Shade(rng.Uniform(-0.25, 0.15));
        // Spreads them evenly from -0.34w to 0.34w; with three they stand at -0.34w, 0 and 0.34w.
        const double x = -w * 0.34 + w * 0.68 * i / std::max(1, n - 1);
        SmallThing(cr, type, x, size, c, lw);
    }
}

// The evidence object in the scene is the one on its card, drawn by the same painter, with a
// dark rim so it reads against any floor.
void EvidenceItem(cairo_t* cr, const Prop& p, const Scene& s, double lw) {
#ifdef SL_HAS_EVIDENCE_ART
    // The art is scaled evenly by the box's shorter side: at 150 pixels the factor is 0.55. The
    // origin then moves to the middle of the box, since the object is drawn round its centre and
    // not up from a base.
    const double scale = std::min(p.w, p.h) / 300.0 * 1.1;
    cairo_save(cr);
    cairo_translate(cr, 0, -p.h / 2);
    cairo_scale(cr, scale, scale);
    art::DrawEvidenceObject(cr, p.variant, Theme::ForEpisode(s.episode).name);
    cairo_restore(cr);
    (void)lw;
#else
    (void)s;
    RectBody(cr, -p.w * 0.45, -p.h * 0.8, p.w * 0.9, p.h * 0.6, 3, kPaper, lw);  // no art: a plain paper
#endif
}

bool HasCord(const Prop& p) {
    // Lamp, lantern, bunting and balloons draw the line or string they need themselves. The other
    // hanging things get a cord from Paint, and Bounds extends to the top of the picture for them.
    return p.layer == Layer::Hanging && p.kind != PropKind::HangingLamp && p.kind != PropKind::Lantern &&
           p.kind != PropKind::Bunting && p.kind != PropKind::Balloon;
}

}  // namespace

const std::vector<Color>& PropPainter::NaturalColours(PropKind k) {
    static const std::vector<Color> kFur = {Color::Hex(0x2a2522), Color::Hex(0xd98a3d), Color::Hex(0x8a8580),
                                            Color::Hex(0xe8e0d0), Color::Hex(0x6b4a30)};
    static const std::vector<Color> kNone;
    // An empty list means that the kind has no natural colours of its own. Both lists are static,
    // so the returned reference stays valid.
    return k == PropKind::Cat ? kFur : kNone;
}

// The counts follow the painters: where a painter draws its number from the seed, the same
// expression stands here. A painter that shows more or fewer things needs its case adjusted. Kinds
// without a case count as one.
int PropPainter::Pieces(const Prop& p) {
    switch (p.kind) {
        case PropKind::Bookshelf:
            return 1 + 4 * 3;  // the shelf and three runs of books on each board
        case PropKind::Shelf:
            return 1 + kShelfThings;
        case PropKind::Table:
            return 1 + kTableThings;
        case PropKind::Clutter:
            return 3 + static_cast<int>(p.seed % 2);
        case PropKind::Stall:
            return 1 + 10;  // the stall and its goods
        case PropKind::BookStack:
            return draw::Rng(p.seed).Int(3, 5);
        case PropKind::Goods:
            return GoodsCount(p);
        case PropKind::ThemeProp:
            return Theme::DesignOf(p.design).pieces;
        case PropKind::PosterBoard:
            return 2;
        case PropKind::FruitBasket:
            return 2;
        case PropKind::Person:
            return 2;  // the figure and the bag or cane in its hand
        case PropKind::Balloon:
            return 3;
        case PropKind::Candle:
            return 3;
        case PropKind::Bunting:
            return std::max(4, static_cast<int>(p.w / 46)) - 1;
        default:
            return 1;
    }
}

// Lists what can be changed on a prop: the bit of look, then a box in fractions of the prop with x
// from the middle and y from the base upwards as negative values, then a name. The boxes are for
// the unmirrored prop and must enclose what the painter alters for that bit. Kinds without a case
// have no parts.
std::vector<PropPart> PropPainter::Parts(const Prop& p) {
    switch (p.kind) {
        case PropKind::Poster:
            return {{1, -0.42, -0.94, 0.42, -0.28, "poster picture"}};
        case PropKind::Frame:
            return {{1, -0.42, -0.92, 0.42, -0.08, "painting"}};
        case PropKind::WallClock:
            return {{1, -0.42, -0.92, 0.42, -0.08, "clock face and hands"}};
        case PropKind::GrandClock:
            // The hands of a small clock at the back of the room are too fine to be fair.
            if (p.w < 96) return {{2, -0.24, -0.5, 0.24, -0.1, "pendulum"}};
            return {{1, -0.3, -0.98, 0.3, -0.7, "clock hands"}, {2, -0.24, -0.5, 0.24, -0.1, "pendulum"}};
        case PropKind::HangingLamp:
            return {{1, -0.52, -0.48, 0.52, -0.06, "lamp shade"}};
        case PropKind::Person: {
            // A leaning figure's upper half is pushed sideways, its parts with it.
            const double lean = LookOf(p).pose == 3 ? kLean * p.h / std::max(1.0, p.w) : 0.0;
            // lean is the slant in widths over the full height, and a point at height t moves by t
            // times as much. With w = 70 and h = 200 lean is 0.2: the hat's box, between 0.86 and
            // 1.02 up, goes from -0.11 to 0.48. The left edge uses the lower height and the right
            // one the upper, so the slanted part fits.
            return {{1, -0.28 + 0.86 * lean, -1.02, 0.28 + 1.02 * lean, -0.86, "hat"},
                    {2, -0.36 + 0.26 * lean, -0.79, 0.36 + 0.79 * lean, -0.26, "striped coat"}};
        }
        case PropKind::Crate:
            return {{1, -0.1, -0.9, 0.45, -0.1, "missing plank"}};
        case PropKind::Barrel:
            return {{1, -0.52, -0.74, 0.52, -0.24, "painted band"}};
        case PropKind::Bookshelf: {
            std::vector<PropPart> parts;
            for (int s = 0; s < 4; ++s) {
                // The same start and row heights as in Bookshelf, as fractions. A book counts as
                // part of the run by where it starts, so the last one can reach beyond it by 18 /
                // 160 = 0.1125 of the width; the extra 0.12 covers that.
                const double x0 = BookRunStart(p, s), rowH = 0.94 / 4, top = -0.97 + s * rowH;
                parts.push_back({1u << s, x0 - 0.01, top, x0 + kBookRun + 0.12, top + rowH, "book spines"});
            }
            return parts;
        }
        case PropKind::Umbrella:
            return {{1, -0.5, -0.96, 0.5, -0.6, "umbrella panels"}};
        case PropKind::Globe:
            return {{1, -0.42, -0.95, 0.42, -0.2, "globe"}};
        case PropKind::Stall:
            return {{1, -0.43, -0.72, -0.06, -0.38, "goods"}, {2, 0.07, -0.72, 0.44, -0.38, "goods"}};
        case PropKind::JugglingPins:
            return {{1, -0.45, -0.78, 0.45, -0.3, "pin bands"}};
        case PropKind::DepartureBoard:
            return {{1, -0.46, -0.95, 0.46, -0.7, "cancelled row"}};
        case PropKind::Anchor:
            return {{1, -0.42, -0.16, 0.42, 0.0, "chain"}};
        case PropKind::Harp:
            return {{1, -0.46, -1.0, 0.46, 0.0, "gilded frame"}};
        case PropKind::Poppies:
            return {{1, -0.48, -1.0, 0.48, -0.5, "flowers"}};
        case PropKind::Orrery:
            return {{1, -0.5, -0.95, 0.5, -0.35, "planets"}};
        case PropKind::Amphora:
            return {{1, -0.5, -0.62, 0.5, -0.28, "frieze"}};
        case PropKind::Cuckoo:
            return {{1, -0.28, -0.96, 0.3, -0.68, "cuckoo"}};
        case PropKind::PosterBoard:
            return {{1, -0.4, -0.95, 0.4, -0.55, "bill picture"}};
        case PropKind::Boat:
            return {{1, -0.5, -0.56, 0.5, -0.34, "hull band"}};
        case PropKind::ThemeProp: {
            const Design& d = Theme::DesignOf(p.design);
            // Checked before the shapes are indexed, because -1 stands for a design without a
            // part.
            if (d.part < 0) return {};
            const Shape& sh = d.shapes[d.part];
            // A recoloured outline or stick would be a thin rim, not a fair change.
            if (sh.kind == Shape::Kind::Ring || sh.kind == Shape::Kind::Line) return {};
            // A design may give its corners in either order, so they are sorted here. The lower
            // edge is kept from going below the base.
            return {{1, std::min(sh.x0, sh.x1), std::min(sh.y0, sh.y1), std::max(sh.x0, sh.x1),
                     std::min(0.0, std::max(sh.y0, sh.y1)), d.name}};
        }
        case PropKind::Shelf:
            return {{1, -0.5, -1.04, 0.12, -0.12, "things on a shelf"},
                    {2, -0.12, -1.04, 0.5, -0.12, "things on a shelf"}};
        default:
            return {};
    }
}

check::Box PropPainter::PartBounds(const Prop& p, const PropPart& part) {
    constexpr double m = 6;  // outline
    double x0 = part.x0, x1 = part.x1;
    // Mirroring swaps and negates the two sides: the crate's -0.1 to 0.45 becomes -0.45 to 0.1.
    // Heights are not affected.
    if (p.isMirrored) {
        x0 = -part.x1;
        x1 = -part.x0;
    }
    // Rounded outwards on all sides, so a pixel touched in part is inside the box.
    return {static_cast<int>(std::floor(p.x + x0 * p.w - m)),
            static_cast<int>(std::floor(p.y + part.y0 * p.h - m)),
            static_cast<int>(std::ceil(p.x + x1 * p.w + m)),
            static_cast<int>(std::ceil(p.y + part.y1 * p.h + m))};
}

check::Box PropPainter::Bounds(const Prop& p) {
    // The box as drawn plus the margin for outline and shadow; evidence gets 6 pixels more.
    // Painters may leave the prop's own box by a little, but not by more than this margin if the
    // result is to hold.
    const double m = kMargin + (p.kind == PropKind::Evidence ? 6 : 0);
    const double top = HasCord(p) ? 0.0 : p.y - p.h - m;  // the cord runs up to the ceiling
    return {static_cast<int>(std::floor(p.x - p.w / 2 - m)), static_cast<int>(std::floor(top)),
            static_cast<int>(std::ceil(p.x + p.w / 2 + m)), static_cast<int>(std::ceil(p.y + m))};
}

bool PropPainter::HasCord(const Prop& p) {
    // The gen:: is needed: a plain HasCord here would find this member and call itself without
    // end.
    return gen::HasCord(p);
}

bool PropPainter::MirrorShows(PropKind k) {
    // Mirroring these moves one compact part across, so the change stays one region.
    // A bust is left out: its only asymmetry is a small nose.
    return k == PropKind::Sign || k == PropKind::Telescope || k == PropKind::Cat || k == PropKind::Spotlight;
}

// Wider than MirrorShows: it lists the kinds whose drawing can differ when mirrored, even where
// the difference is small or spread out.
bool PropPainter::IsAsymmetric(PropKind k) {
    switch (k) {
        case PropKind::Person:
        case PropKind::Chair:
        case PropKind::Telescope:
        case PropKind::Bust:
        case PropKind::Cat:
        case PropKind::Sign:
        case PropKind::Umbrella:
        case PropKind::Plant:
        case PropKind::Balloon:
        case PropKind::Spotlight:
        case PropKind::Crate:
        case PropKind::BookStack:
            return true;
        default:
            return false;
    }
}

// Height of the surface on which things can stand, as a share of the prop's height; 0 means that
// nothing can be put on it. The values repeat the painters', such as 0.62 for tables, and must
// change with them.
double PropPainter::TopHeight(PropKind k) {
    switch (k) {
        case PropKind::Table:
            return 0.62;
        case PropKind::Crate:
            return 1.0;
        case PropKind::Barrel:
            return 1.0;
        case PropKind::Drum:
            return 0.92;
        case PropKind::Bench:
            return 0.6;
        case PropKind::Suitcase:
            return 0.84;
        case PropKind::Shelf:
            return 0.14;
        default:
            return 0;
    }
}

double PropPainter::SeatHeight(const Prop& p) {
    // For a sitting person the seat is above the feet, so the place of the figure has to be set
    // lower by this share of its height. Others stand on their base and get 0.
    return p.kind == PropKind::Person && p.support == Support::Top ? kSeat : 0.0;
}

bool PropPainter::IsGlowing(PropKind k) {
    return k == PropKind::HangingLamp || k == PropKind::StreetLamp || k == PropKind::Lantern ||
           k == PropKind::Candle;
}

void PropPainter::Paint(cairo_t* cr, const Prop& p, const Scene& scene) {
    // One outline width for the whole prop, from its full size; painters scale it for finer
    // details.
    const double lw = Line(p.w, p.h);
    cairo_save(cr);
    // Shadow and cord are drawn in picture coordinates, before the origin moves. What floats on
    // water casts no shadow here.
    if (p.layer == Layer::Floor && p.support != Support::Water) {
        draw::SoftShadowEllipse(cr, p.x + p.w * 0.06, p.y - 2, p.w * 0.55, std::max(6.0, p.w * 0.1),
                                Color{0.02, 0.03, 0.08, 0.55});
    }
    if (HasCord(p)) {
        cairo_move_to(cr, p.x, 0);
        // The cord ends 0.08h below the top of the box, so the object painted afterwards covers
        // its end.
        cairo_line_to(cr, p.x, p.y - p.h * 0.92);
        draw::SetColor(cr, kInk.Shade(0.25));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_translate(cr, p.x, p.y);
    // Comes after the shadow and the cord, so these keep their place and a mirrored prop still has
    // its shadow offset to the right. The painters need not know about it.
    if (p.isMirrored) cairo_scale(cr, -1, 1);
    // Painters for lamps, lanterns, candles, spotlights and evidence also get the scene, and the
    // posters and frames its episode, for the light and the theme. There is no default, so a kind
    // without a case would show nothing but its shadow or cord.
    switch (p.kind) {
        case PropKind::Crate:
            Crate(cr, p, lw);
            break;
        case PropKind::Barrel:
            Barrel(cr, p, lw);
            break;
        case PropKind::Person:
            Person(cr, p, lw);
            break;
        case PropKind::HangingLamp:
            HangingLamp(cr, p, scene, lw);
            break;
        case PropKind::StreetLamp:
            StreetLamp(cr, p, scene, lw);
            break;
        case PropKind::Poster:
            Poster(cr, p, scene.episode, lw);
            break;
        case PropKind::Frame:
            Frame(cr, p, scene.episode, lw);
            break;
        case PropKind::Chair:
            Chair(cr, p, lw);
            break;
        case PropKind::Table:
            Table(cr, p, lw);
            break;
        case PropKind::Plant:
            Plant(cr, p, lw);
            break;
        case PropKind::Suitcase:
            Suitcase(cr, p, lw);
            break;
        case PropKind::Bench:
            Bench(cr, p, lw);
            break;
        case PropKind::WallClock:
            WallClock(cr, p, lw);
            break;
        case PropKind::Bookshelf:
            Bookshelf(cr, p, lw);
            break;
        case PropKind::BookStack:
            BookStack(cr, p, lw);
            break;
        case PropKind::Bottle:
            Bottle(cr, p, lw);
            break;
        case PropKind::Vase:
            Vase(cr, p, lw);
            break;
        case PropKind::Bunting:
            Bunting(cr, p, lw);
            break;
        case PropKind::Balloon:
            Balloon(cr, p, lw);
            break;
        case PropKind::Drum:
            Drum(cr, p, lw);
            break;
        case PropKind::Ball:
            Ball(cr, p, lw);
            break;
        case PropKind::Umbrella:
            Umbrella(cr, p, lw);
            break;
        case PropKind::Lantern:
            Lantern(cr, p, scene, lw);
            break;
        case PropKind::Gear:
            Gear(cr, p, lw);
            break;
        case PropKind::Telescope:
            Telescope(cr, p, lw);
            break;
        case PropKind::Globe:
            Globe(cr, p, lw);
            break;
        case PropKind::Bust:
            Bust(cr, p, lw);
            break;
        case PropKind::Cat:
            Cat(cr, p, lw);
            break;
        case PropKind::Sack:
            Sack(cr, p, lw);
            break;
        case PropKind::Rope:
            Rope(cr, p, lw);
            break;
        case PropKind::Sign:
            Sign(cr, p, lw);
            break;
        case PropKind::Candle:
            Candle(cr, p, scene, lw);
            break;
        case PropKind::Chest:
            Chest(cr, p, lw);
            break;
        case PropKind::FruitBasket:
            FruitBasket(cr, p, lw);
            break;
        case PropKind::Stall:
            Stall(cr, p, lw);
            break;
        case PropKind::Column:
            Column(cr, p, lw);
            break;
        case PropKind::GrandClock:
            GrandClock(cr, p, lw);
            break;
        case PropKind::MusicStand:
            MusicStand(cr, p, lw);
            break;
        case PropKind::Spotlight:
            Spotlight(cr, p, scene, lw);
            break;
        case PropKind::Evidence:
            EvidenceItem(cr, p, scene, lw);
            break;
        case PropKind::Shelf:
            Shelf(cr, p, lw);
            break;
        case PropKind::Clutter:
            Clutter(cr, p, lw);
            break;
        case PropKind::JugglingPins:
            JugglingPins(cr, p, lw);
            break;
        case PropKind::DepartureBoard:
            DepartureBoard(cr, p, lw);
            break;
        case PropKind::Anchor:
            Anchor(cr, p, lw);
            break;
        case PropKind::Harp:
            Harp(cr, p, lw);
            break;
        case PropKind::Poppies:
            Poppies(cr, p, lw);
            break;
        case PropKind::Orrery:
            Orrery(cr, p, lw);
            break;
        case PropKind::Amphora:
            Amphora(cr, p, lw);
            break;
        case PropKind::Cuckoo:
            Cuckoo(cr, p, lw);
            break;
        case PropKind::Goods:
            Goods(cr, p, lw);
            break;
        case PropKind::PosterBoard:
            PosterBoard(cr, p, scene.episode, lw);
            break;
        case PropKind::Boat:
            Boat(cr, p, lw);
            break;
        case PropKind::ThemeProp:
            ThemeThing(cr, p, lw);
            break;
    }
    // Brings back the origin, mirroring, line width and clip as they were, so the next prop starts
    // clean.
    cairo_restore(cr);
}

}  // namespace content::gen
