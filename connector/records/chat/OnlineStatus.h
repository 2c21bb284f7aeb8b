/*
 * Reports for one user whether they are online, with an activity id and the time since they were
 * last seen.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"
#include "connector/json/SingleOrArrayConverter.h"

namespace VelmoraConnector {

class OnlineStatus : public Record {
public:
    // This and the members below are plain values without a null state, so 0 or false may also
    // mean that nothing was set.
    std::int64_t userId = 0;
    bool online = false;
    std::int32_t applicationActivityId = 0;
    std::int64_t timeSinceLastSeen = 0;

    template <class V>
    void Fields(V& v) {
        v("userId", userId);
        v("online", online);
        v("applicationActivityId", applicationActivityId);
        v("timeSinceLastSeen", timeSinceLastSeen);
    }
    VELMORA_RECORD(OnlineStatus, Record)
};

class OnlineStatusSingleOrArrayConverter : public SingleOrArrayConverter<OnlineStatus> {};

}  // namespace VelmoraConnector
