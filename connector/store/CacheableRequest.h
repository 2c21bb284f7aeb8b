#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/request/Request.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

// The fields every cacheable request adds, in order: "status", "cacheKey", "cacheTimestamp".
struct CacheableRequestFields {
    static void Write(JsonWriter& writer, const std::optional<std::string>& status,
                      const std::optional<std::string>& cacheKey, const std::optional<std::string>& cacheTimestamp);
    static void Read(JsonReader& reader, std::optional<std::string>& status, std::optional<std::string>& cacheKey,
                     std::optional<std::string>& cacheTimestamp);
};

// A request that tells the server which copy of the answer the device holds.
template <class T>
class CacheableRequest : public Request<T> {
public:
    std::optional<std::string> status;
    std::optional<std::string> cacheKey;
    std::optional<std::string> cacheTimestamp;

    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("cacheKey", cacheKey);
        v("cacheTimestamp", cacheTimestamp);
    }
    // Not a concrete request: subclasses declare VELMORA_REQUEST with this as base. The
    // three fields are written and read out of line (CacheableRequestFields).
    void WriteFields(JsonWriter& writer) const override {
        RequestBase::WriteFields(writer);
        CacheableRequestFields::Write(writer, status, cacheKey, cacheTimestamp);
    }
    void ReadFields(JsonReader& reader) override {
        RequestBase::ReadFields(reader);
        CacheableRequestFields::Read(reader, status, cacheKey, cacheTimestamp);
    }

    CacheableRequest& CopyCacheKeys(const std::shared_ptr<CachedResponse>& cachedResponse) {
        if (cachedResponse) {
            cacheKey = cachedResponse->cacheKey;
            cacheTimestamp = cachedResponse->cacheTimestamp;
        }
        return *this;
    }
};

}  // namespace VelmoraConnector
