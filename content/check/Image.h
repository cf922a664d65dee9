// A plain pixel buffer for the difference analysis: 0xAARRGGBB per pixel, row by row, the
// layout Cairo uses, so halves of a stage picture can be taken without converting.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace content::check {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0xff000000u)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }

    // Copies rows [y0, y0 + rows) of an image surface (RGB24 or ARGB32).
    static Image FromSurface(cairo_surface_t* surface, int y0, int rows);
};

}  // namespace content::check
