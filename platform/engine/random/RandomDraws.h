#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

namespace Engine {

// Draws from a 64-bit Mersenne Twister that every standard library makes alike. The library's
// own distributions are not: libstdc++ and libc++ turn the same engine output into different
// numbers, so a seed would play one game on the desktop and another in the browser.
class RandomDraws {
public:
    using Engine64 = std::mt19937_64;

    // A whole number in [lo, hi] (lo when hi < lo), by rejection, so every value is as likely.
    static std::int64_t Between(Engine64& engine, std::int64_t lo, std::int64_t hi) {
        if (hi <= lo) return lo;
        const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
        if (span == 0) return static_cast<std::int64_t>(engine());  // the whole 64-bit range
        const std::uint64_t limit =
            std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
        std::uint64_t x = engine();
        while (x >= limit) x = engine();
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + x % span);
    }

    // A double in [0, 1) from the top 53 bits.
    static double Unit(Engine64& engine) { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }

    // A normal draw (Box-Muller, one value per call, no state kept between calls).
    static double Normal(Engine64& engine, double mean, double stddev) {
        const double u1 = 1.0 - Unit(engine);  // (0, 1]: the logarithm stays finite
        const double u2 = Unit(engine);
        return mean + stddev * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }
};

}  // namespace Engine
