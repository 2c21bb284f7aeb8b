#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/request/Request.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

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
    // Not a concrete request: subclasses declare VELMORA_REQUEST with this as base.
    void WriteFields(JsonWriter& writer) const override {
        RequestBase::WriteFields(writer);
        const_cast<CacheableRequest*>(this)->Fields(writer);
    }
    void ReadFields(JsonReader& reader) override {
        RequestBase::ReadFields(reader);
        Fields(reader);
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
