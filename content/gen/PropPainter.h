// Draws the objects of a stage scene in the shared flat-vector style: gradient-shaded shapes
// with a dark ink outline and a soft contact shadow. Each object keeps inside its box (plus a
// small margin for its outline and shadow), which is what lets the scene builder predict where
// a change will show.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "content/check/DiffAnalyzer.h"
#include "content/gen/Scene.h"

namespace content::gen {

// A part of an object that a difference may change on its own: flipping `bit` in the object's
// `look` redraws only what lies in the part's box, given as fractions of the object's box
// (x from -0.5 to 0.5 across, y from -1 at the top to 0 at the base).
struct PropPart {
    std::uint32_t bit = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const char* name = "";
};

// The look bit that clears the middle of a table top or a shelf board, where a thing lies on it.
inline constexpr std::uint32_t kClearTop = 1u << 8;

class PropPainter {
public:
    static void Paint(cairo_t* cr, const Prop& prop, const Scene& scene);
    // Box in pixels that the object's drawing stays within, including outline and shadow.
    static check::Box Bounds(const Prop& prop);
    // The colours an animal comes in (its main colour is one of them); empty for other kinds.
    static const std::vector<draw::Color>& NaturalColours(PropKind kind);
    // How many things a player can name in the object's picture (a shelf's books count).
    static int Pieces(const Prop& prop);
    // The parts of this object a part-level difference may change.
    static std::vector<PropPart> Parts(const Prop& prop);
    // Box in pixels that a change of the part stays within, outline included.
    static check::Box PartBounds(const Prop& prop, const PropPart& part);
    // Whether a mirrored copy looks different (a mirror difference is only fair for these).
    static bool IsAsymmetric(PropKind kind);
    // Whether mirroring the object shows as one compact change (fair as a difference).
    static bool MirrorShows(PropKind kind);
    // Whether the object hangs on a cord from the ceiling (the cord is part of its picture).
    static bool HasCord(const Prop& prop);
    // Whether the object throws light around it (such objects stay fixed: their glow is wide).
    static bool IsGlowing(PropKind kind);
    // How high above its base the object's flat top is, as a share of its height, when small
    // things can stand on it (a table top, a crate's lid, a shelf board); 0 when they cannot.
    static double TopHeight(PropKind kind);
    // How high above its base a thing on a support rests on the support's top, as a share of
    // its height: 0 for things standing there, more for a person sitting with legs hanging.
    static double SeatHeight(const Prop& prop);
};

}  // namespace content::gen
