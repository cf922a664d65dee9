/*
 * Paints a scene back to front on a fresh surface, the frame and atmosphere over the objects, and
 * joins two such pictures into one twice as high. No state is kept between calls.
 */
#include "content/gen/StageRenderer.h"

#include "content/gen/Backdrop.h"
#include "content/gen/PropPainter.h"
#include "content/gen/SceneBuilder.h"
#include "content/gen/Theme.h"

namespace content::gen {

draw::Surface StageRenderer::Render(const Scene& scene) {
    draw::Surface surface(kHalfWidth, kHalfHeight);
    cairo_t* cr = surface.Cr();
    // The episode number picks the set; one without a theme throws std::out_of_range here, before
    // anything is painted.
    const Theme& theme = Theme::ForEpisode(scene.episode);
    Backdrop::Paint(cr, scene, theme);
    for (std::size_t i : SceneBuilder::DrawOrder(scene)) PropPainter::Paint(cr, scene.props[i], scene);
    Backdrop::PaintFrame(cr, scene, theme);
    Backdrop::PaintAtmosphere(cr, scene, theme);
    // Cairo may hold drawing back, so the flush completes the pixels before a caller reads them
    // directly.
    cairo_surface_flush(surface.Raw());
    return surface;
}

draw::Surface StageRenderer::Stack(const draw::Surface& first, const draw::Surface& second) {
    draw::Surface out(kHalfWidth, 2 * kHalfHeight);
    cairo_t* cr = out.Cr();
    // Plain copies: both halves keep exactly the pixels that were analysed.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, first.Raw(), 0, 0);
    cairo_rectangle(cr, 0, 0, kHalfWidth, kHalfHeight);
    cairo_fill(cr);
    // The offset puts the second picture's top row at row kHalfHeight, right below the first.
    cairo_set_source_surface(cr, second.Raw(), 0, kHalfHeight);
    cairo_rectangle(cr, 0, kHalfHeight, kHalfWidth, kHalfHeight);
    cairo_fill(cr);
    cairo_surface_flush(out.Raw());
    return out;
}

}  // namespace content::gen
