/*
 * Declares a store that shares ownership of its records with callers, so a change made to a record
 * after Put shows in later Gets. FilePersistence builds on it and reaches the map directly.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "connector/store/IPersistence.h"

namespace VelmoraConnector {

// Keeps the objects themselves: Get returns the very object that was put.
class MemoryPersistence : public IPersistence {
public:
    bool Put(const std::string& name, std::shared_ptr<Record> pootis) override;
    void PutWithException(const std::string& name, std::shared_ptr<Record> pootis) override;
    bool Remove(const std::string& name) override;
    bool Contains(const std::string& name) override;
    std::vector<std::string> Keys() override;

protected:
    bool Lookup(const std::string& name, const Decoder& decoder, std::shared_ptr<Record>& found) override;

    // Null is a valid value here. The map has no lock, so use from several threads needs outside
    // synchronisation.
    std::map<std::string, std::shared_ptr<Record>> memcache;
};

}  // namespace VelmoraConnector
