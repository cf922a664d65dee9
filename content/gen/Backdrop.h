// The set of a stage: walls, floor, windows and the themed architecture behind the objects,
// and the atmosphere over everything (rain, first light, the vignette).
#pragma once

#include <cairo.h>

#include "content/gen/Scene.h"
#include "content/gen/Theme.h"

namespace content::gen {

class Backdrop {
public:
    static void Paint(cairo_t* cr, const Scene& scene, const Theme& theme);
    static void PaintAtmosphere(cairo_t* cr, const Scene& scene, const Theme& theme);
};

}  // namespace content::gen
