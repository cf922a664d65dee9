// The set of a stage: walls, floor, windows and the themed architecture behind the objects,
// and the atmosphere over everything (rain, first light, the vignette).
#pragma once

#include <cairo.h>

#include <vector>

#include "content/check/DiffAnalyzer.h"
#include "content/draw/Rng.h"

#include "content/gen/Scene.h"
#include "content/gen/Theme.h"

namespace content::gen {

class Backdrop {
public:
    // The set, then the scene's set marks (SetMark) over it.
    static void Paint(cairo_t* cr, const Scene& scene, const Theme& theme);
    static void PaintAtmosphere(cairo_t* cr, const Scene& scene, const Theme& theme);
    // The shot's foreground (Foreground: a door's jambs, a counter's edge, a side wall, a curtain),
    // drawn over the objects and over the picture's edges.
    static void PaintFrame(cairo_t* cr, const Scene& scene, const Theme& theme);
    // The part of the picture the foreground leaves in view: changes and set marks stay inside.
    static check::Box FrameClear(const Scene& scene);

    // Places of this scene's set where a mark of the set's kinds fits (its windows, sky, walls,
    // floor), in picture space. Whether objects hide a place is for the caller to judge.
    static std::vector<SetMark> MarkOptions(const Scene& scene, draw::Rng& rng);
    // The pixels a mark can change.
    static check::Box MarkBounds(const SetMark& mark);
    // "window", "floor board", ...: how the stage report names a mark.
    static const char* MarkName(SetMark::Kind kind);
};

}  // namespace content::gen
