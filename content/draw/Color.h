// Colours for the generated art: plain RGBA doubles in [0, 1], built from the palette's hex
// values and mixed in straight (non-premultiplied) RGB.
#pragma once

#include <cstdint>

namespace content::draw {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // 0xRRGGBB, fully opaque.
    static Color Hex(std::uint32_t rgb, double alpha = 1.0);

    // Linear blend: t = 0 gives *this, t = 1 gives other (alpha blends too).
    Color Mix(const Color& other, double t) const;
    // Towards white (amount > 0) or black (amount < 0); amount in [-1, 1].
    Color Shade(double amount) const;
    Color WithAlpha(double alpha) const;
    // Relative luminance (Rec. 709 weights on the stored values), 0 to 1.
    double Luminance() const;
};

}  // namespace content::draw
