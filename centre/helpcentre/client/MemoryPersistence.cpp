/*
 * Implements the cache operations that need no knowledge of a stored object's type, under the same
 * mutex as the typed Get and Put.
 */
#include "centre/helpcentre/client/MemoryPersistence.h"

namespace VokCenterTool {

bool MemoryPersistence::Contains(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return _memcache.count(name) != 0;
}

bool MemoryPersistence::Remove(const std::string& name) {
    std::lock_guard lock(mutex_);
    return _memcache.erase(name) != 0;
}

std::vector<std::string> MemoryPersistence::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(_memcache.size());
    for (const auto& [key, value] : _memcache) keys.push_back(key);
    return keys;
}

// A shared pointer a reader already got from Get keeps its object alive after this.
void MemoryPersistence::Clear() {
    std::lock_guard lock(mutex_);
    _memcache.clear();
}

}  // namespace VokCenterTool
