/*
 * Keeps one process-wide map from a declared record type to its replacement type and factory. Add
 * fills it under a mutex; the lookups first test an atomic flag and take the lock only once
 * something has been added.
 */
#include "connector/json/TypeTransitionConverter.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace VelmoraConnector {
namespace {
struct Entry {
    std::type_index target;
    TypeTransitionConverter::Factory factory;
};

struct Table {
    std::mutex lock;
    std::unordered_map<std::type_index, Entry> entries;
    std::atomic<bool> any{false};  // lets decoding skip the lock while nothing is registered
};

// A function-local static is built on first use, thread-safely, so Add may run during static
// initialisation of other files.
Table& Shared() {
    static Table table;
    return table;
}
}  // namespace

void TypeTransitionConverter::Add(std::type_index declared, std::type_index target, Factory factory) {
    Table& table = Shared();
    std::lock_guard guard(table.lock);
    // A second Add for the same declared type replaces the first.
    table.entries.insert_or_assign(declared, Entry{target, factory});
    // Set after the insert; no code here resets it.
    table.any.store(true, std::memory_order_release);
}

bool TypeTransitionConverter::Has(std::type_index declared) {
    Table& table = Shared();
    if (!table.any.load(std::memory_order_acquire)) return false;
    std::lock_guard guard(table.lock);
    return table.entries.count(declared) != 0;
}

std::type_index TypeTransitionConverter::Target(std::type_index declared) {
    Table& table = Shared();
    if (!table.any.load(std::memory_order_acquire)) return declared;
    std::lock_guard guard(table.lock);
    auto found = table.entries.find(declared);
    return found == table.entries.end() ? declared : found->second.target;
}

std::shared_ptr<Record> TypeTransitionConverter::Create(std::type_index declared) {
    Table& table = Shared();
    if (!table.any.load(std::memory_order_acquire)) return nullptr;
    Factory factory = nullptr;
    {
        // The lock ends before the factory runs, so a factory may itself use this table without
        // deadlocking.
        std::lock_guard guard(table.lock);
        auto found = table.entries.find(declared);
        if (found == table.entries.end()) return nullptr;
        factory = found->second.factory;
    }
    return factory();
}

}  // namespace VelmoraConnector
