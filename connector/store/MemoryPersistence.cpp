/*
 * Implements the store directly on the map, with no copying of records and no use for the decoder.
 * FilePersistence calls Lookup, Remove and Contains here as its memory layer.
 */
#include "connector/store/MemoryPersistence.h"

namespace VelmoraConnector {

bool MemoryPersistence::Lookup(const std::string& name, const Decoder&, std::shared_ptr<Record>& found) {
    auto entry = memcache.find(name);
    // A miss leaves `found` untouched; a null entry is a hit.
    if (entry == memcache.end()) return false;
    found = entry->second;
    return true;
}

bool MemoryPersistence::Put(const std::string& name, std::shared_ptr<Record> pootis) {
    memcache[name] = std::move(pootis);
    return true;
}

void MemoryPersistence::PutWithException(const std::string& name, std::shared_ptr<Record> pootis) {
    // Put is virtual, so a subclass's own version runs.
    Put(name, std::move(pootis));
}

bool MemoryPersistence::Remove(const std::string& name) {
    return memcache.erase(name) != 0;
}

bool MemoryPersistence::Contains(const std::string& name) {
    return memcache.count(name) != 0;
}

std::vector<std::string> MemoryPersistence::Keys() {
    // The names are copied, so a caller can remove entries while walking the list.
    std::vector<std::string> names;
    names.reserve(memcache.size());
    for (const auto& [name, value] : memcache) names.push_back(name);
    return names;
}

}  // namespace VelmoraConnector
