// Biquad filter (RBJ cookbook coefficients) at 44.1 kHz.
#pragma once

namespace content::sound {

class Biquad {
public:
    static Biquad LowPass(double freq, double q = 0.707);
    static Biquad HighPass(double freq, double q = 0.707);
    static Biquad BandPass(double freq, double q);
    float Process(float x);

private:
    // Coefficients divided through by a0, as the cookbook gives them.
    static Biquad Normalized(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace content::sound
