#pragma once
#include <cstdint>
#include <optional>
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

    static JsonDateTime FromTime(Engine::WallClock::TimePoint instant);
    // The same instant on the device clock; empty when the clock cannot represent it.
    std::optional<Engine::WallClock::TimePoint> ToTime() const;

    std::string ToJson() const;
    static JsonDateTime FromJson(std::string_view text);

    // The stored members, in their order.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("value", self.value);
    }

    bool operator==(const JsonDateTime&) const = default;
};

}  // namespace Ringtower
