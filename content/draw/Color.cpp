/*
 * Builds colours from packed hex values and derives new ones channel by channel, leaving the
 * source colour unchanged.
 */
#include "content/draw/Color.h"

#include <algorithm>

namespace content::draw {

// For example 0xFF8000 gives r 1, g 128/255 (about 0.502) and b 0.
Color Color::Hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Color Color::Mix(const Color& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Color Color::Shade(double amount) const {
    amount = std::clamp(amount, -1.0, 1.0);
    // The white or black target carries this colour's own alpha, so shading never changes the
    // transparency.
    return amount >= 0 ? Mix({1, 1, 1, a}, amount) : Mix({0, 0, 0, a}, -amount);
}

Color Color::WithAlpha(double alpha) const {
    return {r, g, b, alpha};
}

double Color::Luminance() const {
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

}  // namespace content::draw
