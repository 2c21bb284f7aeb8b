/*
 * Turns raw 64-bit engine output into game numbers with its own arithmetic, the integer range
 * through RandomDraws and the float range by scaling Value.
 */
#include "platform/engine/random/Random.h"

#include "platform/engine/random/RandomDraws.h"

namespace Engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return static_cast<int>(RandomDraws::Between(engine_, minInclusive, static_cast<std::int64_t>(maxExclusive) - 1));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 gives both ends of [0, 1].
    auto bits = static_cast<std::uint32_t>(engine_() >> 40);
    // A float holds 24 bits exactly, so the largest draw, 16777215, gives 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Engine
