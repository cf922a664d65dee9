// Draws the objects of a stage scene in the shared flat-vector style: gradient-shaded shapes
// with a dark ink outline and a soft contact shadow. Each object keeps inside its box (plus a
// small margin for its outline and shadow), which is what lets the scene builder predict where
// a change will show.
#pragma once

#include <cairo.h>

#include "content/check/DiffAnalyzer.h"
#include "content/gen/Scene.h"

namespace content::gen {

class PropPainter {
public:
    static void Paint(cairo_t* cr, const Prop& prop, const Scene& scene);
    // Box in pixels that the object's drawing stays within, including outline and shadow.
    static check::Box Bounds(const Prop& prop);
    // Whether a mirrored copy looks different (a mirror difference is only fair for these).
    static bool IsAsymmetric(PropKind kind);
    // Whether mirroring the object shows as one compact change (fair as a difference).
    static bool MirrorShows(PropKind kind);
    // Whether the object hangs on a cord from the ceiling (the cord is part of its picture).
    static bool HasCord(const Prop& prop);
    // Whether the object throws light around it (such objects stay fixed: their glow is wide).
    static bool IsGlowing(PropKind kind);
};

}  // namespace content::gen
