#pragma once
// A small seeded generator (SplitMix64) of our own, so the layouts come out the same with every
// compiler and standard library.
#include <cstdint>

namespace fps::levelgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A real in [a, b).
    double real(double a, double b) { return a + (b - a) * double(next() >> 11) * (1.0 / 9007199254740992.0); }
    /// A whole number in [a, b).
    int range(int a, int b) { return b <= a ? a : a + int(next() % std::uint64_t(b - a)); }
    bool chance(double p) { return real(0, 1) < p; }

private:
    std::uint64_t state_;
};

}  // namespace fps::levelgen
