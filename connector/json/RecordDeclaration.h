#pragma once

// What a record's header needs: the base class, list fields, converters and the declaring
// macro. No JSON codec is compiled here; the record's source file defines the machinery
// once with VELMORA_RECORD_DEFINE (connector/json/RecordDefinition.h).

#include <cstddef>

#include "connector/json/List.h"
#include "connector/json/Record.h"
#include "connector/json/SingleOrArrayConverter.h"

// Declares a record class: `Self` lists its own fields in `template <class V> void
// Fields(V& v)` with entries `v("key", member)` or `v("key", member, Converter{})`;
// `Base`'s fields are written and read first. VELMORA_RECORD_DEFINE(Self) in one source
// file defines what this declares (a missing definition fails to link).
#define VELMORA_RECORD(Self, Base)                                                                              \
public:                                                                                                         \
    using SelfType = Self;                                                                                      \
    using BaseRecord = Base;                                                                                    \
    static constexpr const char* StaticRecordName = #Self;                                                      \
    const char* RecordName() const override {                                                                   \
        return #Self;                                                                                           \
    }                                                                                                           \
    void WriteFields(::VelmoraConnector::JsonWriter& writer) const override;                                    \
    void ReadFields(::VelmoraConnector::JsonReader& reader) override;                                           \
    void OwnFieldKeys(::VelmoraConnector::KeyCollector& keys) const override;                                   \
    std::size_t WrittenFieldCount() const override;                                                             \
    using DeclaredRecord = Self;                                                                                \
    static constexpr bool ReadsViews = std::is_same_v<typename Base::DeclaredRecord, Base> && Base::ReadsViews; \
    bool ReadViewFields(::VelmoraConnector::JsonViewReader& reader) override;                                   \
                                                                                                                \
protected:                                                                                                      \
    void ReadViewChain(::VelmoraConnector::JsonViewReader& reader);                                             \
                                                                                                                \
public:

// For a record that adds no fields to its base.
#define VELMORA_RECORD_WITHOUT_FIELDS(Self, Base) \
public:                                           \
    template <class V>                            \
    void Fields(V&) {}                            \
    VELMORA_RECORD(Self, Base)
