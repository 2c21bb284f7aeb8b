/*
 * Converts between the device clock's instants and Windows file-time ticks, and stores the tick
 * count as a JSON record. Reading back can fail, because 64 bits of ticks may span more time than
 * the clock holds.
 */
#include "game/frontend/save/JsonDateTime.h"

#include <chrono>
#include <limits>

#include "game/frontend/save/internal/RecordJson.h"

namespace Ringtower {
namespace {
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
}

JsonDateTime JsonDateTime::FromTime(Engine::WallClock::TimePoint instant) {
    // The device clock counts from 1970 in UTC already; only the origin and the unit change.
    const std::int64_t ticks = std::chrono::floor<Ticks>(instant.time_since_epoch()).count();
    // One second after 1970 is 10,000,000 ticks and gives 116444736010000000.
    return JsonDateTime{ticks + kUnixEpochAsFileTime};
}

std::optional<Engine::WallClock::TimePoint> JsonDateTime::ToTime() const {
    using Clock = Engine::WallClock::TimePoint::clock;
    using Duration = Engine::WallClock::TimePoint::duration;
    // Below this bound the subtraction that follows would overflow.
    if (value < std::numeric_limits<std::int64_t>::min() + kUnixEpochAsFileTime) return std::nullopt;
    const Ticks sinceUnix{value - kUnixEpochAsFileTime};
    // The clock's own range (about 1678 to 2262 for nanosecond clocks).
    const auto lowest = std::chrono::floor<Ticks>(Duration::min()) + Ticks{1};
    const auto highest = std::chrono::floor<Ticks>(Duration::max());
    // Compared in ticks, before the cast: converting an out-of-range count to a finer clock unit
    // would overflow.
    if (sinceUnix < lowest || sinceUnix > highest) return std::nullopt;
    return std::chrono::time_point<Clock, Duration>(std::chrono::duration_cast<Duration>(sinceUnix));
}

std::string JsonDateTime::ToJson() const {
    return RecordJson::ToText(*this);
}

JsonDateTime JsonDateTime::FromJson(std::string_view text) {
    return RecordJson::FromText<JsonDateTime>(text);
}

}  // namespace Ringtower
