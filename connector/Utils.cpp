/*
 * Reads the system clock as UTC or local milliseconds, wraps string pairs in shared KeyValue
 * objects and matches an Error by its server message.
 */
#include "connector/Utils.h"

#include <ctime>

#include "connector/response/ServerError.h"

namespace VelmoraConnector {

std::int64_t Utils::GetEpochTimestamp() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::chrono::seconds Utils::GetUtcOffset(std::chrono::system_clock::time_point utcDateTime) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utcDateTime);
    std::tm local{};
    // localtime_r fills the caller's own struct, so concurrent calls do not share a buffer as they
    // would with localtime.
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

std::int64_t Utils::GetLocalEpochTimestamp() {
    using namespace std::chrono;
    // One clock reading serves both the offset and the sum. At UTC+2 the result is 7,200,000 above
    // the UTC count.
    const auto now = system_clock::now();
    const auto offset = GetUtcOffset(now);
    return duration_cast<milliseconds>(now.time_since_epoch() + offset).count();
}

std::vector<std::shared_ptr<KeyValue>> Utils::ToKeyValueArray(
    const std::vector<std::pair<std::string, std::string>>& dict) {
    std::vector<std::shared_ptr<KeyValue>> list;
    list.reserve(dict.size());
    for (const auto& [key, value] : dict) list.push_back(std::make_shared<KeyValue>(key, value));
    return list;
}

bool Utils::IsServerError(const Error* error, const std::string& errorMessage) {
    // The cast gives null for a null error as well as for another class, so both answer false.
    const auto* server = dynamic_cast<const ServerError*>(error);
    return server != nullptr && server->ServerMessage && *server->ServerMessage == errorMessage;
}

bool Utils::IsServerError(const std::shared_ptr<Error>& error, const std::string& errorMessage) {
    return IsServerError(error.get(), errorMessage);
}

}  // namespace VelmoraConnector
