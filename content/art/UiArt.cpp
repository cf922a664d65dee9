/*
 * Queues the drawing jobs for the interface textures: buttons, stage HUD, marks, panels, bubbles,
 * tutorial hands, result shows and particles. AddUiJobs passes a name, a pixel size and a painting
 * lambda to Add, which stores them as an ArtJob; the painting happens when that lambda is called
 * with a cairo context. The lambdas share painters for buttons, panels and shapes, and icons come
 * from DrawIcon, which works in small units around the origin and needs the caller to move and
 * scale first. Path, clip, dash, fill rule and transform live in the context, so a step that
 * changes one must undo it before later shapes.
 */
#include "art/UiArt.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "art/ArtCatalog.h"

namespace content::art {

namespace {
constexpr double kPi = std::numbers::pi;
using namespace palette;

// Drawn in icon units, with the lens centre up and left of the origin so that lens and handle
// together sit in the middle. The handle is 1.6 times as thick as the rim.
void Magnifier(cairo_t* cr, const Rgba& c, double lw) {
    // cairo_arc joins the current point, if there is one, to the start of the arc with a straight
    // line. Starting a new sub-path drops that point; the other full circles here do the same.
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.18, -0.18, 0.52, 0, 2 * kPi);
    RoundStroke(cr, c, lw);
    cairo_move_to(cr, 0.2, 0.2);
    cairo_line_to(cr, 0.72, 0.72);
    RoundStroke(cr, c, lw * 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    // Angles grow clockwise because y points down, so 1.1 pi to 1.5 pi is the upper left of the
    // lens. The glint is faint white whatever colour the icon has.
    cairo_arc(cr, -0.18, -0.18, 0.36, kPi * 1.1, kPi * 1.5);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
}

void ClockGlyph(cairo_t* cr, const Rgba& c, double lw) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0.05, 0.72, 0, 2 * kPi);
    RoundStroke(cr, c, lw);
    // Both hands start at the dial's centre, (0, 0.05). The second move_to makes them separate
    // sub-paths of one stroke.
    cairo_move_to(cr, 0, 0.05);
    cairo_line_to(cr, 0, -0.4);
    cairo_move_to(cr, 0, 0.05);
    cairo_line_to(cr, 0.3, 0.25);
    RoundStroke(cr, c, lw);
    // The crown bar lies at -0.9, clear of the dial, whose top is at 0.05 - 0.72 = -0.67.
    cairo_move_to(cr, -0.25, -0.9);
    cairo_line_to(cr, 0.25, -0.9);
    RoundStroke(cr, c, lw);
}

// The cone alone. DrawIcon adds the waves or the cross to its right, which is why the shape ends
// at x = -0.05.
void Speaker(cairo_t* cr, const Rgba& c) {
    cairo_move_to(cr, -0.8, -0.28);
    cairo_line_to(cr, -0.45, -0.28);
    cairo_line_to(cr, -0.05, -0.65);
    cairo_line_to(cr, -0.05, 0.65);
    cairo_line_to(cr, -0.45, 0.28);
    cairo_line_to(cr, -0.8, 0.28);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

void Note(cairo_t* cr, const Rgba& c) {
    EllipsePath(cr, -0.35, 0.5, 0.26, 0.2);
    EllipsePath(cr, 0.45, 0.35, 0.26, 0.2);
    SetColor(cr, c);
    cairo_fill(cr);
    // The stems stand just inside the right edge of the heads: the left head ends at -0.35 + 0.26
    // = -0.09 and its stem is at -0.13. Stroke and head therefore overlap with no gap.
    cairo_move_to(cr, -0.13, 0.5);
    cairo_line_to(cr, -0.13, -0.6);
    cairo_line_to(cr, 0.67, -0.78);
    cairo_line_to(cr, 0.67, 0.35);
    RoundStroke(cr, c, 0.14);
    cairo_move_to(cr, -0.13, -0.3);
    cairo_line_to(cr, 0.67, -0.48);
    RoundStroke(cr, c, 0.14);
}

// Drawn last, over a finished glyph. The wide dark stroke goes down first and the coloured one,
// half as wide, covers its middle, which leaves 0.075 of dark on either side to part the slash
// from a glyph of the same colour.
void Slash(cairo_t* cr, const Rgba& c) {
    cairo_move_to(cr, -0.8, -0.8);
    cairo_line_to(cr, 0.8, 0.8);
    RoundStroke(cr, Rgba{0.1, 0.12, 0.2, 0.9}, 0.3);
    cairo_move_to(cr, -0.8, -0.8);
    cairo_line_to(cr, 0.8, 0.8);
    RoundStroke(cr, c, 0.15);
}

void Person(cairo_t* cr, const Rgba& c) {
    EllipsePath(cr, 0, -0.38, 0.3, 0.32);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_move_to(cr, -0.65, 0.8);
    cairo_curve_to(cr, -0.65, 0.15, 0.65, 0.15, 0.65, 0.8);
    cairo_close_path(cr);
    // The source colour survives a fill, so the one set for the head also paints the shoulders.
    cairo_fill(cr);
}

}  // namespace

// Paints the named glyph at the origin, within about -1 to 1 on both axes and with y down. Widths
// are in the same units and grow with the caller's scale. A name that matches no branch draws
// nothing and raises no error, so a new icon needs a branch here as well as an entry in the lists
// below.
void DrawIcon(cairo_t* cr, std::string_view icon, const Rgba& c) {
    const double lw = 0.16;
    if (icon == "option") {
        // Cog.
        cairo_new_sub_path(cr);
        for (int i = 0; i < 32; ++i) {
            const double a = i * 2 * kPi / 32;
            // Of every four points two lie on the outer radius and two on the inner, so 32 points
            // make 8 teeth. Points 0 and 1, at 0 and 11.25 degrees, form a tooth; points 2 and 3
            // form the gap after it.
            const double r = (i % 4 < 2) ? 0.82 : 0.62;
            if (i == 0)
                cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
            else
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        }
        cairo_close_path(cr);
        EllipsePath(cr, 0, 0, 0.28, 0.28);
        // Even-odd turns the circle inside the cog into a hole whichever way the two outlines run.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetColor(cr, c);
        cairo_fill(cr);
        // The fill rule stays in the context after the fill. Without this reset, overlapping
        // shapes drawn later would show holes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else if (icon == "back") {
        cairo_move_to(cr, 0.7, 0);
        cairo_line_to(cr, -0.6, 0);
        RoundStroke(cr, c, lw * 1.2);
        cairo_move_to(cr, -0.1, -0.5);
        cairo_line_to(cr, -0.65, 0);
        cairo_line_to(cr, -0.1, 0.5);
        RoundStroke(cr, c, lw * 1.2);
    } else if (icon == "close") {
        cairo_move_to(cr, -0.55, -0.55);
        cairo_line_to(cr, 0.55, 0.55);
        cairo_move_to(cr, 0.55, -0.55);
        cairo_line_to(cr, -0.55, 0.55);
        RoundStroke(cr, c, lw * 1.3);
    } else if (icon == "hint") {
        Magnifier(cr, c, lw);
    } else if (icon == "time_plus") {
        cairo_save(cr);
        // The clock is shrunk and moved up and left to make room for the badge. Its line is passed
        // 1.1 times wider, which nearly makes up for the scale: 0.16 * 1.1 * 0.85 is about 0.15.
        cairo_translate(cr, -0.15, 0.05);
        cairo_scale(cr, 0.85, 0.85);
        ClockGlyph(cr, c, lw * 1.1);
        cairo_restore(cr);
        EllipsePath(cr, 0.58, 0.55, 0.34, 0.34);
        // The badge keeps teal and white whatever colour is asked for. It is drawn after the
        // restore, so its numbers are plain icon units.
        SetColor(cr, teal);
        cairo_fill(cr);
        cairo_move_to(cr, 0.58, 0.38);
        cairo_line_to(cr, 0.58, 0.72);
        cairo_move_to(cr, 0.41, 0.55);
        cairo_line_to(cr, 0.75, 0.55);
        RoundStroke(cr, white, 0.1);
    } else if (icon == "play") {
        cairo_move_to(cr, -0.38, -0.62);
        cairo_line_to(cr, 0.62, 0);
        cairo_line_to(cr, -0.38, 0.62);
        cairo_close_path(cr);
        SetColor(cr, c);
        // The path is kept for the stroke that follows, which rounds the triangle's corners and
        // grows it by 0.06 all round.
        cairo_fill_preserve(cr);
        RoundStroke(cr, c, 0.12);
    } else if (icon == "next") {
        for (int i = 0; i < 2; ++i) {
            // x is -0.35 and then 0.10, so the chevrons' tips are at -0.05 and 0.40.
            const double x = -0.35 + i * 0.45;
            cairo_move_to(cr, x - 0.2, -0.55);
            cairo_line_to(cr, x + 0.3, 0);
            cairo_line_to(cr, x - 0.2, 0.55);
            RoundStroke(cr, c, lw * 1.2);
        }
    } else if (icon == "retry") {
        // A circular arrow: most of a circle, open at the upper right, with a solid head that
        // points on round the way it runs.
        const double r = 0.56, start = kPi * 0.05, end = kPi * 1.62;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r, start, end);
        RoundStroke(cr, c, lw * 1.1);
        const double px = r * std::cos(end), py = r * std::sin(end);
        // (tx, ty) is the unit direction of travel at the arc's end and (nx, ny) points outward
        // from the centre. The head is built from these two, so it follows along if the end angle
        // changes.
        const double tx = -std::sin(end), ty = std::cos(end), nx = std::cos(end), ny = std::sin(end);
        // The tip lies 0.34 ahead along the tangent. The two base corners lie 0.24 to either side
        // and 0.04 behind the end, so the base overlaps the stroke.
        cairo_move_to(cr, px + tx * 0.34, py + ty * 0.34);
        cairo_line_to(cr, px + nx * 0.24 - tx * 0.04, py + ny * 0.24 - ty * 0.04);
        cairo_line_to(cr, px - nx * 0.24 - tx * 0.04, py - ny * 0.24 - ty * 0.04);
        cairo_close_path(cr);
        SetColor(cr, c);
        cairo_fill(cr);
    } else if (icon == "menu") {
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row. The squares run from -0.62 to -0.08 and
            // from 0.08 to 0.62, centred with a gap of 0.16.
            RoundedRectPath(cr, (i % 2 ? 0.08 : -0.62), (i / 2 ? 0.08 : -0.62), 0.54, 0.54, 0.12);
        }
        SetColor(cr, c);
        cairo_fill(cr);
    } else if (icon == "home") {
        cairo_move_to(cr, -0.75, -0.05);
        cairo_line_to(cr, 0, -0.7);
        cairo_line_to(cr, 0.75, -0.05);
        RoundStroke(cr, c, lw);
        // The walls begin at y = -0.2, just under the roof line, which passes x = -0.5 at about
        // -0.27. The thickness of the two strokes closes the rest, and nothing sticks out above
        // the roof.
        cairo_move_to(cr, -0.5, -0.2);
        cairo_line_to(cr, -0.5, 0.65);
        cairo_line_to(cr, 0.5, 0.65);
        cairo_line_to(cr, 0.5, -0.2);
        RoundStroke(cr, c, lw);
        RoundedRectPath(cr, -0.15, 0.2, 0.3, 0.45, 0.05);
        SetColor(cr, c);
        cairo_fill(cr);
    } else if (icon == "music_on" || icon == "music_off") {
        Note(cr, c);
        if (icon == "music_off") Slash(cr, c);
    } else if (icon == "sound_on" || icon == "sound_off") {
        Speaker(cr, c);
        if (icon == "sound_on") {
            for (int i = 0; i < 2; ++i) {
                cairo_new_sub_path(cr);
                // Two waves of radius 0.38 and 0.68 around the cone's mouth, each spanning 45
                // degrees above and below the horizontal.
                cairo_arc(cr, -0.05, 0, 0.38 + i * 0.3, -kPi / 4, kPi / 4);
                RoundStroke(cr, c, 0.12);
            }
        } else {
            cairo_move_to(cr, 0.25, -0.3);
            cairo_line_to(cr, 0.8, 0.3);
            cairo_move_to(cr, 0.8, -0.3);
            cairo_line_to(cr, 0.25, 0.3);
            RoundStroke(cr, c, 0.14);
        }
    } else if (icon == "language") {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 0.72, 0, 2 * kPi);
        RoundStroke(cr, c, 0.11);
        EllipsePath(cr, 0, 0, 0.3, 0.72);
        RoundStroke(cr, c, 0.09);
        cairo_move_to(cr, -0.72, 0);
        cairo_line_to(cr, 0.72, 0);
        // The upper and lower parallels end at 0.62 because a circle of radius 0.72 is that wide
        // at a height of 0.36: the root of 0.5184 - 0.1296 is about 0.62.
        cairo_move_to(cr, -0.62, -0.36);
        cairo_line_to(cr, 0.62, -0.36);
        cairo_move_to(cr, -0.62, 0.36);
        cairo_line_to(cr, 0.62, 0.36);
        RoundStroke(cr, c, 0.08);
    } else if (icon == "achievements" || icon == "achievements_off") {
        cairo_move_to(cr, -0.45, -0.65);
        cairo_line_to(cr, 0.45, -0.65);
        cairo_curve_to(cr, 0.45, 0.05, 0.2, 0.2, 0, 0.22);
        cairo_curve_to(cr, -0.2, 0.2, -0.45, 0.05, -0.45, -0.65);
        cairo_close_path(cr);
        SetColor(cr, c);
        cairo_fill(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_sub_path(cr);
            // cairo_arc runs towards growing angles. The left handle goes from 90 to 270 degrees
            // by way of 180 and bulges left; the right one goes from -90 to 90 by way of 0 and
            // bulges right.
            cairo_arc(cr, side * 0.5, -0.38, 0.2, side < 0 ? kPi * 0.5 : -kPi * 0.5,
                      side < 0 ? kPi * 1.5 : kPi * 0.5);
            RoundStroke(cr, c, 0.1);
        }
        cairo_rectangle(cr, -0.08, 0.2, 0.16, 0.3);
        RoundedRectPath(cr, -0.38, 0.48, 0.76, 0.2, 0.05);
        SetColor(cr, c);
        cairo_fill(cr);
        if (icon == "achievements_off") Slash(cr, c);
    } else if (icon == "signin" || icon == "signout") {
        // Game pad: the games service. Its cross and buttons are cut in a colour that stands
        // out from the pad's, which is dark on the amber sign-in button.
        RoundedRectPath(cr, -0.8, -0.4, 1.6, 0.85, 0.4);
        SetColor(cr, c);
        cairo_fill(cr);
        // Amber is chosen for a pad that is both dark and nearly opaque. The shadow pass in
        // RoundButton is black at 0.35 alpha, fails the alpha test and so gets the navy.
        const Rgba hole = c.Luminance() < 0.3 && c.a > 0.9 ? amber : Rgba{0.12, 0.15, 0.26, 1};
        cairo_move_to(cr, -0.45, -0.12);
        cairo_line_to(cr, -0.45, 0.18);
        cairo_move_to(cr, -0.6, 0.03);
        cairo_line_to(cr, -0.3, 0.03);
        RoundStroke(cr, hole, 0.1);
        EllipsePath(cr, 0.35, -0.05, 0.08, 0.08);
        EllipsePath(cr, 0.52, 0.12, 0.08, 0.08);
        SetColor(cr, hole);
        cairo_fill(cr);
        if (icon == "signout") Slash(cr, c);
    } else if (icon == "guest") {
        Person(cr, c);
    } else if (icon == "video") {
        RoundedRectPath(cr, -0.78, -0.52, 1.56, 1.04, 0.18);
        SetColor(cr, c);
        cairo_fill(cr);
        cairo_move_to(cr, -0.2, -0.28);
        cairo_line_to(cr, 0.3, 0);
        cairo_line_to(cr, -0.2, 0.28);
        cairo_close_path(cr);
        SetColor(cr, Rgba{0.12, 0.15, 0.26, 1});
        cairo_fill(cr);
    } else if (icon == "lock") {
        cairo_new_sub_path(cr);
        // The half circle over the top ends at (0.36, -0.2), and the next line continues it down
        // as the right leg. The left leg is a sub-path of its own.
        cairo_arc(cr, 0, -0.2, 0.36, kPi, 2 * kPi);
        cairo_line_to(cr, 0.36, 0.05);
        cairo_move_to(cr, -0.36, 0.05);
        cairo_line_to(cr, -0.36, -0.2);
        RoundStroke(cr, c, 0.14);
        // Drawn after the shackle, whose legs reach down to 0.05 while the body starts at 0, so
        // their ends are covered.
        RoundedRectPath(cr, -0.58, 0.0, 1.16, 0.8, 0.14);
        SetColor(cr, c);
        cairo_fill(cr);
        EllipsePath(cr, 0, 0.34, 0.1, 0.1);
        SetColor(cr, Rgba{0.12, 0.15, 0.26, 1});
        cairo_fill(cr);
    } else if (icon == "star") {
        StarPath(cr, 0, 0.05, 0.85, 0.38, 5);
        SetColor(cr, c);
        cairo_fill(cr);
    }
}

// size is the number of pixels to one icon unit, so a glyph comes out up to about twice that wide.
// The lock at size 26 has a shackle line of 0.14 * 26, or about 3.6 pixels.
void IconAt(cairo_t* cr, std::string_view icon, double x, double y, double size, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size, size);
    DrawIcon(cr, icon, c);
    cairo_restore(cr);
}

// All numbers below are for a 144 pixel button and are scaled to the real size: at 176 the factor
// is about 1.22. The closing restores give the caller back its own coordinates.
void RoundButton(cairo_t* cr, double size, ButtonState state, std::string_view icon) {
    const double s = size / 144.0;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    const bool pressed = state == ButtonState::Pressed;
    const bool disabled = state == ButtonState::Disabled;
    // A pressed button sits 4 units lower. Its shadow gets smaller and closer at the same time, so
    // the button seems to sink.
    const double cy = pressed ? 74 : 70;
    SoftShape(
        cr, [&](cairo_t* c) { EllipsePath(c, 72, 76, 58, 58); }, pressed ? 4 : 8, Hex(0x000000, 0.5), 0,
        pressed ? 2 : 5);
    const Rgba rim = disabled ? Hex(0x8a8a92) : brass;
    const Rgba face0 = disabled ? Hex(0x50535e) : (pressed ? Hex(0x1b2440) : Hex(0x2d3c62));
    const Rgba face1 = disabled ? Hex(0x3a3c44) : (pressed ? Hex(0x141a2e) : Hex(0x1b2440));
    EllipsePath(cr, 72, cy, 62, 62);
    SetLinear(cr, 0, cy - 62, 0, cy + 62, {{0, Shade(rim, 0.35)}, {0.5, rim}, {1, Shade(rim, -0.35)}});
    cairo_fill(cr);
    // The face has radius 54 on a rim of 62, which leaves a metal ring 8 units wide.
    EllipsePath(cr, 72, cy, 54, 54);
    SetLinear(cr, 0, cy - 54, 0, cy + 54, {{0, face0}, {1, face1}});
    cairo_fill(cr);
    // Gloss on the upper half.
    if (!pressed) {
        cairo_save(cr);
        EllipsePath(cr, 72, cy, 54, 54);
        // The gloss ellipse reaches from cy - 74 to cy - 6, past the top of the face, so it is
        // clipped to the face circle. A clip can be widened again only by a restore, hence the
        // inner save.
        cairo_clip(cr);
        EllipsePath(cr, 72, cy - 40, 60, 34);
        cairo_set_source_rgba(cr, 1, 1, 1, disabled ? 0.05 : 0.1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const Rgba ic = disabled ? Hex(0x9a9ca6) : amber;
    cairo_save(cr);
    cairo_translate(cr, 72, cy);
    // One icon unit becomes 30, so a glyph of up to 60 units across fits the face's 108.
    cairo_scale(cr, 30, 30);
    cairo_save(cr);
    // The shadow is the same icon in translucent black, 0.08 * 30 = 2.4 units lower. It has its
    // own save, so the coloured icon after it is back in the centre.
    cairo_translate(cr, 0, 0.08);
    DrawIcon(cr, icon, Rgba{0, 0, 0, 0.35});
    cairo_restore(cr);
    DrawIcon(cr, icon, ic);
    cairo_restore(cr);
    cairo_restore(cr);
}

// Sizes are fractions of the height, so the same code serves the 560 x 144 and the 300 x 100
// buttons. primary chooses the gold look over the navy one; the disabled grey wins over both.
void WideButton(cairo_t* cr, double w, double h, ButtonState state, bool primary) {
    const bool pressed = state == ButtonState::Pressed;
    const bool disabled = state == ButtonState::Disabled;
    const double m = h * 0.1;
    const double r = (h - 2 * m) * 0.42;
    const double dy = pressed ? h * 0.03 : 0;
    // The body is h * 0.03 shorter than the space between the margins, the same distance a press
    // moves it down. At h = 144 a pressed body ends at 14.4 + 4.32 + 110.88 = 129.6, exactly on
    // the bottom margin.
    auto body = [&](cairo_t* c) { RoundedRectPath(c, m, m + dy, w - 2 * m, h - 2 * m - h * 0.03, r); };
    SoftShape(cr, body, pressed ? h * 0.03 : h * 0.06, Hex(0x000000, 0.5), 0, pressed ? h * 0.01 : h * 0.035);
    Rgba top, bottom, rim;
    if (disabled) {
        top = Hex(0x6a6c76), bottom = Hex(0x4a4c56), rim = Hex(0x8a8a92);
    } else if (primary) {
        top = pressed ? Hex(0xd9993d) : Hex(0xf6cf7a), bottom = pressed ? Hex(0xb5782a) : Hex(0xd9993d),
        rim = Hex(0x8a5a1e);
    } else {
        top = pressed ? Hex(0x1b2440) : Hex(0x33446e), bottom = pressed ? Hex(0x141a2e) : Hex(0x1b2440),
        rim = brass;
    }
    body(cr);
    SetLinear(cr, 0, m + dy, 0, h - m, {{0, top}, {1, bottom}});
    FillThenOutline(cr, rim, h * 0.035);
    // The shine is left out when the button is pressed or disabled, which helps to tell the three
    // looks apart.
    if (!pressed && !disabled) {
        RoundedRectPath(cr, m + r * 0.5, m + h * 0.06, w - 2 * m - r, (h - 2 * m) * 0.36, r * 0.6);
        cairo_set_source_rgba(cr, 1, 1, 1, primary ? 0.25 : 0.08);
        cairo_fill(cr);
    }
}

// Layers from the bottom up: shadow, paper gradient, grain with browned edges, inner rule,
// outline. The seed sets the pattern of the grain, so panels given different seeds do not share
// it.
void PaperPanel(cairo_t* cr, double w, double h, double radius, std::uint32_t seed) {
    // The margin holds the shadow. A 1120 x 1400 panel gets 1120 * 0.04 + 8 = 52.8 pixels.
    const double m = std::min(w, h) * 0.04 + 8;
    // The card ends another 0.3 m above the bottom margin, because the shadow is pushed down by
    // 0.35 m and needs more room there.
    auto card = [&](cairo_t* c) { RoundedRectPath(c, m, m, w - 2 * m, h - 2 * m - m * 0.3, radius); };
    SoftShape(cr, card, m * 0.8, Hex(0x000000, 0.55), 0, m * 0.35);
    card(cr);
    SetLinear(cr, 0, m, 0, h - m, {{0, Shade(paper, 0.35)}, {1, paper}});
    cairo_fill(cr);
    cairo_save(cr);
    card(cr);
    // Grain and browning cover whole rectangles; the clip holds them within the card's rounded
    // corners. It has to be gone before the outline, or the outer half of that line would be cut
    // off.
    cairo_clip(cr);
    PaperGrain(cr, m, m, w - 2 * m, h - 2 * m, seed, 0.1);
    SetRadial(cr, w / 2, h / 2, std::min(w, h) * 0.3, std::max(w, h) * 0.7,
              {{0, Hex(0xffffff, 0)}, {1, Hex(0xb09060, 0.25)}});
    cairo_paint(cr);
    cairo_restore(cr);
    // Double brass rule inside the edge.
    RoundedRectPath(cr, m + 12, m + 12, w - 2 * m - 24, h - 2 * m - m * 0.3 - 24, std::max(2.0, radius - 10));
    StrokePath(cr, WithAlpha(brass, 0.7), 3);
    card(cr);
    StrokePath(cr, paperDark, 2);
}

// Uses the same margin and card shape as PaperPanel, so the two kinds can be swapped at equal size
// without moving what is laid out on them.
void DarkPanel(cairo_t* cr, double w, double h, double radius) {
    const double m = std::min(w, h) * 0.04 + 8;
    auto card = [&](cairo_t* c) { RoundedRectPath(c, m, m, w - 2 * m, h - 2 * m - m * 0.3, radius); };
    SoftShape(cr, card, m * 0.8, Hex(0x000000, 0.6), 0, m * 0.35);
    card(cr);
    SetLinear(cr, 0, m, 0, h - m, {{0, Hex(0x2a3960, 0.97)}, {1, Hex(0x141a2e, 0.97)}});
    FillThenOutline(cr, brass, 5);
    RoundedRectPath(cr, m + 12, m + 12, w - 2 * m - 24, h - 2 * m - m * 0.3 - 24, std::max(2.0, radius - 10));
    StrokePath(cr, WithAlpha(amber, 0.35), 2);
    // Corner filigree.
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks left or right and i / 2 top or bottom. The lower stars also subtract 0.3 m,
        // since the card ends that much higher, and so sit 30 pixels inside each edge.
        const double x = (i % 2) ? w - m - 30 : m + 30, y = (i / 2) ? h - m - m * 0.3 - 30 : m + 30;
        StarPath(cr, x, y, 9, 3.5, 4);
        SetColor(cr, WithAlpha(amber, 0.8));
        cairo_fill(cr);
    }
}

namespace {

// A tab from the bottom edge (y = 112) up to `top`, rounded by `corner` at the top.
void TabPath(cairo_t* cr, double left, double right, double top, double corner) {
    cairo_move_to(cr, left, 112);
    cairo_line_to(cr, left, top + corner);
    cairo_curve_to(cr, left, top + 8, left + 8, top, left + corner, top);
    cairo_line_to(cr, right - corner, top);
    cairo_curve_to(cr, right - 8, top, right, top + 8, right, top + corner);
    cairo_line_to(cr, right, 112);
    cairo_close_path(cr);
}

// A ring between two radii, filled (the inner circle runs the other way).
void AnnulusPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, inner, 2 * kPi, 0);
}

// The common path prefix is added here, so callers pass the bare texture name. opaque is off
// unless asked for; the stage background, which paints its whole canvas, turns it on.
void Add(std::vector<ArtJob>& jobs, std::string path, int w, int h, std::function<void(cairo_t*)> f,
         bool opaque = false) {
    jobs.push_back({"Textures/UI/" + path, w, h, std::move(f), opaque});
}

// width is centred on r: a ring of radius 94 and width 22 covers 83 to 105.
void Ring(cairo_t* cr, double cx, double cy, double r, double width, const Rgba& c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    StrokePath(cr, c, width);
}

void Cross(cairo_t* cr, double cx, double cy, double r, double width, const Rgba& c) {
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    cairo_move_to(cr, cx + r, cy - r);
    cairo_line_to(cr, cx - r, cy + r);
    RoundStroke(cr, c, width);
}

void Hand(cairo_t* cr, bool apart) {
    // A right hand seen from the back; thumb and index finger spread apart or pinched together,
    // with a glowing touch point under each fingertip.
    const Rgba skin = Hex(0xf6d7bf), line = Hex(0x6a4a3a);
    // This shift is not undone, so anything drawn after Hand on the same context would be moved by
    // (18, 16) too.
    cairo_translate(cr, 18, 16);
    // (px, py) is the joint the digit turns about. angle is measured from straight up, positive to
    // the right, and length runs from the joint to the fingertip.
    struct Digit {
        double px, py, angle, length, width;
    };
    const double deg = kPi / 180;
    // The angles and lengths set the distance between the fingertips: about 188 pixels when apart
    // and about 52 when pinched. Joints and widths are the same in both poses.
    const Digit index = apart ? Digit{178, 200, 10 * deg, 150, 38} : Digit{178, 200, -18 * deg, 118, 38};
    const Digit thumb = apart ? Digit{150, 240, -64 * deg, 112, 40} : Digit{150, 240, -24 * deg, 140, 40};
    // Gives the touch point, a little short of the fingertip. y is subtracted because up is
    // negative. The open index, 150 long and 38 wide, is measured at 150 - 17.1 = 132.9 from its
    // joint, which puts it near (201, 69).
    auto tip = [](const Digit& d) {
        return std::pair{d.px + (d.length - d.width * 0.45) * std::sin(d.angle),
                         d.py - (d.length - d.width * 0.45) * std::cos(d.angle)};
    };
    auto digit = [&](const Digit& d) {
        cairo_save(cr);
        cairo_translate(cr, d.px, d.py);
        cairo_rotate(cr, d.angle);
        // The shape runs 30 pixels past the joint, so that its rounded lower end is buried in the
        // palm.
        RoundedRectPath(cr, -d.width / 2, -d.length, d.width, d.length + 30, d.width / 2);
        FillStroke(cr, skin, line, 6);
        EllipsePath(cr, 0, -d.length + d.width * 0.5, d.width * 0.28, d.width * 0.22);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    // Touch glows first, so the fingers lie over them.
    for (const Digit* d : {&index, &thumb}) {
        const auto [x, y] = tip(*d);
        SoftShape(
            cr, [&](cairo_t* c) { EllipsePath(c, x, y, 26, 26); }, 12, WithAlpha(amber, 0.85));
        Ring(cr, x, y, 30, 4, WithAlpha(amber, 0.95));
    }
    // Order makes the depth: the palm hides the root of the thumb, and the index finger, drawn
    // after the palm and the folded fingers, lies on top of them.
    digit(thumb);
    // Palm with the three folded fingers.
    cairo_move_to(cr, 128, 330);
    cairo_curve_to(cr, 112, 270, 118, 220, 160, 196);
    cairo_curve_to(cr, 210, 172, 262, 186, 270, 232);
    cairo_curve_to(cr, 278, 276, 252, 306, 244, 330);
    cairo_close_path(cr);
    FillStroke(cr, skin, line, 6);
    for (int i = 0; i < 3; ++i) {
        EllipsePath(cr, 212 + i * 20, 206 + i * 16, 22, 16);
        FillStroke(cr, Shade(skin, -0.05), line, 5);
    }
    digit(index);
    if (apart) {
        // Arrows outward along the spread.
        for (const Digit* d : {&index, &thumb}) {
            const auto [x, y] = tip(*d);
            // The unit direction in which the digit points. (-ay, ax) is at right angles to it and
            // gives the two barbs, each 14 back from the end and 10 to the side.
            const double ax = std::sin(d->angle), ay = -std::cos(d->angle);
            const double ex = x + ax * 50, ey = y + ay * 50;
            // The arrow starts 34 from the touch point, just outside the ring, whose outer edge is
            // at 30 + 2.
            cairo_move_to(cr, x + ax * 34, y + ay * 34);
            cairo_line_to(cr, ex, ey);
            cairo_move_to(cr, ex - ax * 14 - ay * 10, ey - ay * 14 + ax * 10);
            cairo_line_to(cr, ex, ey);
            cairo_line_to(cr, ex - ax * 14 + ay * 10, ey - ay * 14 - ax * 10);
            RoundStroke(cr, WithAlpha(white, 0.9), 6);
        }
    }
}

void Finger(cairo_t* cr) {
    // Pointing finger for tutorials, tip at the top left.
    const Rgba skin = Hex(0xf6d7bf), line = Hex(0x6a4a3a);
    cairo_save(cr);
    cairo_translate(cr, 40, 20);
    // A radius of half the width makes the ends full half circles. With the shift above, the
    // fingertip is at about (62, 20) in the texture, which matters to whoever places it on a
    // target.
    RoundedRectPath(cr, 0, 0, 44, 150, 22);
    FillStroke(cr, skin, line, 6);
    // The fist is drawn over the lower end of the finger, from y = 110 or so down, and hides the
    // finger's closed outline there.
    cairo_move_to(cr, -10, 120);
    cairo_curve_to(cr, -20, 160, 0, 230, 40, 250);
    cairo_line_to(cr, 120, 250);
    cairo_curve_to(cr, 150, 230, 150, 160, 130, 120);
    cairo_curve_to(cr, 100, 100, 60, 110, 44, 110);
    cairo_close_path(cr);
    FillStroke(cr, skin, line, 6);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 56 + i * 24, 124);
        cairo_line_to(cr, 60 + i * 24, 150);
    }
    RoundStroke(cr, line, 4);
    EllipsePath(cr, 22, 18, 12, 9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The tail is on the left with its tip at x = 20 and a height of 0.2 h. Its base reaches 20 pixels
// into the body, so no gap can open along the body's edge.
void SpeechBubble(cairo_t* cr, double w, double h, bool dark) {
    // Body and tail share one outline: both are stroked wide, then filled over.
    const double m = 20, tail = 46;
    auto shape = [&](cairo_t* c) {
        RoundedRectPath(c, m + tail, m, w - 2 * m - tail, h - 2 * m, 32);
        // Wound the same way as the body, so where they overlap the fill has no hole.
        cairo_move_to(c, m + tail + 20, h * 0.48);
        cairo_line_to(c, m, h * 0.2);
        cairo_line_to(c, m + tail + 20, h * 0.24);
        cairo_close_path(c);
    };
    SoftShape(cr, shape, 14, Hex(0x000000, 0.45), 0, 6);
    shape(cr);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, dark ? brass : paperDark);
    // The stroke leaves a line inside the body where the tail crosses it. Filling the same shape
    // afterwards covers that line and the inner half of the border, so 4 of the 8 pixels show.
    cairo_stroke(cr);
    shape(cr);
    if (dark)
        SetLinear(cr, 0, 0, 0, h, {{0, Hex(0x2a3960)}, {1, Hex(0x1b2440)}});
    else
        SetLinear(cr, 0, 0, 0, h, {{0, Hex(0xfffaf0)}, {1, paper}});
    cairo_fill(cr);
}

}  // namespace

// The numbers inside a lambda are pixels of the size given to its Add call, so a size and its
// drawing have to be changed together. Captures are by value, as the lambdas are run after this
// function's locals are gone.
void AddUiJobs(std::vector<ArtJob>& jobs) {
    Add(jobs, "white", 4, 4, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    });

    // Round icon buttons in three looks.
    static const char* icons[] = {
        "option",   "back",      "close",    "hint",         "time_plus",        "play",
        "next",     "retry",     "menu",     "home",         "music_on",         "music_off",
        "sound_on", "sound_off", "language", "achievements", "achievements_off", "signin",
        "signout",  "guest",     "video"};
    static constexpr std::pair<const char*, ButtonState> looks[] = {
        {"", ButtonState::Normal}, {"_pressed", ButtonState::Pressed}, {"_disabled", ButtonState::Disabled}};
    // 21 icons in three looks make 63 textures, named like btn_back, btn_back_pressed and
    // btn_back_disabled. Each icon name must be one DrawIcon knows, or the button comes out with
    // an empty face.
    for (const char* icon : icons)
        for (const auto& [suffix, state] : looks)
            Add(jobs, std::string("btn_") + icon + suffix, 144, 144,
                [icon, state](cairo_t* cr) { RoundButton(cr, 144, state, icon); });
    // Wide text buttons (labels are drawn by the scenes).
    for (const bool primary : {false, true})
        for (const auto& [suffix, state] : looks)
            Add(jobs, std::string(primary ? "btn_wide_primary" : "btn_wide_secondary") + suffix, 560, 144,
                [primary, state](cairo_t* cr) { WideButton(cr, 560, 144, state, primary); });
    Add(jobs, "btn_skip", 300, 100,
        [](cairo_t* cr) { WideButton(cr, 300, 100, ButtonState::Normal, false); });
    Add(jobs, "btn_skip_pressed", 300, 100,
        [](cairo_t* cr) { WideButton(cr, 300, 100, ButtonState::Pressed, false); });
    Add(jobs, "lang_button", 400, 112, [](cairo_t* cr) {
        // White base so the scene can tint the current language.
        SoftShape(
            cr, [](cairo_t* c) { RoundedRectPath(c, 10, 10, 380, 88, 40); }, 6, Hex(0x000000, 0.4), 0, 4);
        RoundedRectPath(cr, 10, 10, 380, 88, 40);
        SetLinear(cr, 0, 10, 0, 98, {{0, Hex(0xffffff)}, {1, Hex(0xdcdce4)}});
        FillThenOutline(cr, Hex(0x9a9aa8), 3);
    });
    // Covers shown over rewarded-video buttons while no video is ready: the button's shape
    // (the current path) veiled, with a lock at x = lockX.
    const auto adCover = [](cairo_t* cr, double lockX) {
        // Fills the path the caller has just built, which uses it up, so the lock starts from an
        // empty path.
        cairo_set_source_rgba(cr, 0.08, 0.1, 0.18, 0.72);
        cairo_fill(cr);
        IconAt(cr, "lock", lockX, 70, 26, Hex(0xc8c8d0));
    };
    Add(jobs, "ad_cover_round", 144, 144, [adCover](cairo_t* cr) {
        // The same circle as the rim of an unpressed RoundButton at size 144: centre (72, 70),
        // radius 62.
        EllipsePath(cr, 72, 70, 62, 62);
        adCover(cr, 72);
    });
    // The wide one is a veil only: the scene puts the lock beside a line that says why.
    Add(jobs, "ad_cover_wide", 560, 144, [](cairo_t* cr) {
        // Follows the unpressed WideButton at 560 x 144, whose body runs from 14.4 to about 125.3
        // in height with a radius near 48, rounded outward to whole pixels.
        RoundedRectPath(cr, 14, 14, 532, 112, 47);
        cairo_set_source_rgba(cr, 0.08, 0.1, 0.18, 0.96);
        cairo_fill(cr);
    });

    // Stage HUD: hint button (stock / empty), time bonus, clock, gauge, bars, frames, slots.
    auto hudButton = [](cairo_t* cr, const char* icon, bool dim, bool videoBadge) {
        RoundButton(cr, 176, dim ? ButtonState::Disabled : ButtonState::Normal, icon);
        if (videoBadge) {
            // RoundButton has undone its scale by now, so these are real pixels of the 176
            // texture. The badge reaches x = 170, or 172 with its outline, and stays inside the
            // edge.
            EllipsePath(cr, 140, 136, 30, 30);
            SetColor(cr, teal);
            FillThenOutline(cr, white, 4);
            IconAt(cr, "video", 140, 136, 16, white);
        }
    };
    Add(jobs, "hint_button", 176, 176, [hudButton](cairo_t* cr) { hudButton(cr, "hint", false, false); });
    // An empty stock shows the disabled look together with the video badge, while the time bonus
    // keeps the normal look and has the badge as well.
    Add(jobs, "hint_button_empty", 176, 176, [hudButton](cairo_t* cr) { hudButton(cr, "hint", true, true); });
    Add(jobs, "time_bonus_button", 176, 176,
        [hudButton](cairo_t* cr) { hudButton(cr, "time_plus", false, true); });
    Add(jobs, "count_badge", 96, 64, [](cairo_t* cr) {
        RoundedRectPath(cr, 4, 4, 88, 56, 28);
        SetColor(cr, red);
        FillThenOutline(cr, white, 4);
    });
    Add(jobs, "plus_hint", 112, 112, [](cairo_t* cr) {
        SoftShape(
            cr, [](cairo_t* c) { EllipsePath(c, 56, 56, 40, 40); }, 14, WithAlpha(amber, 0.8));
        EllipsePath(cr, 56, 56, 40, 40);
        // The gradient's centre is up and left of the disc's, so the bright spot looks lit from
        // that side.
        SetRadial(cr, 46, 44, 4, 40, {{0, Hex(0xfff0c0)}, {1, brass}});
        cairo_fill(cr);
        IconAt(cr, "hint", 56, 56, 24, inkDeep);
    });
    Add(jobs, "clock", 96, 96, [](cairo_t* cr) {
        // Light so the clock's warning tint reads on it.
        EllipsePath(cr, 48, 52, 38, 38);
        SetColor(cr, Hex(0xf4f4f8));
        cairo_fill(cr);
        EllipsePath(cr, 48, 52, 30, 30);
        SetColor(cr, Hex(0x2a3960));
        cairo_fill(cr);
        for (int i = 0; i < 12; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 48, 52);
            cairo_rotate(cr, i * kPi / 6);
            // i % 3 is zero at 12, 3, 6 and 9 o'clock, which get marks 7 long instead of 4. All
            // start 27 from the centre, inside the dark face of radius 30.
            cairo_rectangle(cr, -1.5, -27, 3, i % 3 ? 4 : 7);
            SetColor(cr, Hex(0xe8e8f0));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_move_to(cr, 48, 52);
        cairo_line_to(cr, 48, 32);
        cairo_move_to(cr, 48, 52);
        cairo_line_to(cr, 62, 60);
        RoundStroke(cr, Hex(0xffffff), 4);
        RoundedRectPath(cr, 40, 6, 16, 10, 3);
        cairo_move_to(cr, 48, 16);
        cairo_line_to(cr, 48, 14);
        SetColor(cr, Hex(0xf4f4f8));
        cairo_fill(cr);
        EllipsePath(cr, 48, 52, 4, 4);
        SetColor(cr, amber);
        cairo_fill(cr);
    });
    Add(jobs, "gauge_back", 640, 48, [](cairo_t* cr) {
        RoundedRectPath(cr, 2, 4, 636, 40, 20);
        SetColor(cr, Hex(0x0c1020, 0.85));
        FillThenOutline(cr, WithAlpha(brass, 0.8), 3);
    });
    Add(jobs, "gauge_fill", 640, 48, [](cairo_t* cr) {
        // Same canvas as gauge_back, with the bar 6 pixels inside it on all sides, so the two line
        // up when laid over each other at the same place.
        RoundedRectPath(cr, 8, 10, 624, 28, 14);
        SetLinear(cr, 0, 10, 0, 38, {{0, Hex(0xffe6a0)}, {0.5, amber}, {1, brass}});
        cairo_fill(cr);
        RoundedRectPath(cr, 18, 13, 604, 8, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
    });
    // The bar proper ends under the brass rule at 134 to 138, and the last 6 rows are a shadow
    // that fades to nothing over what lies below.
    Add(jobs, "top_bar", 1280, 144, [](cairo_t* cr) {
        SetLinear(cr, 0, 0, 0, 144, {{0, Hex(0x141a2e, 0.98)}, {1, Hex(0x23304f, 0.94)}});
        cairo_rectangle(cr, 0, 0, 1280, 136);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 134, 1280, 4);
        SetColor(cr, brass);
        cairo_fill(cr);
        SetLinear(cr, 0, 138, 0, 144, {{0, Hex(0x000000, 0.4)}, {1, Hex(0x000000, 0)}});
        cairo_rectangle(cr, 0, 138, 1280, 6);
        cairo_fill(cr);
    });
    // The top bar upside down: 8 rows of shadow that darken downwards, then the brass rule, then
    // the bar.
    Add(jobs, "bottom_bar", 1280, 152, [](cairo_t* cr) {
        SetLinear(cr, 0, 0, 0, 152, {{0, Hex(0x23304f, 0.94)}, {1, Hex(0x141a2e, 0.98)}});
        cairo_rectangle(cr, 0, 8, 1280, 144);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 8, 1280, 4);
        SetColor(cr, brass);
        cairo_fill(cr);
        SetLinear(cr, 0, 0, 0, 8, {{0, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.4)}});
        cairo_rectangle(cr, 0, 0, 1280, 8);
        cairo_fill(cr);
    });
    Add(
        jobs, "stage_background", 1280, 1920,
        [](cairo_t* cr) {
            SetLinear(cr, 0, 0, 0, 1920, {{0, inkDeep}, {0.5, ink}, {1, inkDeep}});
            cairo_paint(cr);
            // Faint diagonal weave.
            cairo_set_line_width(cr, 2);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.025);
            // Each line falls 1920 pixels to the right over the full height, so the first starts
            // at -1920 and ends in the bottom left corner. A later start would leave that corner
            // bare.
            for (int i = -1920; i < 1280; i += 48) {
                cairo_move_to(cr, i, 0);
                cairo_line_to(cr, i + 1920, 1920);
            }
            cairo_stroke(cr);
            // Darkness begins 300 pixels from the centre. A corner is about 1154 away, which gives
            // 0.45 * 854 / 900, or about 0.43.
            SetRadial(cr, 640, 960, 300, 1200, {{0, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.45)}});
            cairo_paint(cr);
        },
        true);
    // Brass frame drawn over the 600 x 375 picture frame (transparent centre).
    Add(jobs, "picture_frame", 1240, 790, [](cairo_t* cr) {
        const double x = 20, y = 20, w = 1200, h = 750;
        // Makes the space between the outer and the inner rectangle the filled part, a band 14
        // pixels wide. The opening of 1200 x 750 is twice the 600 x 375 picture frame.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRectPath(cr, x - 14, y - 14, w + 28, h + 28, 26);
        RoundedRectPath(cr, x, y, w, h, 14);
        SetLinear(cr, 0, 0, 0, 790, {{0, Shade(brass, 0.3)}, {0.5, brass}, {1, Shade(brass, -0.35)}});
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        RoundedRectPath(cr, x - 14, y - 14, w + 28, h + 28, 26);
        StrokePath(cr, Shade(brass, -0.5), 3);
        RoundedRectPath(cr, x, y, w, h, 14);
        StrokePath(cr, Shade(brass, -0.6), 3);
    });
    Add(jobs, "slot_row", 1280, 104, [](cairo_t* cr) {
        RoundedRectPath(cr, 16, 6, 1248, 92, 46);
        SetColor(cr, Hex(0x0c1020, 0.6));
        cairo_fill(cr);
    });
    const auto emptySlot = [](cairo_t* cr) {
        EllipsePath(cr, 56, 56, 46, 46);
        SetColor(cr, Hex(0x1b2440));
        FillThenOutline(cr, WithAlpha(brass, 0.8), 5);
    };
    Add(jobs, "slot_empty", 112, 112, emptySlot);
    // Captures the painter of the empty slot, so both slots keep the same disc and rim.
    Add(jobs, "slot_question", 112, 112, [emptySlot](cairo_t* cr) {
        emptySlot(cr);
        // A question mark drawn as a stroke, not a font glyph.
        cairo_move_to(cr, 42, 44);
        cairo_curve_to(cr, 42, 26, 70, 26, 70, 42);
        cairo_curve_to(cr, 70, 54, 56, 54, 56, 68);
        RoundStroke(cr, WithAlpha(amber, 0.85), 9);
        EllipsePath(cr, 56, 84, 6, 6);
        SetColor(cr, WithAlpha(amber, 0.85));
        cairo_fill(cr);
    });
    Add(jobs, "star", 128, 128, [](cairo_t* cr) {
        SoftShape(
            cr, [](cairo_t* c) { StarPath(c, 64, 66, 54, 24, 5); }, 10, WithAlpha(amber, 0.7));
        StarPath(cr, 64, 66, 52, 23, 5);
        SetLinear(cr, 0, 14, 0, 118, {{0, Hex(0xfff2b8)}, {0.5, amber}, {1, brass}});
        FillThenOutline(cr, Hex(0x9a6a1e), 4);
        StarPath(cr, 64, 66, 26, 11, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
        cairo_fill(cr);
    });

    // Marks on the pictures. The found ring is drawn evenly all round so a radial partial
    // reveal (fill amount) grows it cleanly from the top.
    Add(jobs, "mark_found", 256, 256, [](cairo_t* cr) {
        SoftShape(
            cr, [](cairo_t* c) { AnnulusPath(c, 128, 128, 104, 84); }, 10, Hex(0x000000, 0.45));
        // Three rings laid over each other: white covers 83 to 105, teal 87 to 101, and a pale
        // line runs near the outer side of the teal. That leaves 4 pixels of white on both edges,
        // which keeps the mark visible on any picture colour.
        Ring(cr, 128, 128, 94, 22, Hex(0xffffff));
        Ring(cr, 128, 128, 94, 14, teal);
        Ring(cr, 128, 128, 99, 3, Hex(0x9fe8dd));
    });
    Add(jobs, "mark_hint", 256, 256, [](cairo_t* cr) {
        SoftShape(
            cr, [](cairo_t* c) { AnnulusPath(c, 128, 128, 110, 76); }, 18, WithAlpha(amber, 0.8));
        {
            static const double dash[] = {34, 16};
            // The dash is part of the context's state and reaches the next Ring call through it.
            // It is cleared below so that the thin pale ring is unbroken and links the amber
            // pieces.
            cairo_set_dash(cr, dash, 2, 0);
        }
        Ring(cr, 128, 128, 92, 14, amber);
        cairo_set_dash(cr, nullptr, 0, 0);
        Ring(cr, 128, 128, 92, 4, Hex(0xfff2c8));
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 128, 128);
            // Four arrow heads a quarter turn apart. Each is drawn at the top, with its tip at 122
            // and its base at 108 from the centre, so they point outwards from beyond the ring,
            // which ends at 99.
            cairo_rotate(cr, i * kPi / 2);
            cairo_move_to(cr, 0, -122);
            cairo_line_to(cr, -10, -108);
            cairo_line_to(cr, 10, -108);
            cairo_close_path(cr);
            SetColor(cr, amber);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    Add(jobs, "mark_fail", 192, 192, [](cairo_t* cr) {
        // The shadow is made of strokes, so it goes through SoftDraw with a callback that paints,
        // where SoftShape is given a path. The callback has to draw on c and set its own width and
        // cap.
        SoftDraw(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 40, 40);
                cairo_line_to(c, 152, 152);
                cairo_move_to(c, 152, 40);
                cairo_line_to(c, 40, 152);
                cairo_set_line_width(c, 40);
                cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(c);
            },
            8, Hex(0x000000, 0.5), 0, 4);
        // White 36 wide under red 24 wide leaves a 6 pixel border round the cross.
        Cross(cr, 96, 96, 56, 36, white);
        Cross(cr, 96, 96, 56, 24, red);
    });
    Add(jobs, "lock", 128, 160, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 64, 86);
        cairo_scale(cr, 56, 56);
        cairo_translate(cr, 0, 0.05);
        // The shadow's centre is at 86 + 0.05 * 56 = 88.8, which is 6.8 pixels below the lock at
        // 82.
        DrawIcon(cr, "lock", Hex(0x000000, 0.4));
        cairo_restore(cr);
        IconAt(cr, "lock", 64, 82, 56, brass);
    });
    Add(jobs, "stamp_clear", 320, 320, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 160, 160);
        // Radians, and negative turns counterclockwise, so the stamp leans by about 11.5 degrees.
        cairo_rotate(cr, -0.2);
        const Rgba ink = WithAlpha(teal, 0.92);
        Ring(cr, 0, 0, 138, 12, ink);
        Ring(cr, 0, 0, 114, 5, ink);
        for (int i = 0; i < 24; ++i) {
            const double a = i * kPi / 12;
            // The 24 small stars are 15 degrees apart at radius 126 and fill the space between the
            // rings, from 116.5 to 132.
            StarPath(cr, 126 * std::cos(a), 126 * std::sin(a), 5, 2, 4);
            SetColor(cr, ink);
            cairo_fill(cr);
        }
        cairo_move_to(cr, -62, 4);
        cairo_line_to(cr, -16, 50);
        cairo_line_to(cr, 70, -48);
        RoundStroke(cr, ink, 30);
        cairo_restore(cr);
    });

    // Panels.
    Add(jobs, "panel_paper", 1120, 1400, [](cairo_t* cr) { PaperPanel(cr, 1120, 1400, 32, 1); });
    Add(jobs, "panel_paper_small", 960, 640, [](cairo_t* cr) { PaperPanel(cr, 960, 640, 32, 2); });
    // The evidence window's description card, drawn at its box's proportions (480 x 200),
    // at half the size of its shapes, stretched (held decoded while a stage plays).
    Add(jobs, "panel_paper_card", 480, 200, [](cairo_t* cr) {
        // PaperPanel works out its margin from the size it is given, so it gets the full 960 x 400
        // and the context halves the result. Passing 480 x 200 instead would change the margin's
        // proportion and double the weight of the radius and rules.
        cairo_scale(cr, 0.5, 0.5);
        PaperPanel(cr, 960, 400, 32, 2);
    });
    // Drawn at half the size of its shapes: a flat gradient and soft lines that
    // read the same stretched, at a quarter of the texels (it is held decoded
    // while a stage plays, for its options window).
    Add(jobs, "panel_dark", 560, 700, [](cairo_t* cr) {
        cairo_scale(cr, 0.5, 0.5);
        DarkPanel(cr, 1120, 1400, 32);
    });
    Add(jobs, "panel_dark_small", 960, 640, [](cairo_t* cr) { DarkPanel(cr, 960, 640, 32); });
    Add(jobs, "quit_panel", 960, 520, [](cairo_t* cr) { DarkPanel(cr, 960, 520, 32); });
    Add(jobs, "title_card", 960, 400, [](cairo_t* cr) {
        DarkPanel(cr, 960, 400, 32);
        for (int side = -1; side <= 1; side += 2) {
            // side mirrors the rule about the middle: one runs from 360 to 150, the other from 600
            // to 810, with the icon between them.
            cairo_move_to(cr, 480 + side * 120, 300);
            cairo_line_to(cr, 480 + side * 330, 300);
            RoundStroke(cr, WithAlpha(brass, 0.6), 3);
        }
        IconAt(cr, "hint", 480, 300, 22, brass);
    });
    Add(jobs, "dialogue_box", 1200, 400, [](cairo_t* cr) {
        const double m = 16;
        // The box stops 6 pixels short of the lower margin to make room for the shadow, which is
        // moved down by 6.
        auto box = [&](cairo_t* c) { RoundedRectPath(c, m, m, 1200 - 2 * m, 400 - 2 * m - 6, 32); };
        SoftShape(cr, box, 16, Hex(0x000000, 0.6), 0, 6);
        box(cr);
        SetLinear(cr, 0, m, 0, 400 - m, {{0, Hex(0x23304f, 0.96)}, {1, Hex(0x141a2e, 0.98)}});
        FillThenOutline(cr, brass, 5);
        RoundedRectPath(cr, m + 12, m + 12, 1200 - 2 * m - 24, 400 - 2 * m - 30, 22);
        StrokePath(cr, WithAlpha(amber, 0.3), 2);
        // "Tap to continue" chevron at the bottom right.
        cairo_move_to(cr, 1130, 330);
        cairo_line_to(cr, 1150, 350);
        cairo_line_to(cr, 1170, 330);
        RoundStroke(cr, amber, 6);
    });
    Add(jobs, "name_plate", 440, 104, [](cairo_t* cr) {
        SoftShape(
            cr, [](cairo_t* c) { RoundedRectPath(c, 10, 10, 420, 80, 24); }, 8, Hex(0x000000, 0.5), 0, 4);
        RoundedRectPath(cr, 10, 10, 420, 80, 24);
        SetLinear(cr, 0, 10, 0, 90, {{0, Hex(0xf6cf7a)}, {1, Hex(0xd9993d)}});
        FillThenOutline(cr, Hex(0x8a5a1e), 4);
    });
    Add(jobs, "speech_bubble", 1000, 360, [](cairo_t* cr) { SpeechBubble(cr, 1000, 360, false); });
    Add(jobs, "speech_bubble_dark", 1000, 360, [](cairo_t* cr) { SpeechBubble(cr, 1000, 360, true); });
    Add(jobs, "tip_bubble", 560, 240, [](cairo_t* cr) { SpeechBubble(cr, 560, 240, false); });
    // The same with its tail on the right, for a tip left of what it points at.
    Add(jobs, "tip_bubble_right", 560, 240, [](cairo_t* cr) {
        // Shift and flip together turn x into 560 - x, so the tail's tip goes from 20 to 540. The
        // shading runs straight down, so the mirrored bubble is lit like the other.
        cairo_translate(cr, 560, 0);
        cairo_scale(cr, -1, 1);
        SpeechBubble(cr, 560, 240, false);
    });
    // At half the size of its shapes, drawn stretched: a flat mount held decoded while a stage plays.
    Add(jobs, "evidence_frame", 440, 440, [](cairo_t* cr) {
        cairo_scale(cr, 0.5, 0.5);
        // Paper mount with a brass photo corner at each corner; the picture goes inside.
        PaperPanel(cr, 880, 880, 24, 3);
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            // The lower corners are at 790 and not 800 because PaperPanel's card ends about 13
            // units higher at the bottom than its margin.
            cairo_translate(cr, (i % 2) ? 800 : 80, (i / 2) ? 790 : 80);
            // The triangle is drawn for the top left corner and turned to the others: a quarter
            // turn right for the top right, a quarter turn left for the bottom left and a half
            // turn for the bottom right.
            cairo_rotate(cr, i == 0 ? 0 : i == 1 ? kPi / 2 : i == 3 ? kPi : -kPi / 2);
            cairo_move_to(cr, -24, -24);
            cairo_line_to(cr, 50, -24);
            cairo_line_to(cr, -24, 50);
            cairo_close_path(cr);
            SetColor(cr, brass);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    Add(jobs, "tab_on", 400, 112, [](cairo_t* cr) {
        TabPath(cr, 6, 394, 6, 30);
        SetLinear(cr, 0, 0, 0, 112, {{0, Shade(paper, 0.4)}, {1, paper}});
        FillThenOutline(cr, brass, 4);
    });
    Add(jobs, "tab_off", 400, 112, [](cairo_t* cr) {
        // Starts 12 pixels lower than tab_on and is a little narrower, so the chosen tab stands
        // out in front.
        TabPath(cr, 10, 390, 18, 28);
        SetLinear(cr, 0, 0, 0, 112, {{0, Hex(0x33446e)}, {1, Hex(0x1b2440)}});
        FillThenOutline(cr, WithAlpha(brass, 0.6), 3);
    });
    Add(jobs, "minimap_frame", 440, 290, [](cairo_t* cr) {
        // Leaves a clear window of 400 x 250, the same 1.6 to 1 shape as the 600 x 375 picture
        // frame.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRectPath(cr, 4, 4, 432, 282, 18);
        RoundedRectPath(cr, 20, 20, 400, 250, 6);
        SetColor(cr, Hex(0x141a2e, 0.92));
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        RoundedRectPath(cr, 4, 4, 432, 282, 18);
        StrokePath(cr, brass, 4);
        RoundedRectPath(cr, 20, 20, 400, 250, 6);
        StrokePath(cr, WithAlpha(amber, 0.6), 2);
    });
    Add(jobs, "pinch_open", 320, 320, [](cairo_t* cr) { Hand(cr, true); });
    Add(jobs, "pinch_closed", 320, 320, [](cairo_t* cr) { Hand(cr, false); });
    // A mouse seen from above, its wheel lit, with arrows up and down: the
    // zoom tutorial's second picture for a player with a mouse.
    Add(jobs, "mouse_wheel", 320, 320, [](cairo_t* cr) {
        const Rgba body = Hex(0xf4ecd8), line = Hex(0x3a3f55), glow = Hex(0xf3c86b);
        RoundedRectPath(cr, 105, 60, 110, 200, 55);
        SetColor(cr, body);
        FillThenOutline(cr, line, 6);
        cairo_move_to(cr, 160, 60);
        cairo_line_to(cr, 160, 140);
        cairo_move_to(cr, 105, 140);
        cairo_line_to(cr, 215, 140);
        RoundStroke(cr, line, 5);
        RoundedRectPath(cr, 150, 82, 20, 40, 10);
        SetColor(cr, glow);
        FillThenOutline(cr, line, 4);
        for (int dir = -1; dir <= 1; dir += 2) {
            // The upward arrow has its tip at 20 and base at 48, the downward one 300 and 272.
            // Both are at x = 250 to 286, to the right of the body, which ends at 215.
            const double tip = dir < 0 ? 20 : 300, base = dir < 0 ? 48 : 272;
            cairo_move_to(cr, 250, base);
            cairo_line_to(cr, 268, tip + 0.0);
            cairo_line_to(cr, 286, base);
            RoundStroke(cr, glow, 7);
        }
    });
    Add(jobs, "finger", 200, 280, [](cairo_t* cr) { Finger(cr); });

    // Stage clear and game over shows.
    Add(jobs, "success_badge", 480, 480, [](cairo_t* cr) {
        SoftShape(
            cr, [](cairo_t* c) { EllipsePath(c, 240, 240, 190, 190); }, 30, WithAlpha(amber, 0.55));
        // With 24 points and radii as close as 200 and 170, the star reads as the toothed edge of
        // a seal.
        StarPath(cr, 240, 240, 200, 170, 24);
        SetLinear(cr, 0, 40, 0, 440, {{0, Shade(brass, 0.3)}, {1, Shade(brass, -0.3)}});
        cairo_fill(cr);
        EllipsePath(cr, 240, 240, 150, 150);
        SetLinear(cr, 0, 90, 0, 390, {{0, Hex(0x33446e)}, {1, Hex(0x141a2e)}});
        FillThenOutline(cr, amber, 8);
        IconAt(cr, "hint", 240, 230, 90, amber);
        // The tick is drawn after the magnifier and lies across its lens, so the order matters.
        cairo_move_to(cr, 196, 236);
        cairo_line_to(cr, 220, 262);
        cairo_line_to(cr, 270, 206);
        RoundStroke(cr, teal, 16);
    });
    // Soft rays that fade out, shown growing and turning: drawn at half their
    // shapes' size (under the half-size copy's threshold, so one copy is held).
    Add(jobs, "clear_rays", 511, 511, [](cairo_t* cr) {
        cairo_scale(cr, 511.0 / 1024, 511.0 / 1024);
        for (int i = 0; i < 16; ++i) {
            // save and restore bring back the transform but not the path, so the 16 wedges gather
            // into one path that is filled once below. Each wedge is about 15.6 degrees wide in a
            // step of 22.5, which leaves clear gaps between the rays.
            cairo_save(cr);
            cairo_translate(cr, 512, 512);
            cairo_rotate(cr, i * kPi / 8);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -70, -512);
            cairo_line_to(cr, 70, -512);
            cairo_close_path(cr);
            cairo_restore(cr);
        }
        // The gradient reaches zero at 512, the distance of the canvas edge from the centre, so no
        // ray is cut off visibly.
        SetRadial(cr, 512, 512, 40, 512, {{0, Hex(0xfff2c8, 0.55)}, {1, Hex(0xfff2c8, 0)}});
        cairo_fill(cr);
    });
    Add(jobs, "clear_light", 256, 256, [](cairo_t* cr) {
        // White so each of the eight lights can be tinted.
        SetRadial(cr, 128, 128, 0, 128,
                  {{0, Hex(0xffffff, 1)}, {0.35, Hex(0xffffff, 0.6)}, {1, Hex(0xffffff, 0)}});
        cairo_paint(cr);
    });
    for (int side = 0; side < 2; ++side) {
        Add(jobs, side ? "ribbon_right" : "ribbon_left", 560, 140, [side](cairo_t* cr) {
            cairo_save(cr);
            if (side) {
                // The right ribbon is the left one mirrored, as x becomes 560 - x, so the notched
                // end points left and the plain end right.
                cairo_translate(cr, 560, 0);
                cairo_scale(cr, -1, 1);
            }
            auto shape = [](cairo_t* c) {
                cairo_move_to(c, 20, 24);
                cairo_line_to(c, 540, 24);
                cairo_line_to(c, 510, 70);
                cairo_line_to(c, 540, 116);
                cairo_line_to(c, 20, 116);
                cairo_close_path(c);
            };
            SoftShape(cr, shape, 10, Hex(0x000000, 0.5), 0, 5);
            shape(cr);
            SetLinear(cr, 0, 24, 0, 116, {{0, Hex(0xf6cf7a)}, {1, Hex(0xc98a32)}});
            FillThenOutline(cr, Hex(0x8a5a1e), 4);
            cairo_move_to(cr, 30, 36);
            cairo_line_to(cr, 520, 36);
            RoundStroke(cr, Hex(0xffffff, 0.35), 3);
            cairo_restore(cr);
        });
    }
    // The fail picture: a case sheet (base), its two torn halves and the stamp. The scene writes
    // the title across the top (down to about y = 105 here, in any language), so the sheet's own
    // marks start under a rule below it.
    auto caseSheet = [](cairo_t* cr) {
        RoundedRectPath(cr, 30, 30, 500, 340, 14);
        SetColor(cr, paper);
        cairo_fill(cr);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 0.55, 0.45, 0.3, 0.6);
        cairo_move_to(cr, 60, 122);
        cairo_line_to(cr, 500, 122);
        // Stroked before the width and colour change, as both apply to the entire path at the
        // moment of the stroke.
        cairo_stroke(cr);
        cairo_set_line_width(cr, 6);
        cairo_set_source_rgba(cr, 0.55, 0.45, 0.3, 0.45);
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, 70, 164 + i * 40);
            // The lines stop at 350 to keep clear of the photograph, which begins at 384. The last
            // one ends at 290, like the end of a paragraph.
            cairo_line_to(cr, i == 4 ? 290 : 350, 164 + i * 40);
        }
        cairo_stroke(cr);
        // The suspect's photograph: a figure in a tall hat on sepia, in a white mount.
        cairo_save(cr);
        cairo_translate(cr, 384, 146);
        RoundedRectPath(cr, 0, 0, 112, 140, 4);
        SetColor(cr, Hex(0xfaf7ef));
        cairo_fill(cr);
        cairo_rectangle(cr, 8, 8, 96, 110);
        SetLinear(cr, 0, 8, 0, 118, {{0, Hex(0xc8a878)}, {1, Hex(0x8a6a48)}});
        cairo_fill(cr);
        // Head, hat, brim and shoulders overlap and all run clockwise, so the winding fill joins
        // them into one silhouette without holes.
        cairo_arc(cr, 56, 56, 15, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, 42, 16, 28, 24);
        cairo_rectangle(cr, 32, 38, 48, 6);
        cairo_move_to(cr, 24, 118);
        cairo_curve_to(cr, 26, 84, 86, 84, 88, 118);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x3a2a1c));
        cairo_fill(cr);
        cairo_restore(cr);
    };
    // The tear: a jagged line down the middle; `closed` adds the piece's outer side for a clip.
    auto tornEdge = [](cairo_t* cr, bool left, bool closed) {
        if (closed) {
            cairo_move_to(cr, left ? 0 : 560, 0);
            cairo_line_to(cr, 290, 0);
        }
        // Seeding afresh with the same number on each call repeats the same 21 offsets. That is
        // what makes the two halves fit together and puts the inked line exactly on the clipped
        // edge.
        Rng rng(77);
        for (int y = 0; y <= 400; y += 20) {
            const double x = 280 + rng.Uniform(-16, 16);
            if (!closed && y == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        if (closed) {
            cairo_line_to(cr, left ? 0 : 560, 400);
            cairo_close_path(cr);
        }
    };
    Add(jobs, "over_paper", 560, 400, [caseSheet](cairo_t* cr) {
        SoftShape(
            cr, [](cairo_t* c) { RoundedRectPath(c, 30, 30, 500, 340, 14); }, 14, Hex(0x000000, 0.5), 0, 8);
        caseSheet(cr);
    });
    for (int left = 0; left < 2; ++left) {
        Add(jobs, left ? "over_piece_left" : "over_piece_right", 560, 400,
            [caseSheet, tornEdge, left](cairo_t* cr) {
                // The half's clip has to be lifted before inking, since it runs along the tear and
                // would cut away half the line's width. The second clip, the sheet's outline,
                // stops the line from running on above and below the paper.
                cairo_save(cr);
                tornEdge(cr, left, true);
                cairo_clip(cr);
                caseSheet(cr);
                cairo_restore(cr);
                // Only the torn edge is inked, and only across the sheet itself.
                cairo_save(cr);
                RoundedRectPath(cr, 30, 30, 500, 340, 14);
                cairo_clip(cr);
                tornEdge(cr, left, false);
                StrokePath(cr, paperDark, 3);
                cairo_restore(cr);
            });
    }
    Add(jobs, "over_stamp", 320, 320, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 160, 160);
        // Leans about 14 degrees clockwise, the opposite way to stamp_clear, while the two rings
        // have the same sizes.
        cairo_rotate(cr, 0.25);
        const Rgba ink = WithAlpha(red, 0.92);
        Ring(cr, 0, 0, 138, 12, ink);
        Ring(cr, 0, 0, 114, 5, ink);
        Cross(cr, 0, 0, 56, 30, ink);
        cairo_restore(cr);
    });

    // Particles.
    Add(jobs, "particle_dot", 64, 64, [](cairo_t* cr) {
        // Fades to nothing at radius 32, the edge of the texture, so a particle shows no square
        // outline. White lets a tint set the colour.
        SetRadial(cr, 32, 32, 0, 32,
                  {{0, Hex(0xffffff, 1)}, {0.4, Hex(0xffffff, 0.5)}, {1, Hex(0xffffff, 0)}});
        cairo_paint(cr);
    });
    Add(jobs, "particle_sparkle", 64, 64, [](cairo_t* cr) {
        SetRadial(cr, 32, 32, 0, 20, {{0, Hex(0xffffff, 0.8)}, {1, Hex(0xffffff, 0)}});
        cairo_paint(cr);
        // An inner radius of 4 against an outer one of 30 gives four thin spikes, drawn over the
        // soft glow.
        StarPath(cr, 32, 32, 30, 4, 4);
        SetColor(cr, white);
        cairo_fill(cr);
    });
    Add(jobs, "particle_ring", 128, 128, [](cairo_t* cr) {
        SoftShape(
            cr, [](cairo_t* c) { AnnulusPath(c, 64, 64, 56, 46); }, 4, white);
    });
}

}  // namespace content::art
