#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connector/request/KeyValue.h"
#include "connector/response/Error.h"

namespace VelmoraConnector {

// Time helpers whose values go into every request, and small conversions.
class Utils {
public:
    // Whole milliseconds since 1970-01-01 00:00 UTC (fraction cut off).
    static std::int64_t GetEpochTimestamp();
    // The same count on the local wall clock: differs from the UTC value by the offset.
    static std::int64_t GetLocalEpochTimestamp();
    // Offset of the device's time zone from UTC at that instant.
    static std::chrono::seconds GetUtcOffset(std::chrono::system_clock::time_point utcDateTime);

    static std::vector<std::shared_ptr<KeyValue>> ToKeyValueArray(
        const std::vector<std::pair<std::string, std::string>>& dict);

    // True when `error` is a ServerError whose ServerMessage equals `errorMessage`.
    static bool IsServerError(const std::shared_ptr<Error>& error, const std::string& errorMessage);
    static bool IsServerError(const Error* error, const std::string& errorMessage);
};

}  // namespace VelmoraConnector
