#pragma once

#include <memory>

#include "connector/json/JsonFwd.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

class VelmoraCache;

// A host's own stored form of one record class: a JSON dictionary instead of the record.
class CacheSerializer {
public:
    virtual ~CacheSerializer() = default;
    virtual JsonValue Serialize(const CachedResponse& o, VelmoraCache& velmoraCache) = 0;
    virtual std::shared_ptr<CachedResponse> DeSerialize(const JsonValue& o, VelmoraCache& velmoraCache) = 0;
};

}  // namespace VelmoraConnector
