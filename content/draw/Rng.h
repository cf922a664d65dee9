// A small seeded random generator (SplitMix64). The standard library's distributions are not
// required to give the same numbers on every library, and the generated art must be
// byte-identical everywhere, so the arithmetic here is fixed.
#pragma once

#include <cstdint>
#include <string_view>

namespace content::draw {

// FNV-1a of a name: a stable seed for a picture.
std::uint64_t HashName(std::string_view s);

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // A seed from a name plus numbers, so every picture gets its own stable stream.
    static std::uint64_t SeedOf(std::string_view name, std::uint64_t a = 0, std::uint64_t b = 0);

    std::uint64_t Next();
    double Uniform();                      // [0, 1)
    double Uniform(double lo, double hi);  // [lo, hi)
    int Int(int lo, int hi);               // [lo, hi], both inclusive
    bool Chance(double p);                 // true with probability p
    // Picks an index of a container of size n (n > 0).
    std::size_t Pick(std::size_t n);

private:
    std::uint64_t state_;
};

}  // namespace content::draw
