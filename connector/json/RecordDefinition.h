#pragma once

// What a record's source file needs: the field visitors, the codecs and the defining macro.
// Include it in .cpp files only; headers declare records with RecordDeclaration.h.

#include <type_traits>
#include <typeinfo>

#include "connector/json/JsonValue.h"
#include "connector/json/RecordDeclaration.h"
#include "connector/json/internal/FieldCounter.h"
#include "connector/json/internal/FieldIndex.h"
#include "connector/json/internal/JsonCodec.h"
#include "connector/json/internal/JsonReader.h"
#include "connector/json/internal/JsonViewReader.h"
#include "connector/json/internal/JsonWriter.h"
#include "connector/json/internal/KeyCollector.h"
#include "connector/json/internal/SingleOrArrayReading.h"

// The bodies of what VELMORA_RECORD declares, shared by both forms below.
#define VELMORA_RECORD_BODIES_(Scope, Self, Base, Inline)                                                \
    Inline void Scope WriteFields(::VelmoraConnector::JsonWriter& writer) const {                        \
        static_assert(std::is_same_v<decltype(&Self::template Fields<::VelmoraConnector::JsonWriter>),   \
                                     void (Self::*)(::VelmoraConnector::JsonWriter&)>,                   \
                      #Self " must declare its own Fields (VELMORA_RECORD_WITHOUT_FIELDS if none)");     \
        Base::WriteFields(writer);                                                                       \
        const_cast<Self*>(this)->Fields(writer);                                                         \
    }                                                                                                    \
    Inline void Scope ReadFields(::VelmoraConnector::JsonReader& reader) {                               \
        Base::ReadFields(reader);                                                                        \
        Fields(reader);                                                                                  \
    }                                                                                                    \
    Inline void Scope OwnFieldKeys(::VelmoraConnector::KeyCollector& keys) const {                       \
        const_cast<Self*>(this)->Fields(keys);                                                           \
    }                                                                                                    \
    Inline std::size_t Scope WrittenFieldCount() const {                                                 \
        ::VelmoraConnector::FieldCounter counter;                                                        \
        const_cast<Self*>(this)->Fields(counter);                                                        \
        return Base::WrittenFieldCount() + counter.Count();                                              \
    }                                                                                                    \
    /* A subclass that did not declare itself may read by hand: only trees then. */                      \
    Inline bool Scope ReadViewFields(::VelmoraConnector::JsonViewReader& reader) {                       \
        if (!Self::ReadsViews || typeid(*this) != typeid(Self)) return false;                            \
        static const ::VelmoraConnector::FieldIndex index = ::VelmoraConnector::JsonViewReader::IndexOf( \
            [this](::VelmoraConnector::JsonViewReader& keys) { ReadViewChain(keys); });                  \
        reader.Index(index);                                                                             \
        ReadViewChain(reader);                                                                           \
        return true;                                                                                     \
    }                                                                                                    \
    Inline void Scope ReadViewChain(::VelmoraConnector::JsonViewReader& reader) {                        \
        Base::ReadViewChain(reader);                                                                     \
        Fields(reader);                                                                                  \
    }

#define VELMORA_EMPTY_

// Defines, at namespace scope in the record's source file, what VELMORA_RECORD(Self, ...)
// declared. `Self` may be a qualified name (Outer::Inner).
#define VELMORA_RECORD_DEFINE(Self) VELMORA_RECORD_BODIES_(Self::, Self, Self::BaseRecord, VELMORA_EMPTY_)

// Declares and defines a record in one place, inside the class: for a record that only one
// source file uses (a test's or a host's own record). Every file that includes such a
// class compiles its machinery again, so library records use the split form.
#define VELMORA_RECORD_INLINE(Self, Base)                                                                       \
public:                                                                                                         \
    using SelfType = Self;                                                                                      \
    using BaseRecord = Base;                                                                                    \
    static constexpr const char* StaticRecordName = #Self;                                                      \
    const char* RecordName() const override {                                                                   \
        return #Self;                                                                                           \
    }                                                                                                           \
    using DeclaredRecord = Self;                                                                                \
    static constexpr bool ReadsViews = std::is_same_v<typename Base::DeclaredRecord, Base> && Base::ReadsViews; \
    VELMORA_RECORD_INLINE_BODIES_(Self, Base)                                                                   \
                                                                                                                \
public:

#define VELMORA_RECORD_INLINE_BODIES_(Self, Base)                                                           \
    void WriteFields(::VelmoraConnector::JsonWriter& writer) const override {                               \
        static_assert(std::is_same_v<decltype(&Self::template Fields<::VelmoraConnector::JsonWriter>),      \
                                     void (Self::*)(::VelmoraConnector::JsonWriter&)>,                      \
                      #Self " must declare its own Fields (VELMORA_RECORD_INLINE_WITHOUT_FIELDS if none)"); \
        Base::WriteFields(writer);                                                                          \
        const_cast<Self*>(this)->Fields(writer);                                                            \
    }                                                                                                       \
    void ReadFields(::VelmoraConnector::JsonReader& reader) override {                                      \
        Base::ReadFields(reader);                                                                           \
        Fields(reader);                                                                                     \
    }                                                                                                       \
    void OwnFieldKeys(::VelmoraConnector::KeyCollector& keys) const override {                              \
        const_cast<Self*>(this)->Fields(keys);                                                              \
    }                                                                                                       \
    std::size_t WrittenFieldCount() const override {                                                        \
        ::VelmoraConnector::FieldCounter counter;                                                           \
        const_cast<Self*>(this)->Fields(counter);                                                           \
        return Base::WrittenFieldCount() + counter.Count();                                                 \
    }                                                                                                       \
    bool ReadViewFields(::VelmoraConnector::JsonViewReader& reader) override {                              \
        if (!ReadsViews || typeid(*this) != typeid(Self)) return false;                                     \
        static const ::VelmoraConnector::FieldIndex index = ::VelmoraConnector::JsonViewReader::IndexOf(    \
            [this](::VelmoraConnector::JsonViewReader& keys) { ReadViewChain(keys); });                     \
        reader.Index(index);                                                                                \
        ReadViewChain(reader);                                                                              \
        return true;                                                                                        \
    }                                                                                                       \
                                                                                                            \
protected:                                                                                                  \
    void ReadViewChain(::VelmoraConnector::JsonViewReader& reader) {                                        \
        Base::ReadViewChain(reader);                                                                        \
        Fields(reader);                                                                                     \
    }

// Puts an empty Fields template into Self itself, which is what lets the static_assert in
// WriteFields pass; an inherited Fields would be rejected there. The empty visitor body adds no
// keys and a count of 0, so writing, reading and counting give just what the base gives. Self
// still gets its own SelfType, record name and typeid test, so it can be decoded as a class of its
// own. The expansion ends in public:, so members that follow it in the class are public unless
// another access label is given.
#define VELMORA_RECORD_INLINE_WITHOUT_FIELDS(Self, Base) \
public:                                                  \
    template <class V>                                   \
    void Fields(V&) {}                                   \
    VELMORA_RECORD_INLINE(Self, Base)
