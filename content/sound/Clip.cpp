/*
 * Allocates silent clips and mixes samples into them, wrapping or dropping positions outside the
 * clip.
 */
#include "sound/Clip.h"

#include <algorithm>
#include <cmath>

namespace content::sound {

// At least one sample is kept, so the modulo in Add cannot divide by zero.
Clip::Clip(double seconds, bool loop)
    : samples(static_cast<size_t>(std::max(1L, std::lround(seconds * kRate))), 0.0f), isLoop(loop) {}

void Clip::Add(long index, float v) {
    const long n = static_cast<long>(samples.size());
    if (isLoop) {
        index %= n;
        // The remainder of a negative index is negative in C++: with n = 100, -5 becomes 95.
        if (index < 0) index += n;
        samples[static_cast<size_t>(index)] += v;
    } else if (index >= 0 && index < n) {
        samples[static_cast<size_t>(index)] += v;
    }
}

}  // namespace content::sound
