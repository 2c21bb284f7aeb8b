#pragma once

#include <optional>
#include <string>

#include "connector/response/Response.h"

namespace VelmoraConnector {

class VelmoraCache;

// An answer the device may keep and the server may confirm as still current.
class CachedResponse : public Response {
public:
    CachedResponse() { status = std::string(); }

    std::optional<std::string> cacheKey;
    std::optional<std::string> cacheTimestamp;

    template <class V>
    void Fields(V& v) {
        v("cacheKey", cacheKey);
        v("cacheTimestamp", cacheTimestamp);
    }
    VELMORA_RECORD(CachedResponse, Response)

    // Identity of the record within its class; not written.
    virtual std::string CacheIdentifier() const = 0;
    // Called before the record is filed.
    virtual void ExtraCache(VelmoraCache&) {}
    bool IsCacheOk() const { return status && *status == "CACHE_OK"; }
};

}  // namespace VelmoraConnector
