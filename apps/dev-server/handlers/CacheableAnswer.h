#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace DevServer {

// Answers of records the client keeps in its response cache. The version key is a digest of
// the record's data, so it changes exactly when what the client would see changes.
class CacheableAnswer {
public:
    // `data` is the record without status and cache fields. When the request's "cacheKey" is
    // the current key the answer is {"status":"CACHE_OK", cacheKey, cacheTimestamp} without the
    // data; otherwise the data with status "OK", the key and `changedAtMs` as decimal text.
    static nlohmann::json Finish(nlohmann::json data, const nlohmann::json& request, std::int64_t changedAtMs);
    static std::string KeyOf(const nlohmann::json& data);
};

}  // namespace DevServer
