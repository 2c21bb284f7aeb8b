#pragma once

// Everything a record declaration needs: the field visitors, the codecs and the macros.

#include <type_traits>
#include <typeinfo>

#include "connector/json/FieldCounter.h"
#include "connector/json/JsonCodec.h"
#include "connector/json/JsonReader.h"
#include "connector/json/JsonWriter.h"
#include "connector/json/KeyCollector.h"
#include "connector/json/List.h"
#include "connector/json/Record.h"
#include "connector/json/SingleOrArrayConverter.h"

// Declares a record class: `Self` lists its own fields in `template <class V> void
// Fields(V& v)` with entries `v("key", member)` or `v("key", member, Converter{})`;
// `Base`'s fields are written and read first. A class that forgets its own Fields fails
// to compile rather than silently reusing the base's.
#define VELMORA_RECORD(Self, Base)                                                                              \
public:                                                                                                         \
    using SelfType = Self;                                                                                      \
    using BaseRecord = Base;                                                                                    \
    static constexpr const char* StaticRecordName = #Self;                                                      \
    const char* RecordName() const override {                                                                   \
        return #Self;                                                                                           \
    }                                                                                                           \
    void WriteFields(::VelmoraConnector::JsonWriter& writer) const override {                                   \
        static_assert(std::is_same_v<decltype(&Self::template Fields<::VelmoraConnector::JsonWriter>),          \
                                     void (Self::*)(::VelmoraConnector::JsonWriter&)>,                          \
                      #Self " must declare its own Fields (VELMORA_RECORD_WITHOUT_FIELDS if none)");            \
        Base::WriteFields(writer);                                                                              \
        const_cast<Self*>(this)->Fields(writer);                                                                \
    }                                                                                                           \
    void ReadFields(::VelmoraConnector::JsonReader& reader) override {                                          \
        Base::ReadFields(reader);                                                                               \
        Fields(reader);                                                                                         \
    }                                                                                                           \
    void OwnFieldKeys(::VelmoraConnector::KeyCollector& keys) const override {                                  \
        const_cast<Self*>(this)->Fields(keys);                                                                  \
    }                                                                                                           \
    std::size_t WrittenFieldCount() const override {                                                            \
        ::VelmoraConnector::FieldCounter counter;                                                               \
        const_cast<Self*>(this)->Fields(counter);                                                               \
        return Base::WrittenFieldCount() + counter.Count();                                                     \
    }                                                                                                           \
    using DeclaredRecord = Self;                                                                                \
    static constexpr bool ReadsViews = std::is_same_v<typename Base::DeclaredRecord, Base> && Base::ReadsViews; \
    /* A subclass that did not declare itself may read by hand: only trees then. */                             \
    bool ReadViewFields(::VelmoraConnector::JsonViewReader& reader) override {                                  \
        if (!ReadsViews || typeid(*this) != typeid(Self)) return false;                                         \
        ReadViewChain(reader);                                                                                  \
        return true;                                                                                            \
    }                                                                                                           \
                                                                                                                \
protected:                                                                                                      \
    void ReadViewChain(::VelmoraConnector::JsonViewReader& reader) {                                            \
        Base::ReadViewChain(reader);                                                                            \
        Fields(reader);                                                                                         \
    }                                                                                                           \
                                                                                                                \
public:

// For a record that adds no fields to its base.
#define VELMORA_RECORD_WITHOUT_FIELDS(Self, Base) \
public:                                           \
    template <class V>                            \
    void Fields(V&) {}                            \
    VELMORA_RECORD(Self, Base)
