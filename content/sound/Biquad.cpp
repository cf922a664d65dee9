/*
 * Builds second-order filters and runs them one sample at a time. Each factory computes its terms
 * from frequency and quality, then Normalized scales them so Process needs no division. Process
 * keeps the last two inputs and outputs, so every signal needs its own filter object.
 */
#include "sound/Biquad.h"

#include <cmath>
#include <numbers>

#include "sound/Clip.h"

namespace content::sound {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The cookbook's terms shared by every filter shape at freq with quality q.
struct Terms {
    double alpha, c;
    Terms(double freq, double q) {
        // Angle per sample: 11025 Hz is a quarter of the rate, giving pi / 2 and c = 0.
        const double w = kTwoPi * freq / kRate;
        alpha = std::sin(w) / (2 * q);
        c = std::cos(w);
    }
};

}  // namespace

Biquad Biquad::Normalized(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

Biquad Biquad::LowPass(double freq, double q) {
    const Terms t(freq, q);
    // At 0 Hz both coefficient sums equal 2 * (1 - c), so low frequencies pass at gain 1.
    return Normalized((1 - t.c) / 2, 1 - t.c, (1 - t.c) / 2, 1 + t.alpha, -2 * t.c, 1 - t.alpha);
}

Biquad Biquad::HighPass(double freq, double q) {
    const Terms t(freq, q);
    return Normalized((1 + t.c) / 2, -(1 + t.c), (1 + t.c) / 2, 1 + t.alpha, -2 * t.c, 1 - t.alpha);
}

Biquad Biquad::BandPass(double freq, double q) {
    const Terms t(freq, q);
    return Normalized(t.alpha, 0, -t.alpha, 1 + t.alpha, -2 * t.c, 1 - t.alpha);
}

float Biquad::Process(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value moves first; the reverse order would lose it.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

}  // namespace content::sound
