/*
 * Describes the themes' own objects as plain data, with no drawing and no state kept between
 * calls. A caller passes a theme number to ThemeDesigns, which runs one of ten builders, and the
 * builder assembles its designs from the one-letter shape helpers. Shape coordinates are fractions
 * of a design's two sizes: x runs roughly from -0.5 to 0.5 across, and y from -1 at the top to 0
 * at the base. Order carries meaning: a design's place in its list is its index, and larger
 * backing shapes generally come before the details that lie on them.
 */
#include "content/gen/Design.h"

namespace content::gen {

namespace {

using K = Shape::Kind;
using S = Support;

// The braces fill Shape by position, so the arguments must keep the order left, top, right,
// bottom, ink. All four coordinates are doubles, so swapping two of them still compiles and merely
// moves the shape. Because up is negative, the top is the smaller y: a box standing on the base
// and 0.6 high is written from -0.6 to 0.
Shape R(double x0, double y0, double x1, double y1, Ink i) { return {K::Rect, x0, y0, x1, y1, i}; }
// The corners are those of the surrounding box, not a centre and radii. A shape looks round only
// if the design's sizes make it so: the hub of the ship's wheel spans 0.2 of 110 and 0.16 of 130,
// which gives 22 by 20.8. Changing a design's width alone therefore flattens its circles.
Shape E(double x0, double y0, double x1, double y1, Ink i) { return {K::Ellipse, x0, y0, x1, y1, i}; }
// Takes the box of the ring's outline in the same way as an ellipse. No line thickness is passed,
// so bands of two colours are made from two nested rings, as in the hoop on a stand.
Shape O(double x0, double y0, double x1, double y1, Ink i) { return {K::Ring, x0, y0, x1, y1, i}; }
// Only the surrounding box and the ink are passed. The call has no argument for which way the
// triangle points.
Shape T(double x0, double y0, double x1, double y1, Ink i) { return {K::Tri, x0, y0, x1, y1, i}; }
// Here the two pairs are end points, not the corners of a box, so they need no sorting: the
// unicycle's post runs upward from -0.25 to -0.88. Equal x values give an upright line and equal y
// values a level one, which would be an empty box for the other kinds.
Shape L(double x0, double y0, double x1, double y1, Ink i) { return {K::Line, x0, y0, x1, y1, i}; }
// The lists place a dome by the middle of its box, so y1 may lie well below the visible edge or
// even past the base. Among the moon phases the dome boxes run from -0.75 to 0.25. Their middle is
// -0.25, exactly the lower edge of the full discs beside them. To move a dome's flat edge by some
// amount, move y0 and y1 together.
Shape D(double x0, double y0, double x1, double y1, Ink i) { return {K::Dome, x0, y0, x1, y1, i}; }

// In every entry of these builders the closing number is either -1 or a valid zero-based position
// in that entry's own shape list. The unicycle has four shapes and ends in 3, which is its seat.
// Inserting, removing or reordering shapes therefore means checking that number too, since nothing
// here ties it to the shape it points at. The trapeze ropes start at -1, the top edge, so that
// they reach up to what the trapeze hangs from.
std::vector<Design> Circus() {
    return {
        {"unicycle", S::Floor, 70, 150, 1,
         {O(-0.45, -0.5, 0.45, 0, Ink::Iron), L(0, -0.25, 0, -0.88, Ink::Iron), L(-0.3, -0.25, 0.3, -0.25, Ink::Iron),
          R(-0.3, -1, 0.3, -0.88, Ink::Main)}, 3},
        {"hoop on a stand", S::Floor, 110, 170, 1,
         {R(-0.3, -0.06, 0.3, 0, Ink::Dark), L(0, -0.05, 0, -0.4, Ink::Iron), O(-0.45, -1, 0.45, -0.38, Ink::Red),
          O(-0.38, -0.94, 0.38, -0.44, Ink::Brass)}, 2},
        {"popcorn cart", S::Floor, 130, 150, 2,
         {R(-0.45, -0.6, 0.45, -0.12, Ink::Red), R(-0.3, -0.55, -0.15, -0.17, Ink::Paper),
          R(0.05, -0.55, 0.2, -0.17, Ink::Paper), R(-0.4, -0.95, 0.4, -0.6, Ink::Glass),
          E(-0.3, -0.95, 0.3, -0.7, Ink::Paper), E(-0.4, -0.18, -0.16, 0, Ink::Ink), E(0.16, -0.18, 0.4, 0, Ink::Ink)},
         4},
        {"clown shoes", S::Floor, 110, 44, 2,
         {E(-0.5, -0.8, 0.05, 0, Ink::Red), E(-0.05, -0.9, 0.5, 0, Ink::Red), E(-0.35, -1, -0.1, -0.55, Ink::Paper),
          E(0.1, -1, 0.35, -0.6, Ink::Paper)}, 0},
        {"circus cannon", S::Floor, 150, 120, 1,
         {L(-0.35, -0.35, 0.4, -0.9, Ink::Iron), E(-0.45, -0.55, -0.1, 0, Ink::Wood), O(-0.4, -0.5, -0.15, -0.05, Ink::Brass),
          R(0.3, -1, 0.48, -0.8, Ink::Brass), R(-0.2, -0.12, 0.3, 0, Ink::Dark)}, 3},
        {"trapeze", S::Ceiling, 120, 90, 1,
         {L(-0.4, -1, -0.4, -0.1, Ink::Paper), L(0.4, -1, 0.4, -0.1, Ink::Paper), R(-0.45, -0.14, 0.45, 0, Ink::Accent)}, 2},
        {"dumbbell", S::Top, 90, 40, 1,
         {L(-0.3, -0.5, 0.3, -0.5, Ink::Iron), E(-0.5, -1, -0.15, 0, Ink::Ink), E(0.15, -1, 0.5, 0, Ink::Ink)}, -1},
        {"clown hat", S::Top, 44, 60, 1,
         {T(-0.45, -1, 0.45, -0.1, Ink::Accent), R(-0.5, -0.14, 0.5, 0, Ink::Main), E(-0.12, -1, 0.12, -0.84, Ink::Paper)}, 0},
    };
}

// Touching parts share a coordinate and have to be moved together. On the trolley the lower case
// spans -0.55 to -0.14, resting on the platform's top edge, and the upper case starts at the same
// -0.55. The scale's needle begins at (0, -0.8), the centre of a dial that spans -0.94 to -0.66.
// The timetable's four text rows are 0.15 apart and 0.05 high, which is 6 units of its height of
// 120.
std::vector<Design> Station() {
    return {
        {"luggage trolley", S::Floor, 150, 150, 3,
         {L(0.42, -1, 0.42, -0.1, Ink::Iron), R(-0.45, -0.14, 0.45, -0.06, Ink::Iron), R(-0.4, -0.55, 0.3, -0.14, Ink::Main),
          R(-0.3, -0.85, 0.25, -0.55, Ink::Accent), E(-0.38, -0.12, -0.22, 0, Ink::Ink), E(0.22, -0.12, 0.38, 0, Ink::Ink)},
         3},
        {"weighing scale", S::Floor, 90, 170, 1,
         {R(-0.45, -0.12, 0.45, 0, Ink::Iron), R(-0.12, -0.7, 0.12, -0.1, Ink::Main), E(-0.4, -1, 0.4, -0.6, Ink::Main),
          E(-0.3, -0.94, 0.3, -0.66, Ink::Paper), L(0, -0.8, 0.18, -0.9, Ink::Red)}, 4},
        {"signal post", S::Floor, 60, 220, 1,
         {L(0, 0, 0, -0.75, Ink::Iron), R(-0.45, -1, 0.45, -0.62, Ink::Ink), E(-0.3, -0.97, 0.3, -0.83, Ink::Red),
          E(-0.3, -0.8, 0.3, -0.66, Ink::Green)}, 2},
        {"mail bags", S::Floor, 130, 80, 3,
         {E(-0.5, -0.9, 0.05, 0, Ink::Wood), E(-0.1, -1, 0.45, 0, Ink::Paper), E(0.1, -0.6, 0.5, 0, Ink::Accent),
          R(-0.3, -0.6, -0.1, -0.4, Ink::Red)}, 1},
        {"station bell", S::Wall, 70, 90, 1,
         {R(-0.5, -1, 0.5, -0.9, Ink::Wood), L(0, -0.9, 0, -0.75, Ink::Iron), D(-0.4, -0.8, 0.4, 0.2, Ink::Brass),
          E(-0.08, -0.2, 0.08, -0.04, Ink::Iron)}, 2},
        {"luggage rack", S::Wall, 190, 90, 3,
         {L(-0.5, -0.1, 0.5, -0.1, Ink::Iron), L(-0.45, -0.1, -0.45, 0, Ink::Iron), L(0.45, -0.1, 0.45, 0, Ink::Iron),
          R(-0.42, -0.75, -0.02, -0.12, Ink::Main), R(0.05, -1, 0.42, -0.12, Ink::Accent), R(-0.3, -0.86, -0.14, -0.75, Ink::Ink)},
         4},
        {"timetable", S::Wall, 90, 120, 1,
         {R(-0.5, -1, 0.5, 0, Ink::Paper), R(-0.4, -0.9, 0.4, -0.78, Ink::Red), R(-0.4, -0.65, 0.3, -0.6, Ink::Ink),
          R(-0.4, -0.5, 0.35, -0.45, Ink::Ink), R(-0.4, -0.35, 0.2, -0.3, Ink::Ink), R(-0.4, -0.2, 0.32, -0.15, Ink::Ink)},
         1},
        {"hat box", S::Top, 60, 50, 1,
         {R(-0.48, -0.85, 0.48, 0, Ink::Accent), R(-0.5, -1, 0.5, -0.78, Ink::Main), R(-0.06, -0.85, 0.06, 0, Ink::Paper)}, 1},
    };
}

// The ladder's rungs are worked out from its rails, which lean from 0.4 at the base to 0.2 at the
// top. At height t a rail is at 0.4 - 0.2t, so the rung at -0.6 ends at 0.28. If the lean changes,
// all four rungs must be recalculated. The scroll basket shows the reverse layering: the scrolls
// come first and end at -0.5, while the basket listed after them starts at -0.55, so its rim
// overlaps their lower ends.
std::vector<Design> Library() {
    return {
        {"reading lamp", S::Top, 50, 80, 1,
         {R(-0.4, -0.1, 0.4, 0, Ink::Brass), L(0, -0.1, 0, -0.6, Ink::Brass), D(-0.5, -0.85, 0.5, -0.35, Ink::Green)}, 2},
        {"card catalogue", S::Floor, 120, 150, 12,
         {R(-0.5, -1, 0.5, 0, Ink::Wood), R(-0.42, -0.92, -0.04, -0.7, Ink::Light), R(0.04, -0.92, 0.42, -0.7, Ink::Light),
          R(-0.42, -0.64, -0.04, -0.42, Ink::Light), R(0.04, -0.64, 0.42, -0.42, Ink::Light),
          R(-0.42, -0.36, -0.04, -0.14, Ink::Light), R(0.04, -0.36, 0.42, -0.14, Ink::Light)}, 4},
        {"library ladder", S::Floor, 90, 260, 1,
         {L(-0.4, 0, -0.2, -1, Ink::Wood), L(0.4, 0, 0.2, -1, Ink::Wood), L(-0.36, -0.2, 0.36, -0.2, Ink::Wood),
          L(-0.32, -0.4, 0.32, -0.4, Ink::Wood), L(-0.28, -0.6, 0.28, -0.6, Ink::Wood), L(-0.24, -0.8, 0.24, -0.8, Ink::Wood)},
         -1},
        {"lectern with an open book", S::Floor, 100, 160, 2,
         {L(0, 0, 0, -0.7, Ink::Wood), R(-0.35, -0.06, 0.35, 0, Ink::Wood), T(-0.5, -0.9, 0.5, -0.66, Ink::Wood),
          R(-0.45, -0.98, -0.02, -0.8, Ink::Paper), R(0.02, -0.98, 0.45, -0.8, Ink::Paper)}, 3},
        {"ink and quill", S::Top, 40, 60, 2,
         {R(-0.45, -0.45, 0.35, 0, Ink::Ink), R(-0.3, -0.55, 0.2, -0.45, Ink::Brass), L(0, -0.5, 0.45, -1, Ink::Paper)}, -1},
        {"scroll basket", S::Floor, 90, 130, 5,
         {L(-0.3, -0.5, -0.25, -1, Ink::Paper), L(-0.05, -0.5, 0.0, -0.95, Ink::Light), L(0.22, -0.5, 0.3, -1, Ink::Paper),
          R(-0.45, -0.55, 0.45, 0, Ink::Wood)}, 1},
        {"wall map", S::Wall, 160, 110, 1,
         {R(-0.5, -1, 0.5, 0, Ink::Paper), E(-0.4, -0.85, 0.0, -0.35, Ink::Green), E(0.05, -0.6, 0.4, -0.15, Ink::Green),
          L(-0.5, -1, 0.5, -1, Ink::Wood), L(-0.5, 0, 0.5, 0, Ink::Wood)}, 1},
        {"typewriter", S::Top, 70, 44, 1,
         {R(-0.5, -0.6, 0.5, 0, Ink::Iron), R(-0.35, -1, 0.35, -0.6, Ink::Paper), R(-0.5, -0.7, 0.5, -0.58, Ink::Ink),
          R(-0.38, -0.35, 0.38, -0.1, Ink::Dark)}, 3},
    };
}

// The only list with things for the water; its other designs stand on the floor, hang, or sit on a
// top. The gull is entry 12, the index part of its design number, so a design inserted before it
// would shift that number. Its beak and tail reach 0.6 and -0.6, each 0.1 of 56, or 5.6 units,
// outside the usual width. Code that measures a design by its nominal size misses those tips. The
// bell's dome spans -0.9 to -0.3, and its middle, -0.6, is where the straight body begins.
std::vector<Design> Harbour() {
    return {
        {"sailing boat", S::Water, 200, 230, 1,
         {L(0, -0.3, 0, -1, Ink::Wood), T(0.02, -1, 0.42, -0.35, Ink::Paper), T(-0.36, -0.9, -0.02, -0.35, Ink::Light),
          R(-0.5, -0.3, 0.5, -0.12, Ink::Main), R(-0.4, -0.14, 0.4, 0, Ink::Dark)}, 4},
        {"buoy", S::Water, 60, 90, 1,
         {D(-0.5, -0.6, 0.5, 0.4, Ink::Red), R(-0.3, -0.8, 0.3, -0.5, Ink::Paper), T(-0.2, -1, 0.2, -0.78, Ink::Red)}, 1},
        {"life ring on a post", S::Floor, 80, 170, 1,
         {R(-0.1, -0.75, 0.1, 0, Ink::Wood), O(-0.48, -1, 0.48, -0.46, Ink::Red), O(-0.38, -0.92, 0.38, -0.54, Ink::Paper)}, 1},
        {"lobster pot", S::Floor, 110, 80, 1,
         {D(-0.5, -1, 0.5, 1.0, Ink::Wood), L(-0.25, -0.9, -0.25, 0, Ink::Dark), L(0.05, -1, 0.05, 0, Ink::Dark),
          L(0.32, -0.85, 0.32, 0, Ink::Dark), R(-0.5, -0.1, 0.5, 0, Ink::Dark)}, 0},
        {"fishing net", S::Floor, 140, 60, 2,
         {D(-0.5, -1, 0.5, 1.0, Ink::Green), L(-0.35, -0.2, 0.3, -0.85, Ink::Dark), L(-0.2, -0.9, 0.4, -0.2, Ink::Dark),
          E(0.25, -0.4, 0.45, -0.1, Ink::Red)}, 3},
        {"bollard", S::Floor, 70, 80, 1,
         {R(-0.35, -0.8, 0.35, 0, Ink::Iron), E(-0.5, -1, 0.5, -0.7, Ink::Iron), R(-0.36, -0.45, 0.36, -0.35, Ink::Ink)}, -1},
        {"fish crate", S::Floor, 120, 70, 4,
         {R(-0.5, -0.7, 0.5, 0, Ink::Wood), E(-0.4, -1, -0.05, -0.6, Ink::Glass), E(-0.1, -0.95, 0.25, -0.6, Ink::Light),
          E(0.15, -1, 0.45, -0.62, Ink::Glass), R(-0.5, -0.4, 0.5, -0.3, Ink::Dark)}, 1},
        {"ship's wheel", S::Floor, 110, 130, 1,
         {O(-0.45, -1, 0.45, -0.2, Ink::Wood), L(0, -1, 0, -0.2, Ink::Wood), L(-0.45, -0.6, 0.45, -0.6, Ink::Wood),
          E(-0.1, -0.68, 0.1, -0.52, Ink::Brass), R(-0.2, -0.12, 0.2, 0, Ink::Dark)}, 3},
        // Up in the rigging: things hung from the yard over the quay, and gulls perched on tops.
        {"cargo net", S::Ceiling, 110, 120, 3,
         {L(0, -1, 0, -0.8, Ink::Wood), D(-0.5, -0.85, 0.5, 0.15, Ink::Wood), R(-0.35, -0.55, -0.05, -0.15, Ink::Red),
          R(0.0, -0.5, 0.32, -0.12, Ink::Main), L(-0.45, -0.5, 0.45, -0.5, Ink::Dark), L(-0.2, -0.8, -0.3, 0, Ink::Dark),
          L(0.2, -0.8, 0.3, 0, Ink::Dark)}, 4},
        {"pulley and hook", S::Ceiling, 60, 130, 1,
         {R(-0.4, -1, 0.4, -0.6, Ink::Wood), E(-0.25, -0.92, 0.25, -0.68, Ink::Iron), L(-0.1, -0.75, -0.1, -0.2, Ink::Wood),
          L(0.15, -0.75, 0.15, -0.3, Ink::Wood), O(-0.3, -0.25, 0.3, 0, Ink::Iron)}, 0},
        {"ship's bell", S::Ceiling, 70, 90, 1,
         {R(-0.12, -1, 0.12, -0.85, Ink::Iron), R(-0.36, -0.6, 0.36, -0.12, Ink::Brass), D(-0.36, -0.9, 0.36, -0.3, Ink::Brass),
          R(-0.5, -0.16, 0.5, -0.04, Ink::Brass), E(-0.1, -0.08, 0.1, 0.0, Ink::Iron)}, -1},
        {"string of fish", S::Ceiling, 60, 150, 4,
         {L(0, -0.9, 0, -0.1, Ink::Wood), R(-0.45, -1, 0.45, -0.9, Ink::Wood), E(-0.5, -0.88, 0.1, -0.66, Ink::Glass),
          E(-0.1, -0.68, 0.5, -0.46, Ink::Light), E(-0.5, -0.48, 0.1, -0.26, Ink::Glass), E(-0.1, -0.26, 0.5, -0.04, Ink::Light)},
         -1},
        {"gull", S::Top, 56, 52, 1,
         {L(-0.1, -0.15, -0.1, 0, Ink::Brass), L(0.1, -0.15, 0.1, 0, Ink::Brass), E(-0.45, -0.7, 0.35, -0.12, Ink::Paper),
          E(-0.35, -0.62, 0.3, -0.3, Ink::Iron), E(0.1, -1, 0.5, -0.62, Ink::Paper), T(0.38, -0.86, 0.6, -0.74, Ink::Brass),
          T(-0.6, -0.55, -0.35, -0.3, Ink::Ink)}, -1},
    };
}

// These designs use only the floor and the wall. Parts that share a centre must keep it: the
// ammonite's two rings and its core span -0.9 to -0.1, -0.72 to -0.28 and -0.56 to -0.44, all
// centred on -0.5. The barrier's rope runs from -0.46 to 0.46, the middles of its two posts, so
// moving a post means moving the matching end of the rope. The brass piece in the display case is
// listed after the glass, not before it.
std::vector<Design> Museum() {
    return {
        {"display case", S::Floor, 120, 190, 2,
         {R(-0.4, -0.45, 0.4, 0, Ink::Wood), R(-0.45, -1, 0.45, -0.45, Ink::Glass), E(-0.2, -0.85, 0.2, -0.5, Ink::Brass)}, 2},
        {"ammonite slab", S::Wall, 110, 90, 1,
         {R(-0.5, -1, 0.5, 0, Ink::Light), O(-0.35, -0.9, 0.35, -0.1, Ink::Dark), O(-0.2, -0.72, 0.2, -0.28, Ink::Dark),
          E(-0.06, -0.56, 0.06, -0.44, Ink::Dark)}, 2},
        {"suit of armour", S::Floor, 90, 250, 1,
         {L(-0.15, 0, -0.12, -0.4, Ink::Iron), L(0.15, 0, 0.12, -0.4, Ink::Iron), R(-0.3, -0.72, 0.3, -0.38, Ink::Iron),
          E(-0.2, -0.95, 0.2, -0.72, Ink::Iron), R(-0.14, -0.88, 0.14, -0.84, Ink::Ink), T(-0.06, -1, 0.06, -0.92, Ink::Red),
          L(0.42, 0, 0.42, -1, Ink::Wood)}, 5},
        {"rope barrier", S::Floor, 180, 100, 2,
         {R(-0.5, -0.9, -0.42, 0, Ink::Brass), R(0.42, -0.9, 0.5, 0, Ink::Brass), D(-0.46, -0.85, 0.46, -0.35, Ink::Red),
          E(-0.5, -1, -0.42, -0.88, Ink::Brass), E(0.42, -1, 0.5, -0.88, Ink::Brass)}, 2},
        {"obelisk", S::Floor, 70, 240, 1,
         {R(-0.3, -0.9, 0.3, 0, Ink::Light), T(-0.3, -1, 0.3, -0.9, Ink::Brass), R(-0.1, -0.7, 0.1, -0.6, Ink::Dark),
          R(-0.1, -0.5, 0.1, -0.4, Ink::Dark)}, 3},
        {"mummy case", S::Floor, 80, 230, 1,
         {E(-0.45, -1, 0.45, -0.5, Ink::Brass), R(-0.42, -0.75, 0.42, 0, Ink::Brass), E(-0.25, -0.92, 0.25, -0.66, Ink::Light),
          R(-0.3, -0.5, 0.3, -0.4, Ink::Blue), R(-0.3, -0.3, 0.3, -0.2, Ink::Blue)}, 3},
        {"shield", S::Wall, 80, 100, 1,
         {D(-0.5, -1, 0.5, 0.0, Ink::Main), T(-0.5, -0.55, 0.5, 0, Ink::Main), L(0, -0.95, 0, -0.1, Ink::Brass),
          L(-0.45, -0.6, 0.45, -0.6, Ink::Brass)}, 0},
        {"tapestry", S::Wall, 140, 170, 1,
         {L(-0.5, -1, 0.5, -1, Ink::Wood), R(-0.45, -0.98, 0.45, -0.05, Ink::Red), R(-0.35, -0.85, 0.35, -0.2, Ink::Brass),
          E(-0.2, -0.7, 0.2, -0.35, Ink::Green)}, 3},
    };
}

std::vector<Design> Opera() {
    return {
        {"theatre masks", S::Wall, 110, 80, 2,
         {E(-0.5, -1, 0.05, -0.1, Ink::Paper), E(-0.05, -0.9, 0.5, 0, Ink::Brass), E(-0.38, -0.75, -0.28, -0.62, Ink::Ink),
          E(-0.2, -0.75, -0.1, -0.62, Ink::Ink), E(0.1, -0.65, 0.2, -0.52, Ink::Ink), E(0.3, -0.65, 0.4, -0.52, Ink::Ink)}, 1},
        {"opera glasses", S::Top, 50, 30, 1,
         {E(-0.5, -1, -0.05, 0, Ink::Brass), E(0.05, -1, 0.5, 0, Ink::Brass), E(-0.38, -0.75, -0.17, -0.25, Ink::Glass),
          E(0.17, -0.75, 0.38, -0.25, Ink::Glass)}, -1},
        {"rose bouquet", S::Top, 50, 70, 4,
         {L(0, 0, -0.2, -0.6, Ink::Green), L(0, 0, 0.2, -0.6, Ink::Green), E(-0.45, -0.9, -0.05, -0.55, Ink::Red),
          E(0.05, -0.95, 0.45, -0.6, Ink::Red), E(-0.2, -1, 0.2, -0.7, Ink::Red), T(-0.3, -0.5, 0.3, 0, Ink::Paper)}, 4},
        {"costume rack", S::Floor, 170, 200, 4,
         {L(-0.48, 0, -0.48, -1, Ink::Iron), L(0.48, 0, 0.48, -1, Ink::Iron), L(-0.5, -0.95, 0.5, -0.95, Ink::Iron),
          T(-0.42, -0.95, -0.12, -0.15, Ink::Red), T(-0.14, -0.95, 0.16, -0.25, Ink::Accent), T(0.14, -0.95, 0.44, -0.1, Ink::Main)},
         4},
        {"cello", S::Floor, 80, 220, 1,
         {E(-0.45, -0.5, 0.45, -0.02, Ink::Wood), E(-0.35, -0.75, 0.35, -0.4, Ink::Wood), R(-0.06, -1, 0.06, -0.6, Ink::Ink),
          L(0, 0, 0, 0.0, Ink::Ink), R(-0.12, -0.3, 0.12, -0.26, Ink::Ink)}, 1},
        {"fan", S::Top, 60, 40, 1,
         {D(-0.5, -1, 0.5, 1.0, Ink::Accent), D(-0.3, -0.6, 0.3, 0.6, Ink::Paper), R(-0.06, -0.3, 0.06, 0, Ink::Ink)}, 0},
        {"chandelier", S::Ceiling, 150, 130, 1,
         {L(0, -1, 0, -0.5, Ink::Brass), D(-0.5, -0.55, 0.5, 0.1, Ink::Brass), E(-0.45, -0.7, -0.35, -0.5, Ink::Paper),
          E(-0.05, -0.75, 0.05, -0.55, Ink::Paper), E(0.35, -0.7, 0.45, -0.5, Ink::Paper), T(-0.12, -0.2, 0.12, 0, Ink::Glass)},
         -1},
        {"gramophone", S::Top, 70, 80, 1,
         {R(-0.45, -0.3, 0.45, 0, Ink::Wood), L(0, -0.3, 0.1, -0.55, Ink::Brass), T(-0.1, -1, 0.5, -0.45, Ink::Brass)}, 2},
    };
}

// Overlaps keep plants and holders from coming apart. The seedlings reach down to -0.45 while
// their tray starts at -0.5, an overlap of 0.05 of 36, or 1.8 units. The vine's leaves alternate
// left and right, each starting before the previous one ends: the first spans -0.92 to -0.72 and
// the second begins at -0.78. Both wires of the hanging basket start at the same point, (0, -1),
// and end inside the foliage at -0.5.
std::vector<Design> Greenhouse() {
    return {
        {"watering can", S::Floor, 100, 80, 1,
         {R(-0.3, -0.75, 0.3, 0, Ink::Green), L(0.28, -0.3, 0.5, -0.85, Ink::Green), O(-0.2, -1, 0.2, -0.6, Ink::Green),
          R(0.42, -0.95, 0.5, -0.8, Ink::Iron)}, 0},
        {"wheelbarrow", S::Floor, 170, 100, 2,
         {T(-0.45, -1, 0.25, -0.35, Ink::Main), R(-0.45, -1, 0.25, -0.8, Ink::Main), E(-0.2, -0.4, 0.1, 0, Ink::Ink),
          L(0.2, -0.7, 0.5, -0.9, Ink::Wood), E(-0.4, -1.0, 0.2, -0.85, Ink::Wood)}, 0},
        {"hanging basket", S::Ceiling, 100, 110, 2,
         {L(0, -1, -0.35, -0.5, Ink::Iron), L(0, -1, 0.35, -0.5, Ink::Iron), E(-0.5, -0.7, 0.5, -0.3, Ink::Green),
          D(-0.4, -0.45, 0.4, 0.0, Ink::Wood), E(-0.3, -0.65, -0.1, -0.45, Ink::Red), E(0.1, -0.7, 0.3, -0.5, Ink::Paper)}, 4},
        {"trailing vine", S::Ceiling, 90, 150, 1,
         {L(0, -1, -0.1, -0.05, Ink::Green), E(-0.5, -0.92, 0.0, -0.72, Ink::Green), E(0.0, -0.78, 0.5, -0.58, Ink::Green),
          E(-0.5, -0.62, 0.0, -0.42, Ink::Green), E(0.0, -0.48, 0.5, -0.28, Ink::Green), E(-0.45, -0.3, 0.05, -0.1, Ink::Green),
          E(-0.1, -0.16, 0.2, 0.0, Ink::Red)}, 3},
        {"cactus", S::Top, 40, 70, 1,
         {R(-0.2, -1, 0.2, -0.3, Ink::Green), R(-0.45, -0.75, -0.2, -0.6, Ink::Green), R(0.2, -0.85, 0.42, -0.7, Ink::Green),
          T(-0.4, -0.35, 0.4, 0, Ink::Wood)}, 0},
        {"seed trays", S::Top, 90, 36, 3,
         {R(-0.5, -0.5, 0.5, 0, Ink::Wood), E(-0.4, -1, -0.2, -0.45, Ink::Green), E(-0.1, -1, 0.1, -0.45, Ink::Green),
          E(0.2, -1, 0.4, -0.45, Ink::Green)}, 1},
        {"sunflowers", S::Floor, 100, 260, 3,
         {L(-0.2, 0, -0.25, -0.8, Ink::Green), L(0.15, 0, 0.25, -0.65, Ink::Green), E(-0.5, -1, 0.0, -0.72, Ink::Brass),
          E(-0.32, -0.92, -0.18, -0.8, Ink::Wood), E(0.02, -0.85, 0.5, -0.55, Ink::Brass), R(-0.35, -0.2, 0.35, 0, Ink::Wood)},
         2},
        {"palm in a tub", S::Floor, 170, 320, 1,
         {L(0, -0.2, 0, -0.8, Ink::Wood), T(-0.5, -0.95, 0.0, -0.7, Ink::Green), T(0.0, -1, 0.5, -0.72, Ink::Green),
          T(-0.35, -0.85, 0.35, -0.6, Ink::Light), R(-0.25, -0.22, 0.25, 0, Ink::Wood)}, 3},
        {"tool bucket", S::Floor, 80, 130, 4,
         {L(-0.25, -0.4, -0.35, -1, Ink::Wood), L(0.05, -0.4, 0.1, -0.95, Ink::Wood), L(0.25, -0.4, 0.4, -0.9, Ink::Iron),
          R(-0.45, -0.45, 0.45, 0, Ink::Iron), R(-0.45, -0.3, 0.45, -0.25, Ink::Dark)}, 3},
    };
}

// The hourglass is an ellipse above a triangle, meeting at -0.5; the brass sand comes last and
// stays within the lower glass, from -0.35 to -0.12. The watch hand starts at (0, -0.42), the
// centre of a face spanning -0.74 to -0.1. The tower bell is built like the harbour's bell but at
// 110 by 120, and it is a separate entry, so a change to one does not reach the other.
std::vector<Design> Workshop() {
    return {
        {"pegboard of tools", S::Wall, 170, 120, 5,
         {R(-0.5, -1, 0.5, 0, Ink::Wood), L(-0.38, -0.85, -0.38, -0.2, Ink::Iron), R(-0.46, -0.9, -0.3, -0.78, Ink::Iron),
          L(-0.12, -0.9, -0.12, -0.15, Ink::Wood), O(0.02, -0.9, 0.22, -0.6, Ink::Iron), L(0.12, -0.6, 0.12, -0.15, Ink::Iron),
          T(0.28, -0.9, 0.45, -0.15, Ink::Iron)}, 6},
        {"anvil", S::Floor, 130, 100, 1,
         {R(-0.15, -0.6, 0.15, -0.15, Ink::Iron), R(-0.35, -0.15, 0.35, 0, Ink::Iron), R(-0.35, -0.85, 0.3, -0.6, Ink::Iron),
          T(0.25, -0.85, 0.5, -0.62, Ink::Iron)}, -1},
        {"hourglass", S::Top, 36, 60, 1,
         {R(-0.5, -1, 0.5, -0.9, Ink::Wood), R(-0.5, -0.1, 0.5, 0, Ink::Wood), T(-0.4, -0.5, 0.4, -0.1, Ink::Glass),
          E(-0.35, -0.9, 0.35, -0.5, Ink::Glass), T(-0.25, -0.35, 0.25, -0.12, Ink::Brass)}, 4},
        {"pocket watch", S::Top, 44, 50, 1,
         {O(-0.12, -1, 0.12, -0.82, Ink::Brass), E(-0.5, -0.85, 0.5, 0, Ink::Brass), E(-0.38, -0.74, 0.38, -0.1, Ink::Paper),
          L(0, -0.42, 0.2, -0.6, Ink::Ink)}, 2},
        {"oil can", S::Top, 50, 60, 1,
         {E(-0.45, -0.6, 0.35, 0, Ink::Red), T(-0.12, -0.9, 0.12, -0.55, Ink::Red), L(0.05, -0.85, 0.5, -1, Ink::Iron)}, 0},
        {"toolbox", S::Floor, 130, 80, 3,
         {R(-0.5, -0.7, 0.5, 0, Ink::Red), R(-0.5, -0.7, 0.5, -0.55, Ink::Dark), O(-0.2, -1, 0.2, -0.6, Ink::Iron),
          L(-0.4, -0.8, 0.3, -0.9, Ink::Iron)}, 0},
        {"tower bell", S::Ceiling, 110, 120, 1,
         {R(-0.1, -1, 0.1, -0.85, Ink::Iron), R(-0.36, -0.6, 0.36, -0.12, Ink::Brass), D(-0.36, -0.9, 0.36, -0.3, Ink::Brass),
          R(-0.5, -0.16, 0.5, -0.04, Ink::Brass), E(-0.1, -0.08, 0.1, 0.0, Ink::Iron)}, -1},
        {"spring coils", S::Top, 60, 40, 3,
         {O(-0.5, -1, -0.1, 0, Ink::Iron), O(-0.2, -0.9, 0.2, -0.1, Ink::Brass), O(0.1, -1, 0.5, 0, Ink::Iron)}, 1},
    };
}

// The steamer's tiers share their edges at -0.33 and -0.66, so changing one tier's height moves
// the next. The dark oval on the first rug is centred on that roll's top edge: it spans -1.04 to
// -0.96 of 200, so half of its 16 units rise above the nominal height. The sacks' contents overlap
// the cloth in the same spirit, the red heap reaching down to -0.7 where its sack starts at -0.8.
std::vector<Design> Market() {
    return {
        {"spice sacks", S::Floor, 150, 90, 3,
         {R(-0.5, -0.8, -0.18, 0, Ink::Wood), E(-0.48, -0.95, -0.2, -0.7, Ink::Red), R(-0.16, -0.85, 0.16, 0, Ink::Paper),
          E(-0.14, -1, 0.14, -0.75, Ink::Brass), R(0.18, -0.8, 0.5, 0, Ink::Wood), E(0.2, -0.95, 0.48, -0.7, Ink::Green)}, 1},
        {"string of peppers", S::Ceiling, 60, 150, 6,
         {L(0, -1, 0, -0.1, Ink::Wood), E(-0.45, -0.85, 0, -0.65, Ink::Red), E(0, -0.7, 0.45, -0.5, Ink::Red),
          E(-0.45, -0.55, 0, -0.35, Ink::Red), E(0, -0.4, 0.45, -0.2, Ink::Red), E(-0.4, -0.25, 0.05, 0, Ink::Red)}, 3},
        {"hand cart", S::Floor, 180, 120, 4,
         {R(-0.45, -0.7, 0.35, -0.35, Ink::Wood), E(-0.35, -0.95, -0.05, -0.65, Ink::Brass), E(-0.05, -1, 0.25, -0.66, Ink::Green),
          E(-0.3, -0.45, 0.0, 0, Ink::Ink), L(0.35, -0.5, 0.5, -0.4, Ink::Wood)}, 1},
        {"market scales", S::Top, 70, 60, 1,
         {R(-0.2, -0.1, 0.2, 0, Ink::Iron), L(0, -0.1, 0, -0.85, Ink::Brass), L(-0.45, -0.85, 0.45, -0.85, Ink::Brass),
          D(-0.5, -0.55, -0.1, -0.1, Ink::Brass), D(0.1, -0.6, 0.5, -0.15, Ink::Brass)}, -1},
        {"teapot", S::Top, 56, 50, 1,
         {E(-0.35, -0.8, 0.35, 0, Ink::Main), L(0.3, -0.4, 0.5, -0.75, Ink::Main), O(-0.5, -0.7, -0.25, -0.25, Ink::Main),
          E(-0.1, -1, 0.1, -0.82, Ink::Brass)}, 0},
        {"melon pile", S::Floor, 130, 80, 5,
         {E(-0.5, -0.55, -0.1, 0, Ink::Green), E(-0.15, -0.6, 0.25, 0, Ink::Green), E(0.15, -0.5, 0.5, 0, Ink::Green),
          E(-0.35, -1, 0.05, -0.45, Ink::Green), E(0.0, -0.95, 0.38, -0.45, Ink::Green)}, 3},
        {"steamer baskets", S::Top, 56, 60, 3,
         {R(-0.5, -0.33, 0.5, 0, Ink::Wood), R(-0.5, -0.66, 0.5, -0.33, Ink::Wood), R(-0.5, -0.92, 0.5, -0.66, Ink::Wood),
          D(-0.4, -1, 0.4, -0.84, Ink::Paper)}, 2},
        {"rolled rugs", S::Floor, 90, 200, 3,
         {R(-0.45, -1, -0.15, 0, Ink::Red), R(-0.15, -0.85, 0.15, 0, Ink::Blue), R(0.15, -0.95, 0.45, 0, Ink::Brass),
          E(-0.45, -1.04, -0.15, -0.96, Ink::Dark)}, 1},
    };
}

std::vector<Design> Observatory() {
    return {
        {"star chart", S::Wall, 150, 110, 1,
         {R(-0.5, -1, 0.5, 0, Ink::Blue), E(-0.3, -0.8, -0.25, -0.74, Ink::Paper), E(0.1, -0.6, 0.15, -0.54, Ink::Paper),
          E(0.3, -0.85, 0.35, -0.79, Ink::Paper), L(-0.28, -0.77, 0.12, -0.57, Ink::Paper), L(0.12, -0.57, 0.32, -0.82, Ink::Paper),
          O(-0.4, -0.45, -0.1, -0.1, Ink::Brass)}, 6},
        {"armillary sphere", S::Top, 70, 90, 1,
         {R(-0.3, -0.1, 0.3, 0, Ink::Brass), L(0, -0.1, 0, -0.25, Ink::Brass), O(-0.5, -1, 0.5, -0.25, Ink::Brass),
          O(-0.5, -0.75, 0.5, -0.5, Ink::Brass), O(-0.2, -1, 0.2, -0.25, Ink::Brass), E(-0.1, -0.68, 0.1, -0.56, Ink::Red)}, 5},
        {"moon phases", S::Wall, 170, 70, 5,
         {R(-0.5, -1, 0.5, 0, Ink::Ink), E(-0.44, -0.75, -0.28, -0.25, Ink::Paper), D(-0.24, -0.75, -0.08, 0.25, Ink::Paper),
          E(-0.08, -0.75, 0.08, -0.25, Ink::Paper), D(0.08, -0.75, 0.24, 0.25, Ink::Paper),
          E(0.28, -0.75, 0.44, -0.25, Ink::Glass)}, 3},
        {"sextant", S::Top, 60, 56, 1,
         {D(-0.5, -1, 0.5, 0.6, Ink::Brass), L(0, -1, -0.2, -0.2, Ink::Brass), R(-0.1, -1, 0.3, -0.88, Ink::Iron),
          R(-0.45, -0.15, 0.45, 0, Ink::Wood)}, -1},
        {"meteorite on a stand", S::Floor, 90, 120, 1,
         {R(-0.3, -0.4, 0.3, 0, Ink::Wood), E(-0.45, -1, 0.45, -0.38, Ink::Iron), E(-0.2, -0.85, 0.0, -0.7, Ink::Dark),
          E(0.1, -0.6, 0.25, -0.5, Ink::Dark)}, 2},
        {"ringed planet", S::Ceiling, 120, 100, 1,
         {E(-0.3, -0.9, 0.3, -0.2, Ink::Brass), O(-0.5, -0.65, 0.5, -0.45, Ink::Paper), R(-0.3, -0.6, 0.3, -0.52, Ink::Accent)}, 2},
        {"chalkboard", S::Floor, 150, 180, 1,
         {L(-0.4, 0, -0.3, -1, Ink::Wood), L(0.4, 0, 0.3, -1, Ink::Wood), R(-0.45, -0.95, 0.45, -0.35, Ink::Ink),
          O(-0.35, -0.85, -0.05, -0.5, Ink::Paper), L(0.0, -0.8, 0.35, -0.8, Ink::Paper), L(0.0, -0.65, 0.3, -0.65, Ink::Paper),
          L(0.0, -0.5, 0.35, -0.5, Ink::Paper)}, 3},
        {"brass astrolabe", S::Wall, 90, 100, 1,
         {E(-0.45, -0.9, 0.45, 0, Ink::Brass), O(-0.12, -1, 0.12, -0.86, Ink::Brass), E(-0.33, -0.78, 0.33, -0.12, Ink::Dark),
          L(-0.3, -0.45, 0.3, -0.45, Ink::Brass), O(-0.2, -0.65, 0.2, -0.25, Ink::Brass)}, 2},
        // Hung from the dome's ribs.
        {"comet model", S::Ceiling, 120, 110, 1,
         {L(0, -1, 0, -0.6, Ink::Iron), E(0.05, -0.7, 0.45, -0.3, Ink::Brass), T(-0.5, -0.62, 0.1, -0.38, Ink::Light),
          L(-0.45, -0.55, 0.1, -0.5, Ink::Paper)}, 2},
        {"star lamp", S::Ceiling, 80, 110, 1,
         {L(0, -1, 0, -0.7, Ink::Iron), T(-0.5, -0.75, 0.5, -0.2, Ink::Brass), T(-0.3, -0.55, 0.3, -0.05, Ink::Brass),
          E(-0.16, -0.42, 0.16, -0.2, Ink::Paper)}, 3},
        {"moon globe", S::Ceiling, 90, 100, 1,
         {L(0, -1, 0, -0.9, Ink::Iron), E(-0.45, -0.92, 0.45, 0, Ink::Paper), E(-0.25, -0.7, -0.05, -0.5, Ink::Light),
          E(0.05, -0.4, 0.3, -0.15, Ink::Light), E(-0.3, -0.35, -0.15, -0.2, Ink::Iron)}, -1},
    };
}

}  // namespace

// Each call builds and returns a new list by value, so a reference into the result lasts only as
// long as the caller keeps that list. References handed out for longer, as by Theme::DesignOf,
// need a stored list behind them.
std::vector<Design> ThemeDesigns(int theme) {
    switch (theme) {
        // The numbers start at 0, while episodes in Theme::ForEpisode start at 1. Changing which
        // builder a case returns changes what every design index under that theme number refers
        // to.
        case 0: return Circus();
        case 1: return Station();
        case 2: return Library();
        case 3: return Harbour();
        case 4: return Museum();
        case 5: return Opera();
        case 6: return Greenhouse();
        case 7: return Workshop();
        case 8: return Market();
        // Catches 9 and also any number without a case, so -1 or 12 yields the observatory's list
        // rather than an error or an empty one. A further theme needs its own case above this line
        // to get its own designs.
        default: return Observatory();
    }
}

}  // namespace content::gen
