#include <cairo.h>

#include "art/ArtCatalog.h"

namespace content::art {

void AddWindowJobs(std::vector<ArtJob>& jobs) {
    // The windows' backdrop: white at the game's dim level, so a window fades
    // its backdrop's alpha to 1 and lands on the dimmed look, in any tint.
    jobs.push_back({"Textures/UI/backdrop_dim", 4, 4, [](cairo_t* cr) {
                        cairo_set_source_rgba(cr, 1, 1, 1, 0.78125);
                        cairo_paint(cr);
                    }});
}

}  // namespace content::art
