#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "connector/json/ReadOptions.h"
#include "connector/json/internal/FieldIndex.h"
#include "connector/json/internal/JsonCodecFwd.h"
#include "connector/json/internal/JsonView.h"
#include "connector/json/internal/JsonViewDeclined.h"

namespace VelmoraConnector {

// Field visitor that reads each (key, member) from a parsed JSON object in place, with
// the same rules as JsonReader: fields in declaration order, each from the last member
// with its key; absent keys leave the member as it is; unknown keys are ignored. Anything
// it cannot read exactly as JsonReader would throws JsonViewDeclined instead.
//
// With the record class's FieldIndex (Index), the object's members are walked once and
// each field takes its member from a slot; without one, each field searches the object.
// Made on a FieldIndex instead, it builds that index: it notes each field's key and reads
// nothing.
class JsonViewReader {
public:
    JsonViewReader(const JsonView& object, const ReadOptions& options) : object_(&object), options_(options) {}
    explicit JsonViewReader(FieldIndex& building) : building_(&building) {}
    JsonViewReader(const JsonViewReader&) = delete;
    JsonViewReader& operator=(const JsonViewReader&) = delete;

    const ReadOptions& Options() const { return options_; }

    // The index of the fields that `visitFields` visits with the reader it is given.
    template <class F>
    static FieldIndex IndexOf(F&& visitFields) {
        FieldIndex index;
        JsonViewReader keys(index);
        visitFields(keys);
        index.Finish();
        return index;
    }

    // Sorts the object's members into the slots of the index (built for the class whose
    // fields are visited next). A class with more keys than fit here searches the object
    // for each field instead.
    void Index(const FieldIndex& index) {
        if (index.Slots() > kSlots) return;
        present_ = 0;
        if (object_->IndexMembers(index, slots_.views, present_)) index_ = &index;
    }

    template <class T>
    void operator()(const char* key, T& member) {
        if (const JsonView* found = Take(key)) Read(*found, member);
    }
    template <class T, class Converter>
    void operator()(const char* key, T& member, const Converter& converter) {
        const JsonView* found = Take(key);
        if (found == nullptr) return;
        if constexpr (requires { converter.ReadView(*found, member, options_); }) {
            converter.ReadView(*found, member, options_);
        } else {
            throw JsonViewDeclined{};
        }
    }
    template <class Getter>
    void ReadOnly(const char*, Getter&&) {}
    template <class Getter, class Setter>
    void Computed(const char* key, Getter&& getter, Setter&& setter) {
        using T = std::decay_t<decltype(getter())>;
        const JsonView* found = Take(key);
        if (found == nullptr) return;
        T value{};
        Read(*found, value);
        setter(std::move(value));
    }

private:
    template <class T>
    void Read(const JsonView& json, T& member) {
        if constexpr (requires { JsonCodec<T>::ReadView(json, member, options_); }) {
            JsonCodec<T>::ReadView(json, member, options_);
        } else {
            throw JsonViewDeclined{};
        }
    }

    // The member for the field visited now, by its position in the index (the key is the
    // same pointer as when the index was built) or else by its key; a key the index lacks
    // (a field visited only sometimes) is searched for.
    // Null when the object has no such member.
    const JsonView* Take(const char* key) {
        if (building_ != nullptr) {
            building_->Add(key);
            return nullptr;
        }
        if (index_ == nullptr) return Search(key);
        const std::size_t position = position_++;
        int slot = FieldIndex::kNone;
        if (position < index_->Positions() && index_->KeyAt(position) == key) {
            slot = index_->SlotAt(position);
        } else {
            slot = index_->SlotOf(key);
            if (slot == FieldIndex::kNone) return Search(key);
        }
        return (present_ >> slot & 1) != 0 ? &slots_.views[slot] : nullptr;
    }
    const JsonView* Search(const char* key) { return object_->Find(key, searched_) ? &searched_ : nullptr; }

    static constexpr std::size_t kSlots = 48;
    static_assert(kSlots <= 64, "present_ has a bit per slot");
    // Left unset: only slots marked present are read.
    union Slots {
        Slots() {}
        JsonView views[kSlots];
    };

    const JsonView* object_ = nullptr;
    FieldIndex* building_ = nullptr;
    ReadOptions options_;
    const FieldIndex* index_ = nullptr;
    std::size_t position_ = 0;
    JsonView searched_;
    Slots slots_;
    std::uint64_t present_ = 0;  // a bit per slot
};

}  // namespace VelmoraConnector
