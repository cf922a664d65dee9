/*
 * Turns names into seeds and steps one 64-bit state per draw, so a result depends on how many
 * draws came before it.
 */
#include "content/draw/Rng.h"

namespace content::draw {

std::uint64_t HashName(std::string_view s) {
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

std::uint64_t Rng::SeedOf(std::string_view name, std::uint64_t a, std::uint64_t b) {
    Rng mix(HashName(name) ^ (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL));
    mix.Next();
    return mix.Next();
}

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // The shift leaves 53 bits, which are divided by 2 to the 53rd, so the largest result stays
    // below 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Uniform(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

int Rng::Int(int lo, int hi) {
    // An empty or reversed range returns lo without advancing the state. Int(3, 7) has a span of
    // 5, so the remainder 0 to 4 gives 3 to 7.
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(Next() % span);
}

bool Rng::Chance(double p) {
    return Uniform() < p;
}

std::size_t Rng::Pick(std::size_t n) {
    return n == 0 ? 0 : static_cast<std::size_t>(Next() % n);
}

}  // namespace content::draw
