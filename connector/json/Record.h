#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "connector/json/JsonFwd.h"
#include "connector/json/ReadOptions.h"

namespace VelmoraConnector {

class JsonWriter;
class JsonReader;
class JsonView;
class JsonViewReader;
class KeyCollector;
class FieldCounter;

// Base of every request and answer record. A record lists its own fields once, in
// `template <class V> void Fields(V& v)`, declares itself with VELMORA_RECORD in its header
// (connector/json/RecordDeclaration.h) and defines the machinery once, with
// VELMORA_RECORD_DEFINE in its source file (connector/json/RecordDefinition.h); the base
// class's fields come first.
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

// Decoding a record of a declared class without the codecs in sight: the class is described
// by a few plain functions, and the reading itself is compiled once, in the library.
namespace RecordReading {
struct Target {
    std::type_index declared;
    const char* name;
    // A new object of the class; null for an abstract one.
    std::shared_ptr<Record> (*make)();
    // Whether a registered transition's object may stand for the class.
    bool (*accepts)(const Record&);
};

template <class R>
Target TargetOf() {
    static_assert(std::is_same_v<typename R::SelfType, R>, "record class must declare VELMORA_RECORD");
    return Target{typeid(R), R::StaticRecordName,
                  []() -> std::shared_ptr<Record> {
                      if constexpr (std::is_abstract_v<R>) {
                          return nullptr;
                      } else {
                          return std::make_shared<R>();
                      }
                  },
                  [](const Record& record) { return dynamic_cast<const R*>(&record) != nullptr; }};
}

// A JSON object decoded as the target class, honouring a registered type transition;
// DeserializationException when it cannot be.
std::shared_ptr<Record> ReadTree(const JsonValue& json, const Target& target, const ReadOptions& options);
// A JSON text decoded in place, without a tree; null when it has to be read through one
// (ReadTree then gives exactly what the tree reader gives, errors included).
std::shared_ptr<Record> ReadTextInPlace(const std::string& text, const Target& target, const ReadOptions& options);
// JSON text parsed, then decoded as the target class; DeserializationException when it is not
// JSON, nests too deep or is not such a record (the message never quotes the text).
std::shared_ptr<Record> ReadParsed(const std::string& text, const Target& target, const ReadOptions& options);

template <class R>
std::shared_ptr<R> ReadAs(const JsonValue& json, const ReadOptions& options) {
    return std::static_pointer_cast<R>(ReadTree(json, TargetOf<R>(), options));
}
}  // namespace RecordReading

}  // namespace VelmoraConnector
