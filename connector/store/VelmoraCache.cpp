/*
 * Stores an answer either as itself or in its serializer's form, and undoes that form on reading.
 */
#include "connector/store/VelmoraCache.h"

#include "connector/json/RecordDefinition.h"
#include "connector/store/internal/CacheDictionary.h"

namespace VelmoraConnector {

void VelmoraCache::PutCacheEntry(const std::shared_ptr<CachedResponse>& cachedResponse) {
    const std::string key = GenerateCacheKey(*cachedResponse);
    const CachedResponse& record = *cachedResponse;
    // typeid on a reference to a polymorphic object gives its run-time class, so a base pointer
    // still finds the right serializer.
    auto serializer = cacheSerializers_.find(typeid(record));
    if (serializer != cacheSerializers_.end()) {
        persistence_->Put(key,
                          std::make_shared<CacheDictionary>(serializer->second->Serialize(*cachedResponse, *this)));
        return;
    }
    persistence_->Put(key, cachedResponse);
}

void VelmoraCache::Clear() {
    // Keys returns its own list, so removing entries does not disturb the loop.
    for (const auto& key : persistence_->Keys()) persistence_->Remove(key);
}

std::shared_ptr<CachedResponse> VelmoraCache::GetSerialised(const std::string& key, CacheSerializer& serializer) {
    auto stored = persistence_->Get<CacheDictionary>(key);
    // Nothing stored means the serializer is not called.
    if (!stored) return nullptr;
    return serializer.DeSerialize(stored->Value, *this);
}

}  // namespace VelmoraConnector
