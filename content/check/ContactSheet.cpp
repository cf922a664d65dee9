/*
 * Draws PNG sheets from stage pictures that hold both versions stacked, the first on top. Write
 * shrinks each picture of an episode into a numbered tile and clips away the lower half, while
 * WriteCrop cuts the same box out of both halves and puts the cuts next to each other. Both set up
 * a clip and a transform per picture inside a save/restore pair, so the next drawing step works in
 * plain sheet pixels again.
 */
#include "content/check/ContactSheet.h"

#include <stdexcept>

#include "content/check/AssetChecker.h"
#include "content/draw/Surface.h"

namespace content::check {

void ContactSheet::Write(const std::filesystem::path& assets, int episode, const std::filesystem::path& file,
                         int tileWidth) {
    constexpr int kColumns = 5, kStages = 10, kGap = 4;
    // Integer arithmetic: the default width of 320 gives tiles 200 high and a sheet of 1624 x 412,
    // with a gap on every side.
    const int tileHeight = tileWidth * 10 / 16;
    draw::Surface sheet(kColumns * (tileWidth + kGap) + kGap, 2 * (tileHeight + kGap) + kGap);
    cairo_t* cr = sheet.Cr();
    cairo_set_source_rgb(cr, 0.08, 0.1, 0.18);
    cairo_paint(cr);
    for (int s = 1; s <= kStages; ++s) {
        const draw::Surface picture = draw::Surface::LoadPng(StagePicturePath(assets, episode, s));
        // Stages count from 1, hence the shift: stage 7 lands in column 1 of row 1, at (328, 208)
        // with 320-pixel tiles.
        const double x = kGap + ((s - 1) % kColumns) * (tileWidth + kGap);
        const double y = kGap + ((s - 1) / kColumns) * (tileHeight + kGap);
        const double scale = double(tileWidth) / picture.Width();
        cairo_save(cr);
        // Without this clip the second version would spill out below the tile, because the whole
        // stacked picture is painted.
        cairo_rectangle(cr, x, y, tileWidth, tileHeight);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.Raw(), 0, 0);  // the top half: the first version
        // The filter belongs to the current source pattern, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // The stage number in the corner.
        cairo_rectangle(cr, x, y, 34, 22);
        cairo_set_source_rgba(cr, 0.08, 0.1, 0.18, 0.8);
        cairo_fill(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 15);
        cairo_set_source_rgb(cr, 0.96, 0.93, 0.85);
        cairo_move_to(cr, x + 5, y + 16);
        cairo_show_text(cr, std::to_string(s).c_str());
    }
    sheet.WritePng(file);
}

void ContactSheet::WriteCrop(const std::filesystem::path& assets, int episode, int stage, int x0, int y0,
                             int x1, int y1, const std::filesystem::path& file, double scale) {
    constexpr int kGap = 8;
    const draw::Surface picture = draw::Surface::LoadPng(StagePicturePath(assets, episode, stage));
    const int half = picture.Height() / 2;
    // The box is checked against one version's height, so a crop can't run from the first version
    // into the second. x1 and y1 are exclusive and may equal the width and the half height.
    if (x0 < 0 || y0 < 0 || x1 > picture.Width() || y1 > half || x1 <= x0 || y1 <= y0 || scale <= 0)
        throw std::runtime_error("crop box lies outside the stage picture");
    const int w = static_cast<int>((x1 - x0) * scale), h = static_cast<int>((y1 - y0) * scale);
    draw::Surface sheet(2 * w + 3 * kGap, h + 2 * kGap);
    cairo_t* cr = sheet.Cr();
    cairo_set_source_rgb(cr, 0.08, 0.1, 0.18);
    cairo_paint(cr);
    for (int version = 0; version < 2; ++version) {
        const double x = kGap + version * (w + kGap);
        cairo_save(cr);
        cairo_rectangle(cr, x, kGap, w, h);
        cairo_clip(cr);
        cairo_translate(cr, x, kGap);
        cairo_scale(cr, scale, scale);
        // The offsets are in unscaled picture pixels since the scale is already applied. Version 1
        // shifts up by a further half, bringing the same box of the lower picture into the clip.
        cairo_set_source_surface(cr, picture.Raw(), -x0, -y0 - version * half);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    sheet.WritePng(file);
}

}  // namespace content::check
