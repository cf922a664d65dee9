/*
 * Copies a band of rows out of a Cairo image surface into an Image that owns its pixels, so the
 * result no longer depends on the surface.
 */
#include "content/check/Image.h"

#include <cstring>
#include <stdexcept>

namespace content::check {

Image Image::FromSurface(cairo_surface_t* surface, int y0, int rows) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    if (y0 < 0 || rows < 0 || y0 + rows > h) throw std::out_of_range("rows outside the picture");
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    Image img(w, rows);
    for (int y = 0; y < rows; ++y) {
        // Cairo may pad its rows, so the source advances by the stride while the target rows lie w
        // pixels apart without gaps.
        std::memcpy(&img.pixels[std::size_t(y) * w], data + std::size_t(y0 + y) * stride, std::size_t(w) * 4);
        if (opaque) {
            for (int x = 0; x < w; ++x) img.At(x, y) |= 0xff000000u;  // RGB24 leaves the top byte undefined
        }
    }
    return img;
}

}  // namespace content::check
