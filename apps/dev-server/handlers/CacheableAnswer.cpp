/*
 * Turns a record into either a full answer or a short "CACHE_OK", depending on whether the
 * client's key still matches the data's digest.
 */
#include "apps/dev-server/handlers/CacheableAnswer.h"

#include <string>

#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/state/SecretHasher.h"

namespace DevServer {

std::string CacheableAnswer::KeyOf(const nlohmann::json& data) {
    return SecretHasher::Sha256Hex(data.dump()).substr(0, 32);
}

nlohmann::json CacheableAnswer::Finish(nlohmann::json data, const nlohmann::json& request, std::int64_t changedAtMs) {
    // Removed before hashing, so a status or an old key in the record cannot alter the new key.
    data.erase("status");
    data.erase("cacheKey");
    data.erase("cacheTimestamp");
    const std::string key = KeyOf(data);
    const std::string timestamp = std::to_string(changedAtMs);
    // Only the key decides: a newer changedAtMs alone still gives "CACHE_OK".
    if (JsonFields::String(request, "cacheKey") == key) {
        return nlohmann::json{{"status", "CACHE_OK"}, {"cacheKey", key}, {"cacheTimestamp", timestamp}};
    }
    data["status"] = "OK";
    data["cacheKey"] = key;
    data["cacheTimestamp"] = timestamp;
    return data;
}

}  // namespace DevServer
