#pragma once

#include <cstdint>

#include "connector/json/RecordDeclaration.h"

namespace VelmoraConnector {

// What the application is doing now; every request queued afterwards carries it.
class ApplicationActivityStatus : public Record {
public:
    ApplicationActivityStatus() = default;
    explicit ApplicationActivityStatus(std::int32_t activityId) : ActivityId(activityId) {}

    std::int32_t ActivityId = 0;

    template <class V>
    void Fields(V& v) {
        v("activityId", ActivityId);
    }
    VELMORA_RECORD(ApplicationActivityStatus, Record)
};

}  // namespace VelmoraConnector
