/*
 * Decides from the server's status whether an answer is stored, exchanged for the stored copy or
 * passed through. DoCache is the usual way in: it sends fresh answers to PutCacheEntry and looks
 * up confirmed ones with GetCacheEntry. Both build the same key and consult the same serializer
 * map, so a class with a serializer is stored as a CacheDictionary and rebuilt on reading. Storage
 * itself is left to the IPersistence handed to the constructor.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "connector/store/CacheSerializer.h"
#include "connector/store/CachedResponse.h"
#include "connector/store/IPersistence.h"

namespace VelmoraConnector {

// Files cacheable answers under "<ClassName>_<CacheIdentifier>".
class VelmoraCache {
public:
    explicit VelmoraCache(std::shared_ptr<IPersistence> persistence) : persistence_(std::move(persistence)) {}

    template <class T>
    static std::string GenerateCacheKey(const std::string& id) {
        return GenerateCacheKey(T::StaticRecordName, id);
    }
    static std::string GenerateCacheKey(const std::string& className, const std::string& id) {
        // Class "Shop" with id "7" gives "Shop_7"; the class part keeps equal ids of different
        // classes apart.
        return className + "_" + id;
    }
    static std::string GenerateCacheKey(const CachedResponse& cachedResponse) {
        return GenerateCacheKey(cachedResponse.RecordName(), cachedResponse.CacheIdentifier());
    }

    void PutCacheEntry(const std::shared_ptr<CachedResponse>& cachedResponse);

    // Fresh data ("OK" or no status) is filed and returned; "CACHE_OK" gives the copy on
    // the device; any other status returns the answer unfiled.
    template <class T>
    std::shared_ptr<T> DoCache(const std::shared_ptr<T>& cachedResponse) {
        const auto& status = cachedResponse->status;
        if (!status || status->empty() || *status == "OK") {
            // Runs before filing, so changes it makes to the record are stored too.
            cachedResponse->ExtraCache(*this);
            PutCacheEntry(cachedResponse);
            return cachedResponse;
        }
        // The answer supplies only its identifier here; the result is null when the device holds
        // no copy.
        if (*status == "CACHE_OK") return GetCacheEntry<T>(cachedResponse->CacheIdentifier());
        return cachedResponse;
    }

    template <class T>
    std::shared_ptr<T> GetCacheEntry(const std::string& id) {
        const std::string key = GenerateCacheKey<T>(id);
        // Looks up the static type T, while PutCacheEntry goes by the run-time class. T must
        // therefore be the record's concrete class for key and serializer to match.
        auto serializer = cacheSerializers_.find(typeid(T));
        if (serializer != cacheSerializers_.end()) {
            auto record = GetSerialised(key, *serializer->second);
            auto typed = std::dynamic_pointer_cast<T>(record);
            // A null record means no entry and is returned as null; only an object of another
            // class is an error.
            if (record && !typed)
                throw InvalidCastError(std::string("cache serializer did not return a ") + T::StaticRecordName);
            return typed;
        }
        return persistence_->Get<T>(key, nullptr);
    }
    template <class T>
    std::shared_ptr<T> GetCacheEntry(std::int64_t id) {
        return GetCacheEntry<T>(std::to_string(id));
    }

    void RegisterCacheSerializer(std::type_index type, std::shared_ptr<CacheSerializer> cacheSerializer) {
        // A second registration for a type replaces the first. Register before entries of that
        // type are filed, since reading then expects a CacheDictionary and not the record itself.
        cacheSerializers_.insert_or_assign(type, std::move(cacheSerializer));
    }

    template <class T>
    void ClearCacheEntry(const std::string& id) {
        const std::string key = GenerateCacheKey<T>(id);
        if (persistence_->Contains(key)) persistence_->Remove(key);
    }

    // Removes every key the store lists.
    void Clear();

    IPersistence& Persistence() { return *persistence_; }

private:
    // The dictionary stored under `key` handed to `serializer`; null when there is none.
    std::shared_ptr<CachedResponse> GetSerialised(const std::string& key, CacheSerializer& serializer);

    // Must not be null: it is dereferenced without a check.
    std::shared_ptr<IPersistence> persistence_;
    std::map<std::type_index, std::shared_ptr<CacheSerializer>> cacheSerializers_;
};

}  // namespace VelmoraConnector
