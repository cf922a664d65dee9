/*
 * Paints the picture cards for pieces of evidence and the closing scene of an episode with cairo.
 * For a card, the paper is laid down first, then the asset's name picks an accent colour and a
 * drawer by the words in it, and that drawer runs twice, as a soft shadow and as the object
 * itself. Object drawers work around the origin in units of a 512-wide card, with y pointing down,
 * and paint from back to front. They share one cairo context, so a fill rule or dash that a drawer
 * changes is put back before the next shape that needs the default. Random strokes take fixed
 * seeds, which keeps repeated passes alike.
 */
#include "art/EvidenceArt.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "art/Paint.h"
#include "art/Scenery.h"

namespace content::art {

namespace {

constexpr double kPi = std::numbers::pi;
// Plain substring search with no word boundaries, so "glass" is found inside "opera_glasses" and
// "ring" inside "spring". Callers that test several words therefore depend on the order in which
// they ask.
bool Has(std::string_view s, std::string_view w) {
    return s.find(w) != std::string_view::npos;
}
// The outline is derived from the fill, so a drawer passes one colour and its border follows when
// that colour changes.
Rgba Line(const Rgba& c) {
    return Shade(c, -0.6);
}
// Fills the current path and outlines it in the matching dark tone. The drawers begin their next
// shape straight after this call without cairo_new_path, so they count on the path being used up
// here; a path left behind would be painted again with the next colour.
void Fs(cairo_t* cr, const Rgba& c, double w = 5) {
    FillStroke(cr, c, Line(c), w);
}

// The colour depends on nothing but the name, so an asset keeps its accent from run to run and in
// both passes of DrawEvidence. Two names may share a colour.
Rgba AccentFor(std::string_view name) {
    static const Rgba accents[] = {Hex(0xa8323a), Hex(0x3f6aa0), Hex(0x3b7a5a),
                                   Hex(0x8c5a2b), Hex(0x6a3b8c), Hex(0x2f7a77)};
    // The divisor must equal the number of entries in accents: a larger one would read past the
    // array, a smaller one would leave the last colours unused.
    return accents[HashName(name) % 6];
}

// The letter punched through each episode's ticket stub: together they spell SECOND LOOK.
char PunchedLetter(std::string_view name) {
    // One letter for each episode from 1 to 10, so the index is the episode less one: episode 1
    // gives S, 6 gives D, 7 gives L and 10 gives K.
    static constexpr std::string_view kLetters = "SECONDLOOK";
    // The length test comes first because the tests after it read characters 2 and 3. The casts
    // are needed since std::isdigit is undefined for a negative char, which a non-ASCII byte in
    // the name can be.
    if (name.size() >= 4 && name.substr(0, 2) == "ep" && std::isdigit(static_cast<unsigned char>(name[2])) &&
        std::isdigit(static_cast<unsigned char>(name[3]))) {
        // For "ep07_ticket" the digits give 0 * 10 + 7 = 7, and index 6 is L. "ep00" and "ep11"
        // parse as numbers too, but the range test below turns them away before they can index
        // outside the string.
        const int episode = (name[2] - '0') * 10 + (name[3] - '0');
        if (episode >= 1 && episode <= 10) return kLetters[episode - 1];
    }
    // Zero stands for no letter; Ticket then draws a star in the stub instead.
    return 0;
}

// Holes punched through in a 5 x 7 grid, the way a conductor's punch spells a letter.
void PunchLetter(cairo_t* cr, char letter, double cx, double cy, double pitch) {
    // Holds the eight different letters of the phrase, rows from top to bottom. A letter without
    // an entry falls through the loop below and draws nothing, so a change of phrase in
    // PunchedLetter needs its new letters added here.
    static constexpr struct {
        char letter;
        const char* rows[7];
    } kGlyphs[] = {
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    };
    for (const auto& g : kGlyphs) {
        if (g.letter != letter) continue;
        for (int r = 0; r < 7; ++r) {
            for (int col = 0; col < 5; ++col) {
                if (g.rows[r][col] != '#') continue;
                // Subtracting 2 and 3 centres the 5 x 7 grid on (cx, cy). With a pitch of 12 the
                // hole centres reach 24 units to either side and 36 up and down, and the radius of
                // 4.32 leaves 3.36 units of paper between neighbouring holes.
                cairo_arc(cr, cx + (col - 2) * pitch, cy + (r - 3) * pitch, pitch * 0.36, 0, 2 * kPi);
                // cairo_arc joins the current point to the start of its arc with a line. Dropping
                // the current point after a hole keeps the next one from being tied to it by a
                // sliver of fill.
                cairo_new_sub_path(cr);
            }
        }
        SetColor(cr, Hex(0x1d1a18));
        cairo_fill(cr);
    }
}

// A top hat standing on `base`, `w` wide at the brim: the Ringmaster's mark.
void TopHatShape(cairo_t* cr, double cx, double base, double w) {
    // Only builds the path; the caller chooses the paint, which lets the same mark serve as a wax
    // seal, a printed hat and a full-size one. For w = 300 the crown is 186 wide at its foot and
    // its sides rise 216 above the base.
    const double crown = w * 0.62, tall = w * 0.72;
    cairo_move_to(cr, cx - crown / 2, base - w * 0.08);
    cairo_line_to(cr, cx - crown / 2 * 0.92, base - tall);
    cairo_curve_to(cr, cx - crown / 4, base - tall - w * 0.05, cx + crown / 4, base - tall - w * 0.05,
                   cx + crown / 2 * 0.92, base - tall);
    cairo_line_to(cr, cx + crown / 2, base - w * 0.08);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The brim reaches from 0.15 w above the base to 0.03 w below it, so it overlaps the crown's
    // foot at 0.08 w and the two read as one hat.
    EllipsePath(cr, cx, base - w * 0.06, w / 2, w * 0.09);
}

// Draws a 280 x 140 ticket tilted about the origin, with a perforation at x = 60 that sets off the
// stub on the right. A letter of 0 puts a brass star in the stub, which is how the plain pass and
// the handbill use it.
void Ticket(cairo_t* cr, const Rgba& c, char letter) {
    cairo_save(cr);
    cairo_rotate(cr, -0.12);
    auto shape = [](cairo_t* k) {
        cairo_move_to(k, -140, -70);
        cairo_line_to(k, 140, -70);
        // Going backwards from -90 degrees, the arc passes through 180 and so bulges towards the
        // middle of the ticket, which bites a notch out of the edge. cairo_arc would go round the
        // other way and add a bump. The call also draws the straight piece of edge from the corner
        // down to the notch.
        cairo_arc_negative(k, 140, 0, 16, -kPi / 2, kPi / 2);
        cairo_line_to(k, 140, 70);
        cairo_line_to(k, -140, 70);
        // The same bite on the left: from 90 degrees backwards through 0, which here points into
        // the ticket.
        cairo_arc_negative(k, -140, 0, 16, kPi / 2, -kPi / 2);
        cairo_close_path(k);
    };
    shape(cr);
    Fs(cr, Mix(c, palette::paper, 0.55));
    cairo_set_line_width(cr, 4);
    {
        static const double dash1[] = {10, 8};
        cairo_set_dash(cr, dash1, 2, 0);
    }
    SetColor(cr, Line(c));
    cairo_move_to(cr, 60, -62);
    cairo_line_to(cr, 60, 62);
    cairo_stroke(cr);
    // The dash belongs to the graphics state and would otherwise break up the outlines drawn after
    // it in this function.
    cairo_set_dash(cr, nullptr, 0, 0);
    RoundedRectPath(cr, -118, -48, 160, 28, 6);
    Fs(cr, c, 3);
    // Three lines of print that shorten by 30 units a row: 140, 110 and 80 wide.
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -118, -6 + i * 18, 140 - i * 30, 8);
        SetColor(cr, WithAlpha(Line(c), 0.55));
        cairo_fill(cr);
    }
    // Both marks are centred at x = 100, halfway between the perforation at 60 and the right edge
    // at 140.
    if (letter != 0) {
        PunchLetter(cr, letter, 100, 0, 12);
    } else {
        StarPath(cr, 100, 0, 26, 11, 5);
        Fs(cr, palette::brass, 3);
    }
    cairo_restore(cr);
}

// The word table holds plain function pointers without a letter parameter, so this wrapper
// supplies the 0.
void PassTicket(cairo_t* cr, const Rgba& c) {
    Ticket(cr, c, 0);
}

// Takes a colour to fit the table's signature but leaves it unnamed, because the key is brass
// whatever the accent. KeyInPin reuses it at a smaller scale, which the save and restore around
// the body make possible.
void Key(cairo_t* cr, const Rgba&) {
    const Rgba b = palette::brass;
    cairo_save(cr);
    cairo_rotate(cr, -0.6);
    EllipsePath(cr, -100, 0, 58, 58);
    EllipsePath(cr, -100, 0, 30, 30);
    // With the even-odd rule the inner circle, lying inside the outer one, counts as outside and
    // becomes the hole in the bow. The rule stays set until changed, hence the return to winding
    // before the shaft.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fs(cr, b);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundedRectPath(cr, -46, -12, 200, 24, 8);
    Fs(cr, b);
    // The two teeth start at y = 10, inside the shaft that ends at 12, so no gap shows where they
    // meet it.
    cairo_rectangle(cr, 100, 10, 18, 44);
    cairo_rectangle(cr, 130, 10, 18, 30);
    Fs(cr, b);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 5);
    // Angles grow clockwise on screen, so 1.1 pi to 1.5 pi lies at the upper left. The radius of
    // 44 runs midway between the hole at 30 and the rim at 58.
    cairo_arc(cr, -100, 0, 44, kPi * 1.1, kPi * 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// One closed outline goes up the left side, round the thumb and the four fingers and down the
// right side. The fingers are not separate shapes, so moving a point at the foot of one also
// changes the gap beside it.
void Glove(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.25);
    cairo_move_to(cr, -70, 140);
    cairo_line_to(cr, -78, 20);
    cairo_curve_to(cr, -120, -10, -126, -50, -100, -56);
    cairo_curve_to(cr, -80, -58, -70, -30, -60, -10);
    cairo_line_to(cr, -62, -110);
    cairo_curve_to(cr, -62, -136, -30, -136, -30, -110);
    cairo_line_to(cr, -24, -40);
    cairo_line_to(cr, -20, -140);
    cairo_curve_to(cr, -20, -164, 14, -164, 14, -140);
    cairo_line_to(cr, 16, -40);
    cairo_line_to(cr, 28, -124);
    cairo_curve_to(cr, 30, -148, 62, -144, 60, -120);
    cairo_line_to(cr, 52, -30);
    cairo_line_to(cr, 70, -88);
    cairo_curve_to(cr, 76, -110, 104, -100, 98, -78);
    cairo_line_to(cr, 76, 40);
    cairo_line_to(cr, 70, 140);
    cairo_close_path(cr);
    Fs(cr, c);
    // The cuff is painted after the hand and spans y from 110 to 150, which hides the hand's
    // straight lower edge at 140.
    RoundedRectPath(cr, -80, 110, 160, 40, 10);
    Fs(cr, Shade(c, 0.3));
    cairo_set_line_width(cr, 3);
    SetColor(cr, WithAlpha(Line(c), 0.6));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -30 + i * 30, 20);
        cairo_line_to(cr, -30 + i * 30, 80);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The accent colours just the wax seal; the envelope has its own paper tone. Flap, lower creases
// and seal follow in that order, so the wax covers the point where the flap ends.
void Letter(cairo_t* cr, const Rgba& c) {
    const Rgba env = Hex(0xf1e4c4);
    cairo_save(cr);
    cairo_rotate(cr, 0.08);
    RoundedRectPath(cr, -150, -95, 300, 190, 8);
    Fs(cr, env);
    cairo_move_to(cr, -150, -92);
    cairo_line_to(cr, 0, 20);
    cairo_line_to(cr, 150, -92);
    StrokePath(cr, Line(env), 4);
    cairo_move_to(cr, -150, 92);
    cairo_line_to(cr, -40, -4);
    cairo_move_to(cr, 150, 92);
    cairo_line_to(cr, 40, -4);
    cairo_stroke(cr);
    // Wax seal.
    for (int i = 0; i < 10; ++i) {
        const double a = i * kPi / 5;
        EllipsePath(cr, 10 * std::cos(a), 20 + 10 * std::sin(a), 26, 26);
    }
    SetColor(cr, c);
    cairo_fill(cr);
    EllipsePath(cr, 0, 20, 20, 20);
    Fs(cr, Shade(c, -0.1), 3);
    TopHatShape(cr, 0, 32, 26);
    SetColor(cr, Shade(c, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Carries a theme to fit the themed slot of the table, but the scene does not depend on it: the
// picture shows the circus in any episode.
void Photo(cairo_t* cr, const Rgba& c, std::string_view theme) {
    cairo_save(cr);
    cairo_rotate(cr, -0.07);
    RoundedRectPath(cr, -140, -120, 280, 240, 4);
    Fs(cr, Hex(0xfaf7ef), 4);
    cairo_rectangle(cr, -120, -100, 240, 170);
    cairo_save(cr);
    // The preserving form keeps the rectangle as the current path, so the fill below can use it
    // again; cairo_clip would have consumed it.
    cairo_clip_preserve(cr);
    SetLinear(cr, 0, -100, 0, 70, {{0, Hex(0x3a4a6a)}, {1, Hex(0x8a8a9a)}});
    cairo_fill(cr);
    // The only photograph of the story: two children before a big top.
    (void)theme;
    Landmark(cr, "circus", 0, 70, 110, Hex(0x1d2233));
    for (int k = 0; k < 2; ++k) {
        // Both figures stand on y = 70, the lower edge of the picture: the body starts at 78 -
        // tall and is tall - 8 high, which ends at 70 for 52 as well as for 62.
        const double x = -60 + k * 36, tall = k ? 62 : 52;
        cairo_arc(cr, x, 70 - tall, 9, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        RoundedRectPath(cr, x - 10, 70 - tall + 8, 20, tall - 8, 6);
    }
    Fs(cr, Mix(c, Hex(0x1d2233), 0.7), 2);
    SetColor(cr, Hex(0x8a6a3a, 0.25));
    // A thin brown wash ages the photograph. Paint covers the whole clip, and the clip is still
    // the picture area, so the white border keeps its colour.
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

void Map(cairo_t* cr, const Rgba& c) {
    const Rgba p = Hex(0xeedcae);
    cairo_save(cr);
    cairo_rotate(cr, 0.05);
    cairo_move_to(cr, -150, -110);
    // Alternating heights make the folded top edge: from (-150, -110) it goes to (-50, -96), (50,
    // -110) and (150, -96). The creases stroked further down stand at the same x of -50 and 50.
    for (int i = 0; i < 3; ++i) {
        const double x0 = -150 + i * 100;
        cairo_line_to(cr, x0 + 100, i % 2 ? -110 : -96);
    }
    cairo_line_to(cr, 150, 110);
    for (int i = 3; i > 0; --i) cairo_line_to(cr, -150 + (i - 1) * 100, i % 2 ? 110 : 96);
    cairo_close_path(cr);
    Fs(cr, p);
    cairo_set_line_width(cr, 3);
    SetColor(cr, WithAlpha(Line(p), 0.6));
    cairo_move_to(cr, -50, -104);
    cairo_line_to(cr, -50, 104);
    cairo_move_to(cr, 50, -104);
    cairo_line_to(cr, 50, 104);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    {
        static const double dash2[] = {12, 10};
        cairo_set_dash(cr, dash2, 2, 0);
    }
    SetColor(cr, c);
    // The dashed route ends at (100, -60), which is the centre of the red cross below. Move one
    // and the other has to follow.
    cairo_move_to(cr, -120, 70);
    cairo_curve_to(cr, -60, 20, -20, 80, 30, 10);
    cairo_curve_to(cr, 60, -30, 80, -40, 100, -60);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 8);
    SetColor(cr, palette::red);
    cairo_move_to(cr, 86, -74);
    cairo_line_to(cr, 114, -46);
    cairo_move_to(cr, 114, -74);
    cairo_line_to(cr, 86, -46);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Works without a save of its own, so the round line cap set for the hands is still in force on
// return. DrawEvidence wraps its object in save and restore, which keeps this from reaching the
// tape strips.
void PocketWatch(cairo_t* cr, const Rgba&) {
    const Rgba b = palette::brass;
    cairo_set_line_width(cr, 8);
    SetColor(cr, Shade(b, -0.2));
    cairo_move_to(cr, 0, -120);
    cairo_curve_to(cr, 60, -160, 140, -140, 150, -60);
    cairo_stroke(cr);
    EllipsePath(cr, 0, -124, 20, 16);
    Fs(cr, b);
    EllipsePath(cr, 0, 10, 118, 118);
    Fs(cr, b, 6);
    EllipsePath(cr, 0, 10, 96, 96);
    Fs(cr, Hex(0xfbf6e8), 4);
    SetColor(cr, Hex(0x2a2233));
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // Saving inside the loop makes the rotations start afresh; without it the angles would add
        // up. The shift to (0, 10) comes before the turn so that the marks circle the middle of
        // the face.
        cairo_save(cr);
        cairo_translate(cr, 0, 10);
        cairo_rotate(cr, a);
        // Marks start 86 units from the centre, inside the face of radius 96, and run inwards.
        // Those at 12, 3, 6 and 9 are 18 long, the others 10.
        cairo_rectangle(cr, -2.5, -86, 5, i % 3 == 0 ? 18 : 10);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, 0, 10);
    cairo_line_to(cr, 36, -30);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 0, 10);
    cairo_line_to(cr, -20, 70);
    cairo_stroke(cr);
    // Cracked glass.
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 0.3, 0.35, 0.45, 0.7);
    cairo_move_to(cr, 40, 40);
    cairo_line_to(cr, 62, 58);
    cairo_line_to(cr, 58, 80);
    // The second crack starts again from (62, 58), a corner of the first, so the line forks there.
    cairo_move_to(cr, 62, 58);
    cairo_line_to(cr, 84, 54);
    cairo_stroke(cr);
    EllipsePath(cr, 0, 10, 9, 9);
    Fs(cr, b, 3);
}

// A brass gear of `teeth` teeth; `filedTooth` (counted from `phase`) is worn down to a stump.
void Gear(cairo_t* cr, double r, double cx, double cy, int teeth = 12, double hub = 0.3, int filedTooth = -1,
          double phase = 0) {
    // Starts without a current point, so the outline does not connect to whatever was drawn
    // before.
    cairo_new_sub_path(cr);
    // Four points make a tooth: two at the tip, then two at the root. With 12 teeth there are 48
    // points 7.5 degrees apart, which gives a flat tip, a slope, a flat root and a slope of equal
    // angle.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * kPi / (teeth * 4) + phase;
        // i / 4 is the tooth's number, counted from 0, so the default of -1 matches none and
        // leaves a whole gear. The worn tooth stops at 0.83 r, just above the root at 0.8 r, and
        // FiledGear places its bright spot by that same 0.83.
        const double tip = i / 4 == filedTooth ? r * 0.83 : r;
        const double rr = (i % 4 < 2) ? tip : r * 0.8;
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    EllipsePath(cr, cx, cy, r * hub, r * hub);
    // Even-odd turns the hub ellipse into a hole through the gear. It is set back afterwards
    // because the drawers that use this one go on to fill ordinary shapes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetLinear(cr, cx - r, cy - r, cx + r, cy + r,
              {{0, Shade(palette::brass, 0.2)}, {1, Shade(palette::brass, -0.2)}});
    FillThenOutline(cr, Line(palette::brass), 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Book(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.1);
    RoundedRectPath(cr, -110, -140, 220, 280, 10);
    Fs(cr, c);
    cairo_rectangle(cr, -110, -140, 34, 280);
    Fs(cr, Shade(c, -0.2), 4);
    // The page edge overlaps the cover's right side at x = 110 by a couple of units, so paper
    // shows there in place of the cover's outline.
    cairo_rectangle(cr, 100, -130, 12, 260);
    Fs(cr, palette::paper, 3);
    RoundedRectPath(cr, -40, -90, 110, 60, 6);
    StrokePath(cr, palette::brass, 5);
    for (int i = 0; i < 4; ++i) {
        EllipsePath(cr, -93, -100 + i * 66, 6, 6);
        SetColor(cr, palette::brass);
        cairo_fill(cr);
    }
    // Ribbon bookmark.
    cairo_move_to(cr, 40, 140);
    cairo_line_to(cr, 40, 190);
    cairo_line_to(cr, 52, 176);
    cairo_line_to(cr, 64, 190);
    cairo_line_to(cr, 64, 140);
    Fs(cr, palette::red, 3);
    cairo_restore(cr);
}

// Keeps its rotation and line settings to itself with save and restore, because Mask also draws
// it, shrunk, as a plume.
void Feather(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.7);
    cairo_move_to(cr, 0, -160);
    cairo_curve_to(cr, 70, -100, 60, 40, 6, 120);
    cairo_line_to(cr, -6, 120);
    cairo_curve_to(cr, -60, 40, -60, -100, 0, -160);
    cairo_close_path(cr);
    SetLinear(cr, -60, 0, 60, 0, {{0, Shade(c, 0.35)}, {1, c}});
    FillThenOutline(cr, Line(c), 4);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xf7f0e0));
    cairo_move_to(cr, 0, -150);
    // The shaft runs to 170 while the vane ends at 120; the bare remainder is the quill.
    cairo_line_to(cr, 0, 170);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, WithAlpha(Line(c), 0.5));
    for (int i = 0; i < 10; ++i) {
        const double y = -120 + i * 24;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, -40, y + 18);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 40, y + 18);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Ring(cairo_t* cr, const Rgba& c) {
    EllipsePath(cr, 0, 40, 100, 90);
    EllipsePath(cr, 0, 40, 76, 68);
    // Even-odd leaves the band between the two ellipses. Under the winding rule two ellipses
    // traced the same way would fill to a solid disc.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetLinear(cr, -100, 0, 100, 0,
              {{0, Shade(palette::brass, 0.3)}, {0.5, palette::brass}, {1, Shade(palette::brass, -0.3)}});
    FillThenOutline(cr, Line(palette::brass), 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, 0, -110);
    cairo_line_to(cr, 44, -70);
    cairo_line_to(cr, 0, -30);
    cairo_line_to(cr, -44, -70);
    cairo_close_path(cr);
    SetLinear(cr, -44, -110, 44, -30, {{0, Shade(c, 0.6)}, {1, c}});
    // Fill with preserve, because the outline needs the same diamond once more.
    cairo_fill_preserve(cr);
    SetColor(cr, Line(c));
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    StarPath(cr, -14, -80, 12, 3, 4);
    cairo_fill(cr);
}

void Coin(cairo_t* cr, const Rgba&) {
    // Counts down so that the far coin at (50, -30) is painted first and the near one at (-50, 30)
    // last, on top. The shade runs from -0.1 at the back to 0 in front, which sets the coins
    // apart.
    for (int i = 2; i >= 0; --i) {
        const double x = -50 + i * 50, y = 30 - i * 30;
        EllipsePath(cr, x, y, 80, 80);
        Fs(cr, Shade(palette::brass, -0.05 * i), 5);
        EllipsePath(cr, x, y, 62, 62);
        StrokePath(cr, Line(palette::brass), 3);
        StarPath(cr, x, y, 30, 13, 5);
        SetColor(cr, Shade(palette::brass, 0.3));
        cairo_fill(cr);
    }
}

// The sheet behind all written evidence: music draws two staves with notes, otherwise there are
// eight lines of handwriting. Drawers that add marks on top rely on its tilt of 0.1 and on its row
// positions, so both have to change together with them.
void Note(cairo_t* cr, const Rgba& c, bool music) {
    cairo_save(cr);
    cairo_rotate(cr, 0.1);
    cairo_move_to(cr, -120, -150);
    cairo_line_to(cr, 120, -150);
    cairo_line_to(cr, 120, 100);
    cairo_line_to(cr, 70, 150);
    cairo_line_to(cr, -120, 150);
    cairo_close_path(cr);
    Fs(cr, Hex(0xfbf8ee), 4);
    cairo_move_to(cr, 120, 100);
    cairo_line_to(cr, 80, 106);
    cairo_line_to(cr, 70, 150);
    Fs(cr, Hex(0xe6dcc4), 3);
    if (music) {
        SetColor(cr, WithAlpha(Line(c), 0.8));
        cairo_set_line_width(cr, 2.5);
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 5; ++i) {
                cairo_move_to(cr, -100, -110 + s * 120 + i * 14);
                cairo_line_to(cr, 100, -110 + s * 120 + i * 14);
            }
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
            const double x = -70 + i * 38, y = -90 + (i % 3) * 12;
            EllipsePath(cr, x, y, 9, 7);
            cairo_fill(cr);
            cairo_rectangle(cr, x + 7, y - 40, 3, 40);
            cairo_fill(cr);
        }
    } else {
        SetColor(cr, WithAlpha(c, 0.75));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // A constant seed gives the same handwriting on each page and in both passes of
        // DrawEvidence, so the shadow fits the strokes above it.
        Rng rng(HashName("note"));
        for (int i = 0; i < 8; ++i) {
            // Rows fall at -110, -80, -50, -20, 10, 40, 70 and 100. MarkedPage aims its red circle
            // at the one at -20.
            const double y = -110 + i * 30;
            double x = -96;
            cairo_move_to(cr, x, y);
            // A line stops with the first stroke that passes x = 80, and a stroke is at most 22
            // long, so it ends before 102 on a sheet that reaches 120. The last row stops near -10
            // instead, like the end of a paragraph, and so stays clear of the folded corner.
            while (x < 80 - (i == 7 ? 90 : 0)) {
                const double nx = x + rng.Uniform(10, 22);
                cairo_curve_to(cr, x + 4, y - 6, nx - 4, y + 6, nx, y);
                x = nx;
            }
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void Bottle(cairo_t* cr, const Rgba& c) {
    cairo_move_to(cr, -22, -150);
    cairo_line_to(cr, 22, -150);
    cairo_line_to(cr, 22, -80);
    cairo_curve_to(cr, 80, -60, 80, -20, 80, 20);
    cairo_line_to(cr, 80, 130);
    cairo_curve_to(cr, 80, 146, 70, 150, 60, 150);
    cairo_line_to(cr, -60, 150);
    cairo_curve_to(cr, -70, 150, -80, 146, -80, 130);
    cairo_line_to(cr, -80, 20);
    cairo_curve_to(cr, -80, -20, -80, -60, -22, -80);
    cairo_close_path(cr);
    // The glass is slightly transparent, so a little of the card shows through it. Cork, label and
    // gleam are added afterwards and cover it.
    SetLinear(cr, -80, 0, 80, 0, {{0, WithAlpha(Shade(c, 0.3), 0.85)}, {1, WithAlpha(Shade(c, -0.2), 0.9)}});
    FillThenOutline(cr, Line(c), 5);
    RoundedRectPath(cr, -28, -178, 56, 32, 6);
    Fs(cr, Hex(0x9a6a3b), 4);
    RoundedRectPath(cr, -56, 20, 112, 80, 8);
    Fs(cr, palette::paper, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    RoundedRectPath(cr, -64, -20, 14, 140, 7);
    cairo_fill(cr);
}

void Flower(cairo_t* cr, const Rgba& c) {
    cairo_set_line_width(cr, 8);
    SetColor(cr, Hex(0x3b7a4a));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 10, 60, -20, 110, 10, 160);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 4, 90);
        cairo_rotate(cr, side * 0.9);
        EllipsePath(cr, 0, -36, 16, 36);
        Fs(cr, Hex(0x4a9a5a), 4);
        cairo_restore(cr);
    }
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        // Shifting to the blossom's centre before turning makes the six petals, 60 degrees apart,
        // swing around that point. A petal's ellipse is centred 50 up and is 50 tall from its
        // middle, so its inner end touches the centre, where the amber disc then hides the joins.
        cairo_translate(cr, 0, -40);
        cairo_rotate(cr, i * kPi / 3);
        EllipsePath(cr, 0, -50, 32, 50);
        Fs(cr, c, 4);
        cairo_restore(cr);
    }
    EllipsePath(cr, 0, -40, 28, 28);
    Fs(cr, palette::amber, 4);
}

void Mask(cairo_t* cr, const Rgba& c) {
    cairo_move_to(cr, -150, -40);
    cairo_curve_to(cr, -100, -80, -30, -60, 0, -30);
    cairo_curve_to(cr, 30, -60, 100, -80, 150, -40);
    cairo_curve_to(cr, 150, 30, 90, 70, 40, 50);
    cairo_curve_to(cr, 20, 40, 10, 20, 0, 20);
    cairo_curve_to(cr, -10, 20, -20, 40, -40, 50);
    cairo_curve_to(cr, -90, 70, -150, 30, -150, -40);
    cairo_close_path(cr);
    // The eyes join the outline's path and become holes through the even-odd rule, so the card
    // shows through them.
    for (int side = -1; side <= 1; side += 2) EllipsePath(cr, side * 62, -8, 32, 20);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetLinear(cr, 0, -80, 0, 70, {{0, Shade(c, 0.25)}, {1, Shade(c, -0.2)}});
    FillThenOutline(cr, Line(c), 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_width(cr, 4);
    SetColor(cr, palette::brass);
    // Retraces the upper edge of the mask for the brass trim. The points repeat those of the
    // outline above and must be changed together with them.
    cairo_move_to(cr, -150, -40);
    cairo_curve_to(cr, -100, -80, -30, -60, 0, -30);
    cairo_curve_to(cr, 30, -60, 100, -80, 150, -40);
    cairo_stroke(cr);
    // Ribbon ties.
    cairo_set_line_width(cr, 6);
    SetColor(cr, Shade(c, -0.3));
    cairo_move_to(cr, 150, -30);
    cairo_curve_to(cr, 180, 0, 160, 60, 190, 110);
    cairo_move_to(cr, -150, -30);
    cairo_curve_to(cr, -180, 0, -160, 60, -190, 110);
    cairo_stroke(cr);
    // Feather plume.
    cairo_save(cr);
    cairo_translate(cr, 110, -70);
    cairo_scale(cr, 0.4, 0.4);
    Feather(cr, palette::teal);
    cairo_restore(cr);
}

// The handle is painted first, so the rim covers its upper end. The glass is a slightly
// see-through disc of radius 80 on a brass disc of 100, which leaves the rim 20 wide.
void Lens(cairo_t* cr, const Rgba&) {
    cairo_save(cr);
    cairo_rotate(cr, -0.7);
    RoundedRectPath(cr, -22, 90, 44, 130, 16);
    Fs(cr, Hex(0x6b3b2b));
    RoundedRectPath(cr, -26, 80, 52, 24, 6);
    Fs(cr, palette::brass, 4);
    EllipsePath(cr, 0, -20, 100, 100);
    Fs(cr, palette::brass, 6);
    EllipsePath(cr, 0, -20, 80, 80);
    SetRadial(cr, -20, -40, 5, 80, {{0, Hex(0xe8f6ff, 0.95)}, {1, Hex(0x8fb6c8, 0.9)}});
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 8);
    cairo_arc(cr, 0, -20, 60, kPi * 1.05, kPi * 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Telescope(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.5);
    // Three tubes, 52, 68 and 88 high, overlap by 6 and 4 units where they meet. The brass bands
    // drawn next sit over those joints at x = -46 and 60.
    RoundedRectPath(cr, -160, -26, 120, 52, 8);
    Fs(cr, c);
    RoundedRectPath(cr, -46, -34, 110, 68, 8);
    Fs(cr, Shade(c, -0.1));
    RoundedRectPath(cr, 60, -44, 100, 88, 10);
    Fs(cr, Shade(c, -0.2));
    for (double x : {-46.0, 60.0}) {
        cairo_rectangle(cr, x - 4, -46, 10, 92);
        Fs(cr, palette::brass, 3);
    }
    EllipsePath(cr, 160, 0, 12, 40);
    Fs(cr, Hex(0x9fc6e0), 4);
    cairo_restore(cr);
}

void Rope(cairo_t* cr, const Rgba&) {
    const Rgba r = Hex(0xc9a06a);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A stroke uses up its path, so the curve is kept in a lambda and laid down again for each of
    // the three passes.
    auto path = [&] {
        cairo_move_to(cr, -150, 100);
        cairo_curve_to(cr, -120, -160, 140, -120, 60, 0);
        cairo_curve_to(cr, 0, 90, -80, 0, -20, -50);
        cairo_curve_to(cr, 30, -90, 150, -40, 150, 120);
    };
    // Stroking 30 wide in the dark tone and then 22 wide in the rope's own leaves a border of 4
    // units on both sides. The third, dashed pass marks the twist of the strands.
    path();
    StrokePath(cr, Line(r), 30);
    path();
    StrokePath(cr, r, 22);
    path();
    cairo_set_line_width(cr, 3);
    {
        static const double dash3[] = {6, 10};
        cairo_set_dash(cr, dash3, 2, 0);
    }
    SetColor(cr, Shade(r, -0.35));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void Balloon(cairo_t* cr, const Rgba& c) {
    // The string goes first: it starts at y = 70, and the knot drawn later from 64 to 76 hides
    // that end.
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x555566));
    cairo_move_to(cr, 0, 70);
    cairo_curve_to(cr, 30, 110, -30, 140, 10, 170);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -150);
    cairo_curve_to(cr, 90, -150, 110, -40, 60, 20);
    cairo_curve_to(cr, 30, 56, 14, 64, 0, 64);
    cairo_curve_to(cr, -14, 64, -30, 56, -60, 20);
    cairo_curve_to(cr, -110, -40, -90, -150, 0, -150);
    cairo_close_path(cr);
    SetRadial(cr, -30, -90, 10, 140, {{0, Shade(c, 0.45)}, {1, Shade(c, -0.15)}});
    FillThenOutline(cr, Line(c), 5);
    cairo_move_to(cr, -10, 64);
    cairo_line_to(cr, 10, 64);
    cairo_line_to(cr, 6, 76);
    cairo_line_to(cr, -6, 76);
    Fs(cr, c, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    EllipsePath(cr, -36, -90, 14, 26);
    cairo_fill(cr);
}

void ButtonObj(cairo_t* cr, const Rgba& c) {
    EllipsePath(cr, 0, 0, 110, 110);
    Fs(cr, c, 6);
    EllipsePath(cr, 0, 0, 80, 80);
    StrokePath(cr, Line(c), 4);
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks left or right and i / 2 picks upper or lower, so 0 to 3 give (-24, -24),
        // (24, -24), (-24, 24) and (24, 24). The crossed threads below join the same four points.
        EllipsePath(cr, (i % 2 ? 1 : -1) * 24, (i / 2 ? 1 : -1) * 24, 12, 12);
        SetColor(cr, Line(c));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xf0e6c8));
    cairo_move_to(cr, -24, -24);
    cairo_line_to(cr, 24, 24);
    cairo_move_to(cr, 24, -24);
    cairo_line_to(cr, -24, 24);
    cairo_stroke(cr);
}

void Shoe(cairo_t* cr, const Rgba& c) {
    cairo_move_to(cr, -150, 60);
    cairo_line_to(cr, -140, -90);
    cairo_line_to(cr, -60, -90);
    cairo_curve_to(cr, -50, -30, 20, -20, 100, 0);
    cairo_curve_to(cr, 150, 10, 160, 40, 150, 60);
    cairo_close_path(cr);
    Fs(cr, c);
    // The sole starts at y = 56, a little above the upper's lower edge at 60, so that edge and its
    // outline disappear under it.
    RoundedRectPath(cr, -160, 56, 320, 22, 8);
    Fs(cr, Hex(0x2a2233));
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xf0e6c8));
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -60 + i * 16, -60 + i * 12);
        cairo_line_to(cr, -20 + i * 16, -70 + i * 12);
    }
    cairo_stroke(cr);
}

void Umbrella(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.3);
    cairo_move_to(cr, -150, 0);
    cairo_curve_to(cr, -150, -100, 150, -100, 150, 0);
    // The hem is drawn from right to left to continue the outline from (150, 0). The four curves
    // end at x = 75, 0, -75 and -150, and their control points at y = -20 lift them into scallops.
    for (int i = 3; i >= 0; --i) {
        const double x1 = -150 + i * 75;
        cairo_curve_to(cr, x1 + 60, -20, x1 + 15, -20, x1, 0);
    }
    cairo_close_path(cr);
    Fs(cr, c);
    cairo_set_line_width(cr, 8);
    SetColor(cr, Hex(0x3a2b2b));
    cairo_move_to(cr, 0, -80);
    cairo_line_to(cr, 0, 140);
    cairo_arc_negative(cr, -24, 140, 24, 0, kPi);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Lantern(cairo_t* cr, const Rgba& c) {
    // The glow has to come first: painted later, it would veil the lantern.
    SoftShape(
        cr, [](cairo_t* k) { EllipsePath(k, 0, 10, 110, 110); }, 40, WithAlpha(palette::amber, 0.6));
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0x3a2b2b));
    cairo_arc(cr, 0, -130, 30, kPi, 2 * kPi);
    cairo_stroke(cr);
    RoundedRectPath(cr, -60, -130, 120, 24, 6);
    Fs(cr, Shade(c, -0.2));
    // The body is centred on (0, 10) and spans y from -106 to 126, so its top meets the lower edge
    // of the cap above. ThemedLantern lays its coloured glass over this ellipse and uses the same
    // centre.
    EllipsePath(cr, 0, 10, 90, 116);
    SetRadial(cr, 0, 10, 10, 110, {{0, Hex(0xfff2c0)}, {0.6, palette::amber}, {1, c}});
    FillThenOutline(cr, Line(c), 5);
    cairo_set_line_width(cr, 3);
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, 10);
        cairo_scale(cr, std::abs(i) / 2.0 * 0.95 + 0.05, 1);
        cairo_arc(cr, 0, 0, 90, -kPi / 2, kPi / 2);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    RoundedRectPath(cr, -50, 116, 100, 22, 6);
    Fs(cr, Shade(c, -0.2));
    cairo_move_to(cr, 0, 138);
    cairo_line_to(cr, 0, 170);
    cairo_stroke(cr);
}

void Badge(cairo_t* cr, const Rgba& c) {
    // The star, the enamel disc and the small star lie on one centre with falling sizes, so
    // painting from large to small leaves a rim of each layer showing.
    StarPath(cr, 0, 0, 130, 70, 8, kPi / 8);
    Fs(cr, palette::brass, 6);
    EllipsePath(cr, 0, 0, 70, 70);
    Fs(cr, c, 5);
    StarPath(cr, 0, 0, 40, 17, 5);
    SetColor(cr, palette::amber);
    cairo_fill(cr);
}

void PlayingCard(cairo_t* cr, const Rgba& c) {
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // The turn comes before the shift, so a card moves along its own tilted axis. The first
        // lies at -0.25 rad and 40 to the left, showing its back; the second at 0.05 rad and 30 to
        // the right, on top, showing the heart.
        cairo_rotate(cr, -0.25 + i * 0.3);
        cairo_translate(cr, -40 + i * 70, 0);
        RoundedRectPath(cr, -80, -120, 160, 240, 14);
        Fs(cr, Hex(0xfbf8f0), 4);
        if (i == 0) {
            RoundedRectPath(cr, -66, -106, 132, 212, 8);
            SetColor(cr, c);
            cairo_fill(cr);
            StarPath(cr, 0, 0, 40, 20, 4);
            SetColor(cr, palette::amber);
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, 0, 40);
            cairo_curve_to(cr, -80, -20, -30, -80, 0, -40);
            cairo_curve_to(cr, 30, -80, 80, -20, 0, 40);
            SetColor(cr, palette::red);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

void Wrench(cairo_t* cr, const Rgba&) {
    const Rgba steel = Hex(0xa9b3c2);
    cairo_save(cr);
    cairo_rotate(cr, 0.7);
    RoundedRectPath(cr, -20, -100, 40, 220, 16);
    Fs(cr, steel);
    EllipsePath(cr, 0, -120, 52, 52);
    Fs(cr, steel);
    // The gap of the jaw is a pale rectangle painted over the head, not a hole, so whatever lies
    // behind the wrench does not show through it.
    cairo_rectangle(cr, -18, -180, 36, 64);
    SetColor(cr, Hex(0xf4ecd8));
    cairo_fill(cr);
    RoundedRectPath(cr, -24, 40, 48, 90, 12);
    Fs(cr, Hex(0xa8323a));
    cairo_restore(cr);
}

void Ribbon(cairo_t* cr, const Rgba& c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -150, 60);
    cairo_curve_to(cr, -80, -120, 0, 120, 60, -40);
    cairo_curve_to(cr, 90, -110, 150, -60, 150, 40);
    cairo_set_line_width(cr, 40);
    SetColor(cr, Line(c));
    // Preserving the path lets the narrower coloured stroke follow the same curve. Widths of 40
    // and 32 leave 4 units of outline on both sides.
    cairo_stroke_preserve(cr);
    StrokePath(cr, c, 32);
}

void Fingerprint(cairo_t* cr, const Rgba&) {
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Hex(0x3a3550, 0.8));
    for (int i = 0; i < 9; ++i) {
        const double r = 18 + i * 14;
        cairo_save(cr);
        cairo_scale(cr, 0.8, 1.0);
        // Ridges grow from radius 18 to 130 while their sweep shrinks from 1.25 pi to 0.85 pi, so
        // the outer ones are shorter arcs at the top of the print.
        cairo_arc(cr, 0, 0, r, kPi * (0.9 + 0.02 * i), kPi * (2.15 - 0.03 * i));
        // Points are transformed as they are added, the pen at the moment of stroking. Restoring
        // in between keeps the ridge an ellipse but draws it with an even line.
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 70, 60);
    cairo_scale(cr, 0.6, 0.6);
    Lens(cr, palette::brass);
    cairo_restore(cr);
}

void Candle(cairo_t* cr, const Rgba& c) {
    SoftShape(
        cr, [](cairo_t* k) { EllipsePath(k, 0, -120, 50, 60); }, 30, WithAlpha(palette::amber, 0.7));
    RoundedRectPath(cr, -40, -80, 80, 220, 10);
    Fs(cr, Hex(0xf5efe0));
    // The dish is painted after the stick and covers its foot, which makes the candle stand in it.
    EllipsePath(cr, 0, 140, 90, 22);
    Fs(cr, c);
    cairo_move_to(cr, 0, -150);
    cairo_curve_to(cr, 20, -120, 14, -96, 0, -92);
    cairo_curve_to(cr, -14, -96, -20, -120, 0, -150);
    SetColor(cr, palette::amber);
    cairo_fill(cr);
}

void Bell(cairo_t* cr, const Rgba&) {
    cairo_move_to(cr, -110, 80);
    cairo_curve_to(cr, -80, 50, -80, -100, 0, -110);
    cairo_curve_to(cr, 80, -100, 80, 50, 110, 80);
    cairo_close_path(cr);
    SetLinear(cr, -110, 0, 110, 0, {{0, Shade(palette::brass, 0.3)}, {1, Shade(palette::brass, -0.3)}});
    FillThenOutline(cr, Line(palette::brass), 5);
    // The clapper's centre is 20 below the rim, so its top overlaps the bell and the rest hangs
    // free. It is painted over the bell, not behind it.
    EllipsePath(cr, 0, 100, 24, 24);
    Fs(cr, palette::brass);
    EllipsePath(cr, 0, -120, 18, 14);
    Fs(cr, palette::brass);
}

void Compass(cairo_t* cr, const Rgba& c) {
    EllipsePath(cr, 0, 0, 130, 130);
    Fs(cr, palette::brass, 6);
    EllipsePath(cr, 0, 0, 108, 108);
    Fs(cr, Hex(0xfbf6e8), 4);
    cairo_move_to(cr, 0, -96);
    cairo_line_to(cr, 20, 0);
    cairo_line_to(cr, 0, 96);
    cairo_line_to(cr, -20, 0);
    cairo_close_path(cr);
    Fs(cr, c, 3);
    // The needle is first drawn whole in the accent colour; this triangle then covers its upper
    // half in red to mark the pointing end.
    cairo_move_to(cr, 0, -96);
    cairo_line_to(cr, 20, 0);
    cairo_line_to(cr, -20, 0);
    cairo_close_path(cr);
    SetColor(cr, palette::red);
    cairo_fill(cr);
}

void PaintedBox(cairo_t* cr, const Rgba& c) {
    // A magician's box: painted panels with stars and a brass clasp.
    RoundedRectPath(cr, -150, -120, 300, 240, 12);
    Fs(cr, Hex(0xa8323a));
    for (int i = 0; i < 3; ++i) {
        // Panels are 80 wide at steps of 90, and a star sits 40 further right than its panel's
        // edge, which is the panel's middle. Changing one step means changing both.
        RoundedRectPath(cr, -130 + i * 90, -100, 80, 200, 8);
        Fs(cr, i == 1 ? Hex(0x23305a) : Hex(0x3f6aa0), 3);
        StarPath(cr, -90 + i * 90, 0, 26, 11, 5);
        SetColor(cr, palette::amber);
        cairo_fill(cr);
    }
    RoundedRectPath(cr, -20, -132, 40, 30, 6);
    Fs(cr, palette::brass, 3);
    (void)c;
}

// The drawing for names that match no word, so it has to do for anything. The straps are painted
// last and run from y = -100 to 110, the full height of lid and body together.
void Box(cairo_t* cr, const Rgba& c) {
    // A small locked case: the generic piece of evidence.
    RoundedRectPath(cr, -140, -60, 280, 170, 14);
    Fs(cr, c);
    RoundedRectPath(cr, -150, -100, 300, 60, 14);
    Fs(cr, Shade(c, 0.1));
    RoundedRectPath(cr, -24, -56, 48, 56, 8);
    Fs(cr, palette::brass, 4);
    EllipsePath(cr, 0, -32, 7, 7);
    SetColor(cr, Hex(0x2a2233));
    cairo_fill(cr);
    for (double x : {-110.0, 110.0}) {
        cairo_rectangle(cr, x - 10, -100, 20, 210);
        Fs(cr, Shade(palette::brass, -0.1), 3);
    }
}

void Tag(cairo_t* cr, const Rgba& c) {
    const Rgba card = Hex(0xf1e4c4);
    cairo_save(cr);
    cairo_rotate(cr, -0.3);
    cairo_move_to(cr, -150, -70);
    cairo_line_to(cr, 110, -70);
    cairo_line_to(cr, 160, 0);
    cairo_line_to(cr, 110, 70);
    cairo_line_to(cr, -150, 70);
    cairo_close_path(cr);
    // The string hole belongs to the tag's own path, so even-odd cuts it out. The brass ring of
    // radius 20 is stroked 5 wide and therefore clears the hole of radius 14.
    EllipsePath(cr, 110, 0, 14, 14);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fs(cr, card);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    EllipsePath(cr, 110, 0, 20, 20);
    StrokePath(cr, palette::brass, 5);
    cairo_move_to(cr, 124, 8);
    cairo_curve_to(cr, 170, 60, 200, 20, 190, 100);
    StrokePath(cr, Hex(0xa8323a), 4);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -126, -36 + i * 28, 180 - i * 40, 9);
        SetColor(cr, WithAlpha(c, 0.7));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void IndexCard(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.08);
    RoundedRectPath(cr, -160, -100, 320, 200, 8);
    Fs(cr, Hex(0xfbf6e6), 4);
    cairo_rectangle(cr, -160, -100, 320, 40);
    SetColor(cr, WithAlpha(c, 0.85));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0x8fb0d0));
    // Rules lie at y = -30, -4, 22, 48 and 74, below the coloured head band that ends at -60. The
    // red margin line starts at that same edge.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, -150, -30 + i * 26);
        cairo_line_to(cr, 150, -30 + i * 26);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xd9534f, 0.6));
    cairo_move_to(cr, -110, -60);
    cairo_line_to(cr, -110, 100);
    cairo_stroke(cr);
    // A date stamp.
    cairo_save(cr);
    cairo_translate(cr, 70, 40);
    cairo_rotate(cr, -0.2);
    RoundedRectPath(cr, -60, -22, 120, 44, 6);
    StrokePath(cr, Hex(0x3f6aa0, 0.8), 4);
    cairo_rectangle(cr, -44, -5, 88, 10);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

void Bookmark(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.2);
    cairo_move_to(cr, -50, -170);
    cairo_line_to(cr, 50, -170);
    cairo_line_to(cr, 50, 130);
    cairo_line_to(cr, 0, 90);
    cairo_line_to(cr, -50, 130);
    cairo_close_path(cr);
    Fs(cr, c);
    // The brass line repeats the outline 14 units further in on the sides and at the top, with the
    // notch at the foot following the same form.
    cairo_move_to(cr, -36, -156);
    cairo_line_to(cr, 36, -156);
    cairo_line_to(cr, 36, 100);
    cairo_line_to(cr, 0, 70);
    cairo_line_to(cr, -36, 100);
    cairo_close_path(cr);
    StrokePath(cr, palette::brass, 3);
    StarPath(cr, 0, -100, 22, 9, 5);
    SetColor(cr, palette::amber);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -170);
    cairo_curve_to(cr, 10, -200, -20, -220, 10, -240);
    StrokePath(cr, palette::brass, 5);
    cairo_restore(cr);
}

void Blotter(cairo_t* cr, const Rgba& c) {
    RoundedRectPath(cr, -170, -110, 340, 220, 10);
    Fs(cr, Hex(0x3b5a4a));
    RoundedRectPath(cr, -140, -90, 280, 180, 4);
    Fs(cr, Hex(0xf0ead8), 3);
    // Mirrored ink marks left by a letter.
    cairo_save(cr);
    // Flipping x makes the writing run backwards, as ink does on a blotter: a line that starts at
    // x = -110 here appears at 110 on the right. The ink blot below is drawn after the restore, so
    // its position is not mirrored.
    cairo_scale(cr, -1, 1);
    SetColor(cr, WithAlpha(Hex(0x23305a), 0.55));
    cairo_set_line_width(cr, 4);
    Rng rng(HashName("blotter"));
    for (int i = 0; i < 5; ++i) {
        double x = -110;
        const double y = -60 + i * 28;
        cairo_move_to(cr, x, y);
        while (x < 90) {
            const double nx = x + rng.Uniform(8, 20);
            cairo_curve_to(cr, x + 3, y - 6, nx - 3, y + 6, nx, y);
            x = nx;
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    EllipsePath(cr, 60, 50, 26, 16);
    SetColor(cr, WithAlpha(c, 0.6));
    cairo_fill(cr);
    for (double x : {-170.0, 170.0}) {
        RoundedRectPath(cr, x - 18, -110, 36, 220, 8);
        Fs(cr, Hex(0x6b3b2b), 3);
    }
}

// Shows the landmark and sky of the given theme in a brass frame. It leaves neither a clip nor a
// transform behind, so CircusNightPainting can call it and then draw into the same 260 x 200
// canvas.
void Painting(cairo_t* cr, std::string_view theme) {
    RoundedRectPath(cr, -160, -130, 320, 260, 6);
    SetLinear(cr, -160, -130, 160, 130, {{0, Shade(palette::brass, 0.3)}, {1, Shade(palette::brass, -0.3)}});
    cairo_fill(cr);
    cairo_rectangle(cr, -130, -100, 260, 200);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetLinear(cr, 0, -100, 0, 100, {{0, ThemeSkyTop(theme)}, {1, ThemeSkyBottom(theme)}});
    cairo_fill(cr);
    Moon(cr, 70, -50, 20);
    Landmark(cr, theme, -10, 100, 120, Hex(0x141a2e));
    cairo_restore(cr);
    // The sky's fill used up the path, and cairo_restore does not bring a path back, so the
    // rectangle is built again for the inner edge. Stroking after the clip is gone keeps the full
    // width of the line.
    cairo_rectangle(cr, -130, -100, 260, 200);
    StrokePath(cr, Shade(palette::brass, -0.5), 4);
    // A small brass plate.
    RoundedRectPath(cr, -40, 108, 80, 16, 4);
    SetColor(cr, palette::amber);
    cairo_fill(cr);
}

void Poster(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.06);
    cairo_rectangle(cr, -120, -170, 240, 320);
    Fs(cr, Hex(0xf3e2b8), 4);
    cairo_rectangle(cr, -100, -150, 200, 150);
    SetColor(cr, c);
    cairo_fill(cr);
    StarPath(cr, 0, -75, 60, 25, 5);
    SetColor(cr, palette::amber);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -90, 24 + i * 36, 180 - i * 50, 14);
        SetColor(cr, WithAlpha(Shade(c, -0.3), 0.8));
        cairo_fill(cr);
    }
    // Curled bottom corner.
    cairo_move_to(cr, 120, 110);
    cairo_line_to(cr, 120, 150);
    cairo_line_to(cr, 80, 150);
    cairo_close_path(cr);
    Fs(cr, Hex(0xd9c69a), 3);
    cairo_restore(cr);
}

void Shears(cairo_t* cr, const Rgba& c) {
    const Rgba steel = Hex(0xb8c2d0);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // One blade with its handle is drawn twice, turned 0.28 rad to either side about the
        // origin, close to the rivet at (0, -6). EngravedShears repeats this angle to place its
        // marks.
        cairo_rotate(cr, side * 0.28);
        cairo_move_to(cr, -10, 0);
        cairo_line_to(cr, 0, -190);
        cairo_curve_to(cr, 20, -150, 24, -60, 14, 0);
        cairo_close_path(cr);
        Fs(cr, steel, 4);
        RoundedRectPath(cr, -18, 0, 34, 130, 14);
        Fs(cr, c, 4);
        EllipsePath(cr, 0, 150, 34, 26);
        EllipsePath(cr, 0, 150, 18, 12);
        // Opens the finger hole between the two ellipses; the rule is put back before the next
        // half is drawn.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Fs(cr, c, 4);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
    }
    EllipsePath(cr, 0, -6, 11, 11);
    Fs(cr, palette::brass, 3);
}

void PaintTin(cairo_t* cr, const Rgba& c) {
    // A stage make-up tin with its lid off and a brush.
    EllipsePath(cr, -40, 60, 120, 40);
    Fs(cr, Hex(0xa9b3c2));
    // The side wall is as wide as the ellipses above and below it, x from -160 to 80. It is filled
    // without an outline, as a border would draw a line across the round foot.
    cairo_rectangle(cr, -160, 10, 240, 50);
    SetColor(cr, Hex(0xa9b3c2));
    cairo_fill(cr);
    EllipsePath(cr, -40, 10, 120, 40);
    Fs(cr, Hex(0xc8d0dc));
    EllipsePath(cr, -40, 10, 100, 30);
    SetColor(cr, Hex(0xf7f2ee));
    cairo_fill(cr);
    EllipsePath(cr, -60, 12, 46, 16);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 100, -60);
    cairo_rotate(cr, 0.7);
    RoundedRectPath(cr, -10, -130, 20, 150, 8);
    Fs(cr, Hex(0x6b3b2b), 3);
    cairo_move_to(cr, -12, 20);
    cairo_curve_to(cr, -16, 50, -4, 70, 0, 76);
    cairo_curve_to(cr, 4, 70, 16, 50, 12, 20);
    cairo_close_path(cr);
    Fs(cr, c, 3);
    cairo_restore(cr);
}

// Drawers for the word table that need more than the accent colour.
void Gears(cairo_t* cr, const Rgba&) {
    Gear(cr, 110, -30, -20);
    Gear(cr, 70, 100, 90);
}
// This wrapper and the two after it adapt drawers with a different parameter list to the signature
// that the table's pointers have.
void Score(cairo_t* cr, const Rgba& c) {
    Note(cr, c, true);
}
void Page(cairo_t* cr, const Rgba& c) {
    Note(cr, c, false);
}
void ThemePainting(cairo_t* cr, const Rgba&, std::string_view theme) {
    Painting(cr, theme);
}

// ---------------------------------------------------------------- the back half's evidence
// Each drawing shows what its evidence text says, so the card answers the question the
// player is asking (the letter, the initials, the missing tooth, the odd star).

// Hand-written lines in the given ink, as wavy strokes.
void Scribble(cairo_t* cr, const Rgba& ink, double x0, double y0, double width, int lines, double pitch,
              std::uint64_t seed) {
    SetColor(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The generator is made afresh from the seed on each call, so equal arguments give equal
    // writing. Callers pass different seeds where two texts should not look alike.
    Rng rng(seed);
    for (int i = 0; i < lines; ++i) {
        const double y = y0 + i * pitch;
        double x = x0;
        // The last line is cut to 0.6 of the width, and with one line that is the one cut:
        // MarkedPage asks for 170 from x = -96, so its line ends soon after 6. The final stroke
        // may pass the end by less than 18 units.
        const double end = x0 + width * (i == lines - 1 ? 0.6 : 1.0);
        cairo_move_to(cr, x, y);
        while (x < end) {
            const double nx = x + rng.Uniform(9, 18);
            cairo_curve_to(cr, x + 3, y - 5, nx - 3, y + 5, nx, y);
            x = nx;
        }
        cairo_stroke(cr);
    }
}

// ---------------------------------------------------------------- the front half's evidence

// The painting of the circus's last night: the big top, a girl and a boy in the front row,
// and the boy's balloon, blue now.
void CircusNightPainting(cairo_t* cr, const Rgba&) {
    Painting(cr, "circus");
    cairo_save(cr);
    // Painting has already released its clip, so the same canvas area is clipped again; otherwise
    // the children would spill over the frame.
    cairo_rectangle(cr, -130, -100, 260, 200);
    cairo_clip(cr);
    // The front row: two children seen from behind, the boy holding the balloon's string.
    for (int k = 0; k < 2; ++k) {
        const double x = -62 + k * 40, tall = k ? 58 : 50;
        cairo_arc(cr, x, 100 - tall, 10, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        // The body is given the full height from 8 below the head's centre, so it runs 8 units
        // past the canvas edge at y = 100. The clip cuts off the rounded lower corners, and the
        // children seem to stand in front of the picture.
        RoundedRectPath(cr, x - 12, 100 - tall + 8, 24, tall, 7);
    }
    SetColor(cr, Hex(0x0d0f1a));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0xd8d8e0));
    // The string leaves the taller child's body at (-14, 58) and ends at y = -38, just inside the
    // balloon, whose lower edge is at -36.
    cairo_move_to(cr, -14, 58);
    cairo_curve_to(cr, -4, 30, 6, 0, 4, -38);
    cairo_stroke(cr);
    EllipsePath(cr, 4, -58, 18, 22);
    SetRadial(cr, -2, -64, 2, 22, {{0, Hex(0x9fc6ff)}, {1, Hex(0x2f5ab8)}});
    FillThenOutline(cr, Hex(0x1a2a5a), 2.5);
    cairo_restore(cr);
}

// The old circus poster: the Ringmaster in his hat, his face scratched out.
void ScratchedPoster(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.06);
    cairo_rectangle(cr, -120, -170, 240, 320);
    Fs(cr, Hex(0xf3e2b8), 4);
    cairo_rectangle(cr, -100, -150, 200, 180);
    SetColor(cr, c);
    cairo_fill(cr);
    // The figure: top hat, head, red coat.
    TopHatShape(cr, 0, -92, 70);
    SetColor(cr, Hex(0x1d1a22));
    cairo_fill(cr);
    EllipsePath(cr, 0, -64, 26, 30);
    SetColor(cr, Hex(0xf0c8a0));
    cairo_fill(cr);
    cairo_move_to(cr, -56, 30);
    cairo_curve_to(cr, -50, -20, -30, -30, 0, -32);
    cairo_curve_to(cr, 30, -30, 50, -20, 56, 30);
    cairo_close_path(cr);
    Fs(cr, Hex(0xa8323a), 3);
    // Scratches across the face.
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xf8f0dc));
    // Five strokes step down from about y = -90 to -46, within the face's span of -94 to -34. They
    // come after the figure so that they cross it.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, -30 + i * 4, -90 + i * 10);
        cairo_line_to(cr, 30 - i * 3, -82 + i * 9);
    }
    cairo_stroke(cr);
    StarPath(cr, -78, -128, 14, 6, 5);
    StarPath(cr, 78, -128, 14, 6, 5);
    SetColor(cr, palette::amber);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -90, 54 + i * 30, 180 - i * 50, 12);
        SetColor(cr, WithAlpha(Shade(c, -0.3), 0.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A written page with one line picked out: circled in red (the timetable's stop) or written
// in another ink (the cargo list's added line).
void MarkedPage(cairo_t* cr, const Rgba& c, bool circled) {
    Note(cr, c, false);
    cairo_save(cr);
    // Note undoes its own tilt before returning, so the same 0.1 is applied again to keep the
    // marks in line with the rows.
    cairo_rotate(cr, 0.1);
    if (circled) {
        cairo_set_line_width(cr, 6);
        SetColor(cr, palette::red);
        cairo_save(cr);
        cairo_translate(cr, -20, -20);
        // The stretch turns the circle into an oval about 88 units to either side and 34 up and
        // down, centred on the row at y = -20. It is undone before the stroke so that the pen
        // keeps an even width.
        cairo_scale(cr, 2.6, 1);
        // The sweep stops 0.15 rad short of a full turn, which leaves the small gap of a ring
        // drawn by hand.
        cairo_arc(cr, 0, 0, 34, 0.2, 2 * kPi + 0.05);
        cairo_restore(cr);
        cairo_stroke(cr);
    } else {
        // A strip in the sheet's own colour clears y from 40 to 62, and the line in the other ink
        // is then written at 52. Its colour has to stay equal to the one Note uses for the paper.
        cairo_rectangle(cr, -100, 40, 196, 22);
        SetColor(cr, Hex(0xfbf8ee));
        cairo_fill(cr);
        Scribble(cr, Hex(0x1b3a8a), -96, 52, 170, 1, 0, HashName("other ink"));
    }
    cairo_restore(cr);
}
void Timetable(cairo_t* cr, const Rgba& c) {
    MarkedPage(cr, c, true);
}
void Manifest(cairo_t* cr, const Rgba& c) {
    MarkedPage(cr, c, false);
}

// A page cut so close to the edge that only the straight razor line shows, and the razor.
void CutPage(cairo_t* cr, const Rgba& c) {
    Note(cr, c, false);
    cairo_save(cr);
    // Matches the tilt of Note, so the cut line stays parallel to the sheet. It stands at x =
    // -126, 6 units outside the sheet's left edge.
    cairo_rotate(cr, 0.1);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x2a2233));
    cairo_move_to(cr, -126, -150);
    cairo_line_to(cr, -126, 150);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 90, 110);
    cairo_rotate(cr, -0.5);
    RoundedRectPath(cr, -60, -16, 120, 32, 4);
    Fs(cr, Hex(0xc8d0dc), 3);
    cairo_rectangle(cr, -30, -5, 60, 10);
    SetColor(cr, Hex(0x6a7488));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The cash-box key and the juggling pin it was hidden in.
void KeyInPin(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, 40, -30);
    cairo_rotate(cr, 0.5);
    cairo_move_to(cr, 0, -130);
    cairo_curve_to(cr, 30, -130, 34, -90, 22, -60);
    cairo_curve_to(cr, 60, -10, 56, 60, 30, 110);
    cairo_line_to(cr, -30, 110);
    cairo_curve_to(cr, -56, 60, -60, -10, -22, -60);
    cairo_curve_to(cr, -34, -90, -30, -130, 0, -130);
    cairo_close_path(cr);
    Fs(cr, Hex(0xf4efe0), 4);
    // The painted band and the foot take the accent colour; the key drawn over the pin does not,
    // since Key ignores the colour it is given.
    cairo_rectangle(cr, -44, 0, 88, 22);
    SetColor(cr, c);
    cairo_fill(cr);
    EllipsePath(cr, 0, 110, 30, 9);
    Fs(cr, Shade(c, -0.2), 3);
    cairo_restore(cr);
    // The key comes after the pin and so lies on top of it, at three quarters of its usual size.
    cairo_save(cr);
    cairo_translate(cr, -20, 50);
    cairo_scale(cr, 0.75, 0.75);
    Key(cr, c);
    cairo_restore(cr);
}

// The score of the second act: a strip of fresh paper pasted over one bar, with new notes in
// darker ink and a repeat sign.
void PastedScore(cairo_t* cr, const Rgba& c) {
    Note(cr, c, true);
    cairo_save(cr);
    cairo_rotate(cr, 0.1);
    cairo_save(cr);
    // Turning back by 0.05 inside the page's 0.1 leaves the patch at 0.05, slightly askew, so it
    // reads as glued on.
    cairo_rotate(cr, -0.05);
    cairo_rectangle(cr, -20, -128, 112, 86);
    Fs(cr, Hex(0xfffdf4), 3);
    SetColor(cr, Hex(0x1b2a6a));
    cairo_set_line_width(cr, 2);
    // The new staff has the heights of the first staff in Note, -110 to -54 in steps of 14, so the
    // pasted bar continues the lines around it.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, -14, -110 + i * 14);
        cairo_line_to(cr, 86, -110 + i * 14);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        const double x = 4 + i * 24, y = -68 - i * 10;
        EllipsePath(cr, x, y, 9, 7);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 7, y - 40, 3, 40);
        cairo_fill(cr);
    }
    // Repeat sign: two dots and a double bar.
    cairo_rectangle(cr, 74, -112, 4, 58);
    cairo_rectangle(cr, 82, -112, 7, 58);
    cairo_fill(cr);
    // The dots sit on either side of the staff's middle line at y = -82, to the left of the thin
    // bar and then the thick one.
    EllipsePath(cr, 66, -90, 4, 4);
    EllipsePath(cr, 66, -76, 4, 4);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

// A brown wax phonograph cylinder in front of its open cardboard tube, pencil label.
void WaxCylinder(cairo_t* cr, const Rgba&) {
    cairo_save(cr);
    cairo_rotate(cr, -0.15);
    // The tube, lying behind.
    RoundedRectPath(cr, -40, -150, 150, 120, 12);
    Fs(cr, Hex(0xc9a878), 4);
    EllipsePath(cr, 110, -90, 22, 60);
    Fs(cr, Hex(0x8a6a44), 4);
    // The cylinder, standing.
    const Rgba wax = Hex(0x7a4a22);
    cairo_rectangle(cr, -110, -60, 170, 170);
    SetLinear(cr, -110, 0, 60, 0, {{0, Shade(wax, -0.3)}, {0.35, Shade(wax, 0.3)}, {1, Shade(wax, -0.35)}});
    cairo_fill(cr);
    SetColor(cr, WithAlpha(Shade(wax, -0.5), 0.5));
    cairo_set_line_width(cr, 1.6);
    // 24 grooves 7 apart run from y = -52 to 109 and drop 2 units across the width. The foot
    // ellipse, painted next, covers the place where the last one leaves the body.
    for (int i = 0; i < 24; ++i) {
        cairo_move_to(cr, -110, -52 + i * 7);
        cairo_line_to(cr, 60, -52 + i * 7 + 2);
    }
    cairo_stroke(cr);
    EllipsePath(cr, -25, 110, 85, 18);
    Fs(cr, Shade(wax, -0.2), 4);
    EllipsePath(cr, -25, -60, 85, 18);
    Fs(cr, Shade(wax, 0.15), 4);
    EllipsePath(cr, -25, -60, 30, 7);
    SetColor(cr, Shade(wax, -0.6));
    cairo_fill(cr);
    // Only the two sides are outlined, since the ellipses at top and foot already close the shape;
    // a full rectangle would draw straight lines across them.
    cairo_move_to(cr, -110, -60);
    cairo_line_to(cr, -110, 110);
    cairo_move_to(cr, 60, -60);
    cairo_line_to(cr, 60, 110);
    StrokePath(cr, Line(wax), 4);
    // Paper label with pencil writing.
    cairo_rectangle(cr, -85, 10, 110, 54);
    Fs(cr, Hex(0xf6efdc), 3);
    Scribble(cr, Hex(0x5a5a62), -76, 26, 90, 3, 14, HashName("cylinder"));
    cairo_restore(cr);
}

// Opera glasses on their case, with two plugs of candle wax beside them.
void OperaGlasses(cairo_t* cr, const Rgba& c) {
    RoundedRectPath(cr, -150, 40, 210, 90, 18);
    Fs(cr, Hex(0x6a2a3a), 4);
    RoundedRectPath(cr, -138, 50, 186, 70, 12);
    Fs(cr, Hex(0x8c3b4a), 3);
    for (int side = -1; side <= 1; side += 2) {
        // The barrels are centred at -103 and 13 and are 80 wide, so they leave a gap from -63 to
        // -27. The brass bridge after the loop fills it.
        const double x = -45 + side * 58;
        RoundedRectPath(cr, x - 40, -90, 80, 100, 20);
        SetLinear(cr, x - 40, 0, x + 40, 0, {{0, Shade(c, -0.2)}, {0.5, Shade(c, 0.2)}, {1, Shade(c, -0.3)}});
        FillThenOutline(cr, Line(c), 5);
        EllipsePath(cr, x, 10, 44, 18);
        Fs(cr, palette::brass, 4);
        EllipsePath(cr, x, 10, 32, 11);
        SetColor(cr, Hex(0x9fc6e0));
        cairo_fill(cr);
        EllipsePath(cr, x, -92, 34, 12);
        Fs(cr, palette::brass, 4);
    }
    RoundedRectPath(cr, -62, -70, 34, 50, 8);
    Fs(cr, palette::brass, 4);
    // Two plugs of white candle wax, pinched into cones.
    for (int i = 0; i < 2; ++i) {
        const double x = 100 + i * 38, y = 70 - i * 40;
        cairo_move_to(cr, x - 20, y + 18);
        cairo_curve_to(cr, x - 22, y - 10, x - 8, y - 24, x, y - 26);
        cairo_curve_to(cr, x + 8, y - 24, x + 22, y - 10, x + 20, y + 18);
        cairo_curve_to(cr, x + 10, y + 26, x - 10, y + 26, x - 20, y + 18);
        cairo_close_path(cr);
        Fs(cr, Hex(0xf4efe0), 4);
    }
}

// A seed packet with the circus star, a red poppy and a label written in green ink.
void SeedPacket(cairo_t* cr, const Rgba&) {
    cairo_save(cr);
    cairo_rotate(cr, 0.1);
    cairo_move_to(cr, -110, -150);
    // Eleven points 22 apart run along the top, the odd ones 10 units higher, which gives the
    // packet its toothed edge.
    for (int i = 0; i <= 10; ++i) cairo_line_to(cr, -110 + i * 22, i % 2 ? -160 : -150);
    cairo_line_to(cr, 110, 150);
    cairo_line_to(cr, -110, 150);
    cairo_close_path(cr);
    Fs(cr, Hex(0xeadcb8));
    StarPath(cr, 0, -100, 34, 14, 5);
    Fs(cr, palette::brass, 3);
    cairo_save(cr);
    cairo_translate(cr, 0, 10);
    // At 0.42 the flower, which reaches from -140 to 160, takes up y from about -49 to 77 after
    // the shift. That fits between the star above, ending at -66, and the label, starting at 92.
    cairo_scale(cr, 0.42, 0.42);
    Flower(cr, Hex(0xd8282e));
    cairo_restore(cr);
    cairo_rectangle(cr, -90, 92, 180, 44);
    Fs(cr, Hex(0xfbf7ea), 3);
    Scribble(cr, Hex(0x2e8a4a), -80, 106, 160, 2, 16, HashName("packet"));
    cairo_restore(cr);
}

// Stroked capital letters T and L, engraved.
void Initials(cairo_t* cr, double x, double y, double h, const Rgba& ink) {
    SetColor(cr, ink);
    cairo_set_line_width(cr, h * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - h * 0.7, y - h / 2);
    cairo_line_to(cr, x - h * 0.1, y - h / 2);
    cairo_move_to(cr, x - h * 0.4, y - h / 2);
    cairo_line_to(cr, x - h * 0.4, y + h / 2);
    cairo_move_to(cr, x + h * 0.15, y - h / 2);
    cairo_line_to(cr, x + h * 0.15, y + h / 2);
    cairo_line_to(cr, x + h * 0.65, y + h / 2);
    cairo_stroke(cr);
}

// Pruning shears with green sap on the blades and the initials T L on a handle.
void EngravedShears(cairo_t* cr, const Rgba& c) {
    Shears(cr, c);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The same 0.28 as in Shears, so the stain lands on the blade. It stays between y = -150
        // and -40 on a blade that runs from -190 to 0, and its transparency lets the steel show.
        cairo_rotate(cr, side * 0.28);
        cairo_move_to(cr, -4, -40);
        cairo_line_to(cr, 1, -150);
        cairo_curve_to(cr, 14, -120, 16, -70, 10, -40);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x4aa04a, 0.75));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    // Read in order: turn to the handle that Shears paints last, go 70 down its length, then turn
    // by a quarter so the letters run along it. Their height of 22 then fits across the handle's
    // 34.
    cairo_rotate(cr, 0.28);
    cairo_translate(cr, 0, 70);
    cairo_rotate(cr, -kPi / 2);
    Initials(cr, 0, 0, 22, Shade(c, 0.55));
    cairo_restore(cr);
}

// The gardener's plan: a round bed, three rows of red poppies laid as clock hands at 11:59.
void PlantingPlan(cairo_t* cr, const Rgba&) {
    const Rgba p = Hex(0xf3ead0);
    cairo_save(cr);
    cairo_rotate(cr, -0.05);
    cairo_rectangle(cr, -150, -150, 300, 300);
    Fs(cr, p, 4);
    SetColor(cr, WithAlpha(Hex(0x3a6aa0), 0.35));
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 10; ++i) {
        cairo_move_to(cr, -150 + i * 30, -150);
        cairo_line_to(cr, -150 + i * 30, 150);
        cairo_move_to(cr, -150, -150 + i * 30);
        cairo_line_to(cr, 150, -150 + i * 30);
    }
    cairo_stroke(cr);
    EllipsePath(cr, 0, 0, 120, 120);
    StrokePath(cr, Hex(0x3b7a4a), 5);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // Sine for x and minus cosine for y measure the angle clockwise from twelve o'clock, as on
        // a dial. The poppy rows below use the same form.
        EllipsePath(cr, 108 * std::sin(a), -108 * std::cos(a), 4, 4);
        SetColor(cr, Hex(0x3b7a4a));
        cairo_fill(cr);
    }
    // Hour, minute and second rows (angle from twelve, length, poppy size).
    const double hands[][3] = {{-3 * kPi / 180, 62, 9}, {-6 * kPi / 180, 104, 7}, {2 * kPi / 3, 96, 4.5}};
    for (const auto& h : hands) {
        // Flowers stand 14 apart and the division is cut to a whole number: 62 gives 4, 104 gives
        // 7 and 96 gives 6. The farthest is 98 from the centre, inside the marks at 108.
        for (int k = 1; k <= static_cast<int>(h[1] / 14); ++k) {
            const double r = k * 14;
            EllipsePath(cr, r * std::sin(h[0]), -r * std::cos(h[0]), h[2], h[2]);
            SetColor(cr, Hex(0xd8282e));
            cairo_fill(cr);
        }
    }
    EllipsePath(cr, 0, 0, 9, 9);
    SetColor(cr, Hex(0xd8282e));
    cairo_fill(cr);
    // An arrow off the edge: the way to the tower.
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0x2a2233));
    cairo_move_to(cr, -20, -128);
    cairo_line_to(cr, -30, -146);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A big brass gear with one tooth filed down to a stump, and a file across it.
void FiledGear(cairo_t* cr, const Rgba&) {
    const int teeth = 14;
    const double r = 130, cx = -10, cy = 0;
    // The first tooth sits at the top.
    Gear(cr, r, cx, cy, teeth, 0.25, 0, -kPi / 2 - kPi / (teeth * 4));
    // Bright filed metal where the tooth was.
    EllipsePath(cr, cx, cy - r * 0.83, 16, 5);
    SetColor(cr, Hex(0xfff2c8));
    cairo_fill(cr);
    // Filings and the file.
    Rng rng(HashName("filings"));
    for (int i = 0; i < 14; ++i) {
        EllipsePath(cr, cx + rng.Uniform(-40, 40), cy - r - rng.Uniform(6, 26), 2.2, 2.2);
        SetColor(cr, Shade(palette::brass, 0.3));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 70, 90);
    cairo_rotate(cr, -0.8);
    RoundedRectPath(cr, -14, -120, 28, 150, 6);
    Fs(cr, Hex(0x9aa4b4), 4);
    SetColor(cr, WithAlpha(Hex(0x4a5464), 0.6));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, -12, -110 + i * 11);
        cairo_line_to(cr, 12, -104 + i * 11);
    }
    cairo_stroke(cr);
    RoundedRectPath(cr, -16, 30, 32, 70, 10);
    Fs(cr, Hex(0x6b3b2b), 4);
    cairo_restore(cr);
}

// A brass gramophone horn, and the empty cylinder case lying open beside it.
void GramophoneHorn(cairo_t* cr, const Rgba&) {
    const Rgba b = palette::brass;
    cairo_save(cr);
    cairo_rotate(cr, -0.25);
    cairo_move_to(cr, -150, -10);
    cairo_curve_to(cr, -60, -14, 10, -40, 60, -130);
    cairo_line_to(cr, 90, 90);
    cairo_curve_to(cr, 10, 20, -60, 12, -150, 12);
    cairo_close_path(cr);
    SetLinear(cr, -150, 0, 90, 0, {{0, Shade(b, -0.2)}, {0.7, Shade(b, 0.25)}, {1, b}});
    FillThenOutline(cr, Line(b), 5);
    // The mouth is centred on the slanted open end of the horn and spans y from -132 to 92, which
    // covers that edge from -130 to 90.
    EllipsePath(cr, 75, -20, 26, 112);
    SetRadial(cr, 75, -20, 4, 100, {{0, Hex(0x2a1a10)}, {1, Shade(b, -0.4)}});
    FillThenOutline(cr, Line(b), 5);
    RoundedRectPath(cr, -165, -18, 26, 38, 6);
    Fs(cr, Hex(0x5a5a62), 4);
    cairo_restore(cr);
    // Empty case: a short tube with its lid off and a paper label.
    RoundedRectPath(cr, -140, 70, 120, 74, 10);
    Fs(cr, Hex(0xc9a878), 4);
    EllipsePath(cr, -20, 107, 16, 37);
    SetColor(cr, Hex(0x3a2a1a));
    cairo_fill(cr);
    cairo_rectangle(cr, -126, 88, 76, 36);
    Fs(cr, Hex(0xf6efdc), 3);
    Scribble(cr, Hex(0x5a5a62), -120, 100, 62, 2, 12, HashName("copy 2"));
}

// The tower keeper's almanac: a month grid with one night circled in red and the new-moon disc.
void Almanac(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.06);
    RoundedRectPath(cr, -140, -150, 280, 300, 8);
    Fs(cr, Hex(0xfbf6e6), 4);
    cairo_rectangle(cr, -140, -150, 280, 56);
    Fs(cr, c, 4);
    for (int i = 0; i < 6; ++i) {
        EllipsePath(cr, -110 + i * 44, -150, 7, 7);
        Fs(cr, Hex(0x9aa4b4), 3);
    }
    SetColor(cr, WithAlpha(Hex(0x2a2233), 0.35));
    cairo_set_line_width(cr, 2);
    // The grid has seven columns of 40 and five rows of 49 under the head band, which ends at y =
    // -94. The moons use cell centres worked out from the same steps.
    for (int col = 1; col < 7; ++col) {
        cairo_move_to(cr, -140 + col * 40, -94);
        cairo_line_to(cr, -140 + col * 40, 150);
    }
    for (int row = 1; row < 5; ++row) {
        cairo_move_to(cr, -140, -94 + row * 49);
        cairo_line_to(cr, 140, -94 + row * 49);
    }
    cairo_stroke(cr);
    // Moon phases on some days; the circled one is the new moon, a dark disc.
    for (int d = 0; d < 35; d += 4) {
        const double x = -120 + (d % 7) * 40, y = -70 + (d / 7) * 49;
        EllipsePath(cr, x, y, 8, 8);
        SetColor(cr, Hex(0xe8d9a0));
        cairo_fill(cr);
    }
    // Column 4 of row 3 is cell 25, not a multiple of 4, so no pale moon lies under the dark one.
    // Its centre is (40, 77).
    const double nx = -120 + 4 * 40, ny = -70 + 3 * 49;
    EllipsePath(cr, nx, ny, 11, 11);
    Fs(cr, Hex(0x1b2440), 3);
    cairo_set_line_width(cr, 6);
    SetColor(cr, palette::red);
    cairo_save(cr);
    cairo_translate(cr, nx, ny);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, 24, 0.3, 2 * kPi + 0.1);
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A handbill: a ticket drawn in the middle and, where a name would be, a top hat.
void Handbill(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.05);
    cairo_rectangle(cr, -125, -165, 250, 330);
    Fs(cr, Hex(0xf1e2b8), 4);
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, -95, -140 + i * 30, 190 - i * 50, 16);
        SetColor(cr, Shade(c, -0.2));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, -20);
    // The scale shrinks the ticket's outlines too, so it looks printed on the bill. The letter 0
    // gives it the star, since this one belongs to no episode.
    cairo_scale(cr, 0.45, 0.45);
    Ticket(cr, c, 0);
    cairo_restore(cr);
    TopHatShape(cr, 0, 130, 90);
    SetColor(cr, Hex(0x1d1a22));
    cairo_fill(cr);
    // The hat band is 54 wide, close to the crown's width at that height for a hat of 90, so it
    // reaches from side to side without sticking out.
    cairo_rectangle(cr, -27, 96, 54, 10);
    SetColor(cr, palette::red);
    cairo_fill(cr);
    // Nail heads at the top corners.
    for (int side = -1; side <= 1; side += 2) {
        EllipsePath(cr, side * 105, -148, 6, 6);
        Fs(cr, Hex(0x8a8d94), 2);
    }
    cairo_restore(cr);
}

// The harbour's lantern has blue glass where the signal should be red; the market's paper
// lantern carries a painted big top.
void ThemedLantern(cairo_t* cr, const Rgba&, std::string_view theme) {
    if (Has(theme, "market")) {
        Lantern(cr, Hex(0xc83a2e));
        Landmark(cr, "circus", 0, 70, 110, Hex(0x7a1e1a, 0.85));
        StarPath(cr, 0, -36, 12, 5, 5);
        SetColor(cr, palette::amber);
        cairo_fill(cr);
        return;
    }
    Lantern(cr, Hex(0x2f6ab8));
    // The tint is 4 units smaller than the lantern's body on all sides, which keeps the dark
    // outline visible. It is translucent, so the flame's glow still shows through.
    EllipsePath(cr, 0, 10, 86, 112);
    SetRadial(cr, -20, -10, 10, 110, {{0, Hex(0xcfe6ff, 0.55)}, {1, Hex(0x1f4f9a, 0.75)}});
    cairo_fill(cr);
}

// An open ledger, lines of figures, one line struck through in red.
void OpenLedger(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.06);
    RoundedRectPath(cr, -160, -120, 320, 240, 10);
    Fs(cr, c, 4);
    for (int side = -1; side <= 1; side += 2) {
        // Multiplying x by side mirrors one page to the other about the spine at x = 0.
        cairo_move_to(cr, 0, -108);
        cairo_curve_to(cr, side * 50, -120, side * 110, -116, side * 150, -108);
        cairo_line_to(cr, side * 150, 108);
        cairo_curve_to(cr, side * 110, 100, side * 50, 100, 0, 110);
        cairo_close_path(cr);
        Fs(cr, Hex(0xfbf7ea), 3);
    }
    SetColor(cr, WithAlpha(Hex(0x3a6aa0), 0.4));
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 9; ++i)
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * 12, -84 + i * 22);
            cairo_line_to(cr, side * 140, -84 + i * 22);
        }
    cairo_stroke(cr);
    // Adding side to the seed gives the two pages different figures. Writing starts at y = -90 and
    // steps by 22 like the rules, which puts it 6 units above them.
    for (int side = -1; side <= 1; side += 2)
        Scribble(cr, Hex(0x2a2a3a), side < 0 ? -136 : 18, -90, 112, 8, 22, HashName("ledger") + side);
    cairo_set_line_width(cr, 6);
    SetColor(cr, palette::red);
    // Runs from y = 42 to 36 on the right page, across the seventh line of writing, which lies at
    // -90 + 6 * 22 = 42.
    cairo_move_to(cr, 14, 42);
    cairo_line_to(cr, 140, 36);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A star chart: ten stars circled in ink, joined into the outline of a big top.
void BigTopStarChart(cairo_t* cr, const Rgba&) {
    EllipsePath(cr, 0, 0, 150, 150);
    Fs(cr, Hex(0x1b2440), 6);
    EllipsePath(cr, 0, 0, 132, 132);
    StrokePath(cr, palette::brass, 3);
    Rng rng(23);
    for (int i = 0; i < 40; ++i) {
        // The square root spreads the faint stars evenly over the disc; a plain random radius
        // would crowd them in the middle. A draw of 0.25 gives 62.5, and the largest radius, 125,
        // stays inside the brass ring at 132.
        const double a = rng.Uniform(0, 2 * kPi), r = std::sqrt(rng.Uniform(0, 1)) * 125;
        EllipsePath(cr, r * std::cos(a), r * std::sin(a), 1.6, 1.6);
        SetColor(cr, Hex(0xc8d0e8, 0.7));
        cairo_fill(cr);
    }
    // Flag, peak, the two eaves and the middle of the scalloped eave line, the two feet of the
    // walls, and the door (two posts and its top).
    static constexpr double kStars[10][2] = {{0, -112},  {0, -78},  {-100, 0}, {100, 0}, {0, 14},
                                             {-100, 84}, {100, 84}, {-24, 84}, {24, 84}, {0, 40}};
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 0.95, 0.8, 0.45, 0.75);
    // Indices into kStars: down from the flag to the peak, left eave, left foot, round the door,
    // then right foot, right eave and back to the peak. Star 4 is absent because the scalloped
    // eave line, drawn as two curves below, passes through it.
    static constexpr int kPath[] = {0, 1, 2, 5, 7, 9, 8, 6, 3, 1};
    for (std::size_t k = 0; k < std::size(kPath); ++k) {
        const auto& s = kStars[kPath[k]];
        if (k == 0)
            cairo_move_to(cr, s[0], s[1]);
        else
            cairo_line_to(cr, s[0], s[1]);
    }
    cairo_move_to(cr, kStars[2][0], kStars[2][1]);
    cairo_curve_to(cr, -60, 20, -30, 20, kStars[4][0], kStars[4][1]);
    cairo_curve_to(cr, 30, 20, 60, 20, kStars[3][0], kStars[3][1]);
    cairo_stroke(cr);
    // Stars and their red rings come after the lines, so the joints of the outline disappear
    // beneath them.
    for (const auto& s : kStars) {
        StarPath(cr, s[0], s[1], 9, 4, 5);
        SetColor(cr, palette::amber);
        cairo_fill(cr);
        EllipsePath(cr, s[0], s[1], 15, 15);
        StrokePath(cr, Hex(0xd9534f, 0.9), 2.5);
    }
}

// A saucer of silver paint with a fine brush across it, and painted stars that came off on a
// fingertip: the dome's sky is paint.
void SilverBrush(cairo_t* cr, const Rgba&) {
    EllipsePath(cr, 0, 30, 150, 104);
    Fs(cr, Hex(0xf2f0ea), 5);
    EllipsePath(cr, 0, 30, 112, 74);
    Fs(cr, Hex(0xdcd8ce), 3);
    EllipsePath(cr, -10, 34, 86, 52);
    SetRadial(cr, -30, 20, 6, 90, {{0, Hex(0xf4f7fc)}, {0.6, Hex(0xc2cad8)}, {1, Hex(0x8a94a8)}});
    FillThenOutline(cr, Hex(0x6a7488), 3);
    for (int i = 0; i < 5; ++i) {
        // The five stars step 26 to the right and alternate between y = 22 and 48, which keeps
        // them on the pool of paint.
        StarPath(cr, -52 + i * 26, 34 + (i % 2 ? 14 : -12), 10, 4, 5);
        SetColor(cr, Hex(0xffffff, 0.85));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 20, -10);
    cairo_rotate(cr, 1.1);
    RoundedRectPath(cr, -12, -40, 24, 190, 10);
    Fs(cr, Hex(0x2a2a3a), 3);
    cairo_rectangle(cr, -14, -80, 28, 44);
    Fs(cr, Hex(0xb8c2d0), 3);
    cairo_move_to(cr, -14, -80);
    cairo_curve_to(cr, -18, -120, -6, -150, 0, -162);
    cairo_curve_to(cr, 6, -150, 18, -120, 14, -80);
    cairo_close_path(cr);
    Fs(cr, Hex(0xdfe6f2), 3);
    cairo_restore(cr);
}

// The Ringmaster's top hat with a folded list tucked into its band.
void TopHatWithList(cairo_t* cr, const Rgba&) {
    cairo_save(cr);
    cairo_rotate(cr, -0.08);
    // With these values the crown is 186 wide at its foot, which lies at y = 96. The red band of
    // 182 at 56 to 86 fits just above the brim.
    TopHatShape(cr, 0, 120, 300);
    SetLinear(cr, -100, 0, 100, 0, {{0, Hex(0x1d1a22)}, {0.4, Hex(0x3a3444)}, {1, Hex(0x141218)}});
    FillThenOutline(cr, Hex(0x0a080c), 5);
    cairo_rectangle(cr, -91, 56, 182, 30);
    Fs(cr, Hex(0xa8323a), 3);
    // The list, tucked under the band.
    cairo_save(cr);
    cairo_translate(cr, 30, 10);
    cairo_rotate(cr, 0.12);
    cairo_rectangle(cr, -40, -70, 90, 120);
    Fs(cr, Hex(0xfbf7ea), 3);
    Scribble(cr, Hex(0x2a2a3a), -30, -52, 66, 4, 18, HashName("gifts"));
    cairo_move_to(cr, -30, 24);
    cairo_line_to(cr, 36, 24);
    StrokePath(cr, WithAlpha(Hex(0x3a6aa0), 0.6), 2);
    cairo_restore(cr);
    cairo_restore(cr);
}

// An invitation card with no name: a telescope drawing and a thin moon.
void Invitation(cairo_t* cr, const Rgba& c) {
    cairo_save(cr);
    cairo_rotate(cr, -0.06);
    RoundedRectPath(cr, -150, -100, 300, 200, 10);
    Fs(cr, Hex(0xf7efd8), 4);
    RoundedRectPath(cr, -136, -86, 272, 172, 6);
    StrokePath(cr, palette::brass, 3);
    cairo_save(cr);
    cairo_translate(cr, -20, 10);
    cairo_scale(cr, 0.55, 0.55);
    Telescope(cr, c);
    cairo_restore(cr);
    EllipsePath(cr, 92, -46, 24, 24);
    SetColor(cr, Hex(0x2a2233));
    cairo_fill(cr);
    // A disc in the card's own colour, shifted right and up, covers most of the dark one and
    // leaves a thin crescent on the left. It has to keep the colour of the card's fill above.
    EllipsePath(cr, 100, -50, 22, 22);
    SetColor(cr, Hex(0xf7efd8));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Ties a word to its drawer. An entry sets either draw or drawThemed; DrawEvidenceObject calls the
// second without testing it when the first is null, so one with neither would crash.
struct Entry {
    std::string_view word;
    void (*draw)(cairo_t*, const Rgba&);
    void (*drawThemed)(cairo_t*, const Rgba&, std::string_view) = nullptr;  // when draw is null
};
// The first word found in the name picks the object; anything else is a box.
constexpr Entry kTable[] = {{"wax_cylinder", WaxCylinder},
                            {"cylinder", WaxCylinder},
                            {"opera_glasses", OperaGlasses},
                            {"planting_plan", PlantingPlan},
                            {"gramophone", GramophoneHorn},
                            {"horn", GramophoneHorn},
                            {"almanac", Almanac},
                            {"calendar", Almanac},
                            {"handbill", Handbill},
                            {"ledger", OpenLedger},
                            {"brush", SilverBrush},
                            {"top_hat", TopHatWithList},
                            {"compass", Compass},
                            {"fingerprint", Fingerprint},
                            {"luggage", Tag},
                            {"tag", Tag},
                            {"library_card", IndexCard},
                            {"index", IndexCard},
                            {"bookmark", Bookmark},
                            {"blotter", Blotter},
                            {"painted_box", PaintedBox},
                            {"painting", CircusNightPainting},
                            {"portrait", nullptr, ThemePainting},
                            {"poster", ScratchedPoster},
                            {"bill", Poster},
                            {"packet", SeedPacket},
                            {"envelope", Letter},
                            {"shears", EngravedShears},
                            {"scissors", EngravedShears},
                            {"greasepaint", PaintTin},
                            {"makeup", PaintTin},
                            {"knot", Rope},
                            {"timetable", Timetable},
                            {"manifest", Manifest},
                            {"program", Page},
                            {"invitation", Invitation},
                            {"pass", PassTicket},
                            {"key", KeyInPin},
                            {"glove", Glove},
                            {"letter", Letter},
                            {"photo", nullptr, Photo},
                            {"picture", nullptr, Photo},
                            {"map", Map},
                            {"watch", PocketWatch},
                            {"clock", PocketWatch},
                            {"gear", FiledGear},
                            {"cog", Gears},
                            {"spring", Gears},
                            {"book", Book},
                            {"diary", Book},
                            {"journal", Book},
                            {"ledger", Book},
                            {"feather", Feather},
                            {"quill", Feather},
                            {"ring", Ring},
                            {"jewel", Ring},
                            {"gem", Ring},
                            {"coin", Coin},
                            {"token", Coin},
                            {"score", PastedScore},
                            {"sheet", Score},
                            {"cut_page", CutPage},
                            {"note", Page},
                            {"page", Page},
                            {"receipt", Page},
                            {"paper", Page},
                            {"script", Page},
                            {"list", Page},
                            {"bottle", Bottle},
                            {"vial", Bottle},
                            {"perfume", Bottle},
                            {"ink", Bottle},
                            {"flower", Flower},
                            {"petal", Flower},
                            {"rose", Flower},
                            {"orchid", Flower},
                            {"seed", Flower},
                            {"leaf", Flower},
                            {"plant", Flower},
                            {"mask", Mask},
                            {"lens", Lens},
                            {"magnif", Lens},
                            {"glass", Lens},
                            {"telescope", Telescope},
                            {"star", BigTopStarChart},
                            {"chart", BigTopStarChart},
                            {"rope", Rope},
                            {"balloon", Balloon},
                            {"button", ButtonObj},
                            {"shoe", Shoe},
                            {"boot", Shoe},
                            {"footprint", Shoe},
                            {"umbrella", Umbrella},
                            {"lantern", nullptr, ThemedLantern},
                            {"lamp", nullptr, ThemedLantern},
                            {"badge", Badge},
                            {"pin", Badge},
                            {"brooch", Badge},
                            {"medal", Badge},
                            {"card", PlayingCard},
                            {"wrench", Wrench},
                            {"tool", Wrench},
                            {"screw", Wrench},
                            {"ribbon", Ribbon},
                            {"scarf", Ribbon},
                            {"thread", Ribbon},
                            {"print", Fingerprint},
                            {"candle", Candle},
                            {"bell", Bell}};

// Stubs and tickets (and the bookmark cut from one) and the glove are drawn before the table.
bool IsTicket(std::string_view name) {
    // These names are taken out ahead of the table, so a bookmark gets the ticket with its punched
    // letter and not the entry that its word has in the table.
    return Has(name, "stub") || Has(name, "ticket") || Has(name, "bookmark");
}

// Returns the first entry whose word occurs in the name, so longer words must stand before the
// shorter ones they contain: "spring" comes before "ring", "opera_glasses" before "glass" and
// "footprint" before "print". A new word has to be placed with that in mind. Null means no match.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : kTable)
        if (Has(name, e.word)) return &e;
    return nullptr;
}

}  // namespace

// Tells whether a name gets a drawing of its own or the fallback box. It asks the same three
// questions as DrawEvidenceObject, and a new special case there has to be added here too.
bool HasEvidenceDrawing(std::string_view name) {
    return IsTicket(name) || Has(name, "glove") || FindEntry(name) != nullptr;
}

// Draws the bare object around the origin, without card or shadow; the caller sets position and
// scale. Tickets are tested first, then gloves, then the table. "ep03_ticket_stub", for instance,
// leaves at the first test with the letter C.
void DrawEvidenceObject(cairo_t* cr, std::string_view name, std::string_view theme) {
    const Rgba c = AccentFor(name);
    // The stubs show the letter punched through them; the glove of the story is grey.
    if (IsTicket(name)) {
        Ticket(cr, c, PunchedLetter(name));
        return;
    }
    if (Has(name, "glove")) {
        Glove(cr, Hex(0x8a8d94));
        return;
    }
    // The theme reaches just those drawers that sit in the themed slot; the others get the name's
    // accent colour and nothing else.
    if (const Entry* e = FindEntry(name)) {
        if (e->draw)
            e->draw(cr, c);
        else
            e->drawThemed(cr, c, theme);
        return;
    }
    Box(cr, c);
}

void DrawEvidence(cairo_t* cr, std::string_view name, std::string_view theme, double size) {
    cairo_save(cr);
    // From here on everything is laid out on a 512 x 512 card, so a size of 256 halves it all,
    // line widths included. The paper covers 36 to 476, and the margin around it leaves room for
    // the shadow.
    cairo_scale(cr, size / 512.0, size / 512.0);
    // Paper card with a soft shadow and two strips of tape.
    auto card = [](cairo_t* c) { RoundedRectPath(c, 36, 36, 440, 440, 28); };
    SoftShape(cr, card, 22, Hex(0x000000, 0.45), 0, 10);
    // The card's outline is built anew for the fill, the clip and the border, because the fill and
    // the clip consume the path.
    card(cr);
    SetLinear(cr, 0, 36, 0, 476, {{0, Shade(palette::paper, 0.3)}, {1, palette::paper}});
    cairo_fill(cr);
    cairo_save(cr);
    card(cr);
    // Grain and edge tint cover rectangles or the whole surface; the clip holds them to the
    // rounded card.
    cairo_clip(cr);
    // The seed comes from the name, cut to 32 bits, so a card has the same grain each time it is
    // made while different names vary.
    PaperGrain(cr, 36, 36, 440, 440, static_cast<std::uint32_t>(HashName(name)), 0.12);
    // Transparent up to 120 units from the centre, then rising to an alpha of 0.22 at 330, which
    // browns the corners and leaves the middle bright.
    SetRadial(cr, 256, 256, 120, 330, {{0, Hex(0xffffff, 0)}, {1, Hex(0xb09060, 0.22)}});
    cairo_paint(cr);
    cairo_restore(cr);
    card(cr);
    StrokePath(cr, palette::paperDark, 3);

    cairo_save(cr);
    // Moves the origin to the middle of the card, 6 units below its exact centre at 256, since the
    // object drawers work around (0, 0).
    cairo_translate(cr, 256, 262);
    cairo_scale(cr, 0.98, 0.98);
    // The object is drawn through SoftDraw first as a shadow and then once more in its colours.
    // Both runs must give the same shape, which is why the drawers seed their random strokes with
    // constants.
    SoftDraw(
        cr, [&](cairo_t* c) { DrawEvidenceObject(c, name, theme); }, 12, Hex(0x3a2a10, 0.35), 8, 12);
    DrawEvidenceObject(cr, name, theme);
    cairo_restore(cr);

    // The tape goes on last, over the card's upper corners at x = 86 and 426, turned opposite
    // ways. Its alpha of 0.7 lets the paper's edge show through.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 256 + side * 170, 58);
        cairo_rotate(cr, side * 0.6);
        cairo_rectangle(cr, -50, -16, 100, 32);
        cairo_set_source_rgba(cr, 0.95, 0.88, 0.62, 0.7);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void DrawClearVignette(cairo_t* cr, std::string_view theme, int episode, double width, double height) {
    cairo_save(cr);
    // The scene is laid out on 640 x 400 and the two axes are scaled separately, so a target with
    // another shape stretches it rather than cropping it.
    cairo_scale(cr, width / 640.0, height / 400.0);
    const double w = 640, h = 400;
    NightSky(cr, w, h, ThemeSkyTop(theme), ThemeSkyBottom(theme));
    // Decides between two skies: clouds here and rain further down, or stars and a moon.
    const bool rainy = RainyTheme(theme);
    if (rainy) {
        Clouds(cr, w, h * 0.42, 100 + static_cast<std::uint32_t>(episode), Shade(ThemeSkyTop(theme), -0.2),
               ThemeSkyBottom(theme));
    } else {
        Stars(cr, w, h * 0.6, 100 + static_cast<std::uint32_t>(episode), 90, 2.4);
        // The remainders move the moon from episode to episode: episode 4 puts it at (520, 70)
        // with radius 33. The remainders by 3 and 4 repeat together after 12 episodes.
        Moon(cr, 470 + 50 * (episode % 3), 70 + 14 * (episode % 4), 30 + 3 * (episode % 3));
    }
    // The episode feeds the seeds of clouds, stars and skyline, so two episodes with the same
    // theme still differ. The offsets of 100 and 200 keep the skyline's seed apart from the sky's.
    Skyline(cr, w, 330, 90, 200 + static_cast<std::uint32_t>(episode), Shade(ThemeSkyBottom(theme), -0.5),
            0.6);
    FogBand(cr, w, 320, 40, 0.18);
    Landmark(cr, theme, 300, 340, 190, Shade(ThemeSkyTop(theme), -0.3));
    // Falls before the ground is painted, so the streaks end at y = 330 and do not run over the
    // foreground.
    if (rainy) RainStreaks(cr, w, h, 7, 160, 0.35);
    // Ground with a pool of lamplight and the detective looking on.
    SetLinear(cr, 0, 330, 0, 400, {{0, Hex(0x0d1020)}, {1, Hex(0x05070f)}});
    // Opaque, and drawn after the landmark, whose base is given as 340, so the ground covers its
    // foot and seats it on the horizon.
    cairo_rectangle(cr, 0, 330, w, 70);
    cairo_fill(cr);
    SoftShape(
        cr, [](cairo_t* c) { EllipsePath(c, 120, 360, 90, 16); }, 18, WithAlpha(palette::amber, 0.4));
    // The lamp is built over its pool of light: post, then glow, then the bright head at (70,
    // 236), just above the post's end at 240.
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0x0a0c18));
    cairo_move_to(cr, 70, 360);
    cairo_line_to(cr, 70, 240);
    cairo_stroke(cr);
    SoftShape(
        cr, [](cairo_t* c) { EllipsePath(c, 70, 236, 24, 24); }, 20, WithAlpha(palette::amber, 0.7));
    EllipsePath(cr, 70, 236, 8, 10);
    SetColor(cr, Hex(0xfff0c0));
    cairo_fill(cr);
    DetectiveSilhouette(cr, 130, 372, 120, Hex(0x07080f));
    // Comes last so that its darkening falls on the whole scene, the detective included.
    Vignette(cr, w, h, 0.7);
    cairo_restore(cr);
}

}  // namespace content::art
