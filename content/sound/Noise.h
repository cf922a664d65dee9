// Seeded white noise, the same on every platform.
#pragma once

#include <cstdint>

namespace content::sound {

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    float Next();  // uniform in [-1, 1)

private:
    std::uint64_t state;
};

}  // namespace content::sound
