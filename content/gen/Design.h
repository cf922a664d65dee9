// A theme's own things, described as a few shaded shapes each (a unicycle, a lobster pot, an
// armillary sphere), so every set has a dozen objects no other set has without a painter per
// object. Coordinates are fractions of the object's box: x from -0.5 to 0.5, y from -1 (top)
// to 0 (the base it stands on).
#pragma once

#include <cstdint>
#include <vector>

#include "content/gen/Scene.h"

namespace content::gen {

// Colours of a shape: the object's own two, fixed materials, or shades of the main colour.
enum class Ink { Main, Accent, Dark, Light, Paper, Brass, Wood, Iron, Red, Green, Blue, Glass, Ink };

struct Shape {
    enum class Kind {
        Rect,     // rounded rectangle
        Ellipse,  // filled ellipse in the box
        Ring,     // outline of the ellipse in the box
        Tri,      // triangle: apex at the top middle of the box
        Line,     // thick line from (x0, y0) to (x1, y1)
        Dome,     // upper half of the ellipse in the box
    };
    Kind kind = Kind::Rect;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Ink ink = Ink::Main;
};

struct Design {
    const char* name = "";
    Support support = Support::Floor;  // Floor, Wall, Ceiling (on a cord), Water or Top (on a support)
    double w = 80, h = 80;             // size at the front of the floor (Top: on a support)
    int pieces = 1;                    // things a player can name in it
    std::vector<Shape> shapes;
    int part = -1;  // shape a part-level difference recolours (look bit 1), -1: none
};

}  // namespace content::gen
