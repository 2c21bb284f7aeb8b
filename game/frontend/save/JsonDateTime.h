#pragma once
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

#include "platform/engine/time/WallClock.h"

namespace Ringtower {

// An instant as a Windows file time: 100-nanosecond intervals since 1601-01-01 00:00:00 UTC.
// Stored under "Lives_v2" as the end of the extra life.
struct JsonDateTime {
    std::int64_t value = 0;

    // 100 ns intervals from 1601-01-01 to 1970-01-01.
    static constexpr std::int64_t kUnixEpochAsFileTime = 116444736000000000;

    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static JsonDateTime FromTime(Engine::WallClock::TimePoint instant);
    // The same instant on the device clock; empty when the clock cannot represent it.
    std::optional<Engine::WallClock::TimePoint> ToTime() const {
        return ToTimeIn<Engine::WallClock::TimePoint::duration>();
    }
    // The same instant in units of Duration (clocks count in nanoseconds or microseconds,
    // depending on the standard library); empty outside that unit's range.
    template <class Duration>
    std::optional<std::chrono::time_point<std::chrono::system_clock, Duration>> ToTimeIn() const;

    std::string ToJson() const;
    static JsonDateTime FromJson(std::string_view text);

    // The stored members, in their order.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("value", self.value);
    }

    bool operator==(const JsonDateTime&) const = default;
};

template <class Duration>
std::optional<std::chrono::time_point<std::chrono::system_clock, Duration>> JsonDateTime::ToTimeIn() const {
    static_assert(std::numeric_limits<typename Duration::rep>::is_integer);
    if (value < std::numeric_limits<std::int64_t>::min() + kUnixEpochAsFileTime) return std::nullopt;
    const std::int64_t sinceUnix = value - kUnixEpochAsFileTime;
    // Units of Duration per tick, num/den. The bound is worked out by division only, so neither a
    // fine unit (nanoseconds: 100 a tick) nor a coarse one (microseconds: a tenth) overflows.
    using PerTick = std::ratio_divide<Ticks::period, typename Duration::period>;
    constexpr std::intmax_t kMax = std::numeric_limits<std::intmax_t>::max();
    constexpr auto kMaxUnits = static_cast<std::intmax_t>(std::numeric_limits<typename Duration::rep>::max());
    constexpr std::intmax_t kMaxTicks =
        kMaxUnits / PerTick::num > kMax / PerTick::den ? kMax : kMaxUnits / PerTick::num * PerTick::den;
    if (sinceUnix > kMaxTicks || sinceUnix < -kMaxTicks) return std::nullopt;
    return std::chrono::time_point<std::chrono::system_clock, Duration>(
        std::chrono::duration_cast<Duration>(Ticks{sinceUnix}));
}

}  // namespace Ringtower
