#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Pixel loops that draw straight into a frame's memory, for software
// renderers: a general library's software path turns a rotated or faded quad
// into several passes through scratch surfaces, and blends with a tint
// through a per-pixel format decoder, which costs ten times what these loops
// do. All of them blend the way the device's alpha blend does (straight
// alpha in, colour times alpha plus what lies under it times one minus
// alpha) and touch only the pixels inside the clip.
class SoftwareRaster {
public:
    // Pixels of 4 bytes, rows `pitch` bytes apart; R, G, B, A in memory
    // order, or B, G, R, A (or X) when isBgra.
    struct Target {
        std::uint8_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
        bool isBgra = false;
    };
    // RGBA texels, R first; straight alpha unless isPremultiplied (each
    // channel already times alpha, as Premultiply makes them).
    struct Source {
        const std::uint8_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
        bool isPremultiplied = false;
        // Every alpha 255 (a picture): an untinted stretch then replaces
        // what lies under it without blending, to the same pixels.
        bool isOpaque = false;
    };
    // The vertex colour in bytes; it multiplies every texel.
    struct Tint {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        bool IsWhite() const { return (r & g & b & a) == 255; }
        // This colour times an RGBA texel.
        Tint Times(const std::uint8_t rgba[4]) const;
    };
    // A quad with parallel sides: the corner `origin` (output pixels, y down)
    // and the two sides leaving it, with the texture coordinates (0..1 across
    // the texture) at the corner and along each side.
    struct Parallelogram {
        Vec2 origin{0, 0};
        Vec2 sideA{0, 0};
        Vec2 sideB{0, 0};
        Vec2 uv{0, 0};
        Vec2 uvA{0, 0};
        Vec2 uvB{0, 0};
    };

    // Texels `from` of the source to the output at (x, y), one texel a pixel,
    // mirrored as asked and tinted; blended, or replacing what lies under
    // them when isBlended is false. Premultiplied
    // texels (a copy kept for drawing frame after frame) skip that step.
    static void Copy(const Target& target, const RectInt& clip, const Source& source, const RectInt& from,
                     int x, int y, bool isFlippedX, bool isFlippedY, Tint tint, bool isBlended);
    // A rectangle of one colour, blended.
    static void Fill(const Target& target, const RectInt& rect, Tint colour);
    // The texels with each channel times alpha, rows packed (width * 4
    // bytes), for quads drawn from them frame after frame: sampling them
    // then skips that step.
    static std::vector<std::uint8_t> Premultiply(const Source& source);
    // Every pixel whose centre lies inside the quad, the texture sampled
    // between its four nearest texels (held at its edges) and tinted, or the
    // tint alone without a source. False, drawing nothing, when the quad has
    // no area.
    static bool Draw(const Target& target, const RectInt& clip, const Source* source,
                     const Parallelogram& quad, Tint tint);
    // The same draw with every pixel sampled on its own, as Draw does for
    // turned quads: the reference Draw's row-wise stretch is held to.
    static bool DrawEachPixel(const Target& target, const RectInt& clip, const Source* source,
                              const Parallelogram& quad, Tint tint);

private:
    static bool DrawSampled(const Target& target, const RectInt& clip, const Source* source,
                            const Parallelogram& quad, Tint tint, bool isRowWise);
};

}  // namespace platform
