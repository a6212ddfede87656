#include "platform/Random.h"

namespace fps {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Own mapping rather than std::uniform_int_distribution so sequences are the same everywhere.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps so both 0 and 1 can come out.
    std::uint32_t bits = static_cast<std::uint32_t>(engine_() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * value();
}

}  // namespace fps
