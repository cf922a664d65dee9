/*
 * Steps a 64-bit state and scrambles it with the SplitMix64 mixer, so the seed fixes the whole
 * sequence.
 */
#include "sound/Noise.h"

namespace content::sound {

float Noise::Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The 53 bits left are divided by 2^52, giving [0, 2) before the shift down by 1.
    return static_cast<float>(static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0);
}

}  // namespace content::sound
