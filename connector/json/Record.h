#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "connector/json/JsonValue.h"
#include "connector/json/ReadOptions.h"

namespace VelmoraConnector {

class JsonWriter;
class JsonReader;
class JsonViewReader;
class KeyCollector;
class FieldCounter;

// Base of every request and answer record. A record lists its own fields once, in
// `template <class V> void Fields(V& v)`, and declares itself with VELMORA_RECORD
// (connector/json/RecordFields.h), which chains the base class's fields first.
class Record {
public:
    virtual ~Record() = default;

    virtual const char* RecordName() const = 0;
    virtual void WriteFields(JsonWriter&) const {}
    virtual void ReadFields(JsonReader&) {}
    // Reads the same fields from a parsed view. False when this class reads only trees:
    // one that writes its ReadFields by hand, or derives from such a class.
    virtual bool ReadViewFields(JsonViewReader&) { return false; }
    // The keys this class adds itself (base classes' keys not included).
    virtual void OwnFieldKeys(KeyCollector&) const {}
    // How many entries WriteFields writes (a sizing hint; 0 when not known).
    virtual std::size_t WrittenFieldCount() const { return 0; }

    // The record as a JSON object, every field written (null as null).
    JsonValue ToJson() const;
    std::string ToJsonText() const;
    // Fills the fields present in `object`; absent keys keep their values.
    void ReadJson(const JsonValue& object, const ReadOptions& options = ReadOptions::Plain());

    // Set by VELMORA_RECORD: the class that declared it, and whether it and all its bases
    // did (only then can its fields be read from a view).
    using DeclaredRecord = Record;
    static constexpr bool ReadsViews = true;

protected:
    void ReadViewChain(JsonViewReader&) {}
};

}  // namespace VelmoraConnector
