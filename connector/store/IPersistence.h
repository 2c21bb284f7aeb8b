#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "connector/json/Record.h"

namespace VelmoraConnector {

// Get<T> found an object of another class under the name.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A small key/value store of records.
class IPersistence {
public:
    // Builds the asked-for class from its JSON form (used by stores that read files).
    using Decoder = std::function<std::shared_ptr<Record>(const JsonValue&)>;

    virtual ~IPersistence() = default;

    // The object stored under `name` as T; `def` when there is none; null when null was
    // stored; InvalidCastError when the stored object is not a T.
    template <class T>
    std::shared_ptr<T> Get(const std::string& name, std::shared_ptr<T> def = nullptr) {
        std::shared_ptr<Record> found;
        const Decoder decoder = [](const JsonValue& json) { return DecodeStored(json, RecordReading::TargetOf<T>()); };
        if (!Lookup(name, decoder, found)) return def;
        if (!found) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(found);
        if (!typed) {
            throw InvalidCastError(std::string("Unable to cast object of type '") + found->RecordName() +
                                   "' to type '" + T::StaticRecordName + "'.");
        }
        return typed;
    }

    virtual bool Put(const std::string& name, std::shared_ptr<Record> pootis) = 0;
    virtual void PutWithException(const std::string& name, std::shared_ptr<Record> pootis) = 0;
    virtual bool Remove(const std::string& name) = 0;
    virtual bool Contains(const std::string& name) = 0;
    virtual std::vector<std::string> Keys() = 0;

protected:
    // A stored JSON value as the target class: null for null.
    static std::shared_ptr<Record> DecodeStored(const JsonValue& json, const RecordReading::Target& target);
    // True with `found` set (possibly null) when the name has an entry.
    virtual bool Lookup(const std::string& name, const Decoder& decoder, std::shared_ptr<Record>& found) = 0;
};

}  // namespace VelmoraConnector
