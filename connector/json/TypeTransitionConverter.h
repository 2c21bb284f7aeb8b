#pragma once

#include <memory>
#include <typeindex>

namespace VelmoraConnector {

class Record;

// Process-wide table: declared record class -> subclass to decode instead. Applied while
// decoding answers, at any depth, except inside lists read by a per-type converter.
class TypeTransitionConverter {
public:
    using Factory = std::shared_ptr<Record> (*)();

    static void Add(std::type_index declared, std::type_index target, Factory factory);
    static bool Has(std::type_index declared);
    // The registered class, or `declared` itself when there is none.
    static std::type_index Target(std::type_index declared);
    // A new object of the registered class, or null when there is none.
    static std::shared_ptr<Record> Create(std::type_index declared);
};

}  // namespace VelmoraConnector
