#include "game/frontend/save/JsonDateTime.h"

#include <chrono>

#include "game/frontend/save/internal/RecordJson.h"

namespace Ringtower {

JsonDateTime JsonDateTime::FromTime(Engine::WallClock::TimePoint instant) {
    // The device clock counts from 1970 in UTC already; only the origin and the unit change.
    const std::int64_t ticks = std::chrono::floor<Ticks>(instant.time_since_epoch()).count();
    // One second after 1970 is 10,000,000 ticks and gives 116444736010000000.
    return JsonDateTime{ticks + kUnixEpochAsFileTime};
}

std::string JsonDateTime::ToJson() const {
    return RecordJson::ToText(*this);
}

JsonDateTime JsonDateTime::FromJson(std::string_view text) {
    return RecordJson::FromText<JsonDateTime>(text);
}

}  // namespace Ringtower
