#pragma once
// The one seedable generator behind every random choice of the game.
#include <cstdint>
#include <random>

namespace fps {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    /// Integer uniform in [min, max): the upper bound is excluded. Returns min when the range is empty.
    int range(int min, int max);
    /// Real uniform in [min, max]: both bounds included.
    float range(float min, float max);
    /// Real uniform in [0, 1].
    float value();

    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace fps
