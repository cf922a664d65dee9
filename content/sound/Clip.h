// A mono clip of float samples at 44.1 kHz.
#pragma once

#include <cstddef>
#include <vector>

namespace content::sound {

constexpr int kRate = 44100;

// A looping clip wraps everything written past its end back to its start, so ringing notes and
// reverb tails carry over the loop point and the seam is inaudible.
struct Clip {
    std::vector<float> samples;
    bool isLoop = false;

    explicit Clip(double seconds, bool loop = false);
    size_t Size() const { return samples.size(); }
    void Add(long index, float v);
};

}  // namespace content::sound
