#include "content/check/Composition.h"

#include <cstdlib>

namespace content::check {

namespace {

int Luma(std::uint32_t p) {
    return static_cast<int>((((p >> 16) & 0xff) * 299 + ((p >> 8) & 0xff) * 587 + (p & 0xff) * 114) / 1000);
}

}  // namespace

EdgeBalance MeasureEdges(const Image& image) {
    // A step of this much brightness between neighbours is an edge (an outline, a seam, a
    // highlight), smooth gradients and the vignette are not.
    constexpr int kStep = 24;
    const int split = image.height * 2 / 5;
    long edgesTop = 0, edgesBottom = 0, pixelsTop = 0, pixelsBottom = 0;
    for (int y = 0; y + 1 < image.height; ++y) {
        for (int x = 0; x + 1 < image.width; ++x) {
            const int l = Luma(image.At(x, y));
            const bool edge = std::abs(l - Luma(image.At(x + 1, y))) >= kStep ||
                              std::abs(l - Luma(image.At(x, y + 1))) >= kStep;
            if (y < split) {
                ++pixelsTop;
                edgesTop += edge ? 1 : 0;
            } else {
                ++pixelsBottom;
                edgesBottom += edge ? 1 : 0;
            }
        }
    }
    return {pixelsTop > 0 ? double(edgesTop) / pixelsTop : 0,
            pixelsBottom > 0 ? double(edgesBottom) / pixelsBottom : 0};
}

}  // namespace content::check
