#include "connector/store/VelmoraCache.h"

namespace VelmoraConnector {

void CacheDictionary::WriteFields(JsonWriter& writer) const {
    for (const auto& [key, value] : Value.items()) writer(key.c_str(), value);
}

void CacheDictionary::ReadFields(JsonReader& reader) {
    Value = reader.Object();
}

void VelmoraCache::PutCacheEntry(const std::shared_ptr<CachedResponse>& cachedResponse) {
    const std::string key = GenerateCacheKey(*cachedResponse);
    const CachedResponse& record = *cachedResponse;
    auto serializer = cacheSerializers_.find(typeid(record));
    if (serializer != cacheSerializers_.end()) {
        persistence_->Put(key,
                          std::make_shared<CacheDictionary>(serializer->second->Serialize(*cachedResponse, *this)));
        return;
    }
    persistence_->Put(key, cachedResponse);
}

void VelmoraCache::Clear() {
    for (const auto& key : persistence_->Keys()) persistence_->Remove(key);
}

}  // namespace VelmoraConnector
