#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "connector/json/JsonValue.h"
#include "connector/json/internal/JsonCodecFwd.h"

namespace VelmoraConnector {

// Field visitor that writes each (key, member) into a JSON object. Converters only
// shape reading; writing always takes the plain path.
class JsonWriter {
public:
    explicit JsonWriter(JsonValue& object) : object_(object) {}

    // `object` as a new empty object with room for `members` entries.
    static void MakeObject(JsonValue& object, std::size_t members) {
        object = JsonValue::object();
        object.get_ref<JsonValue::object_t&>().reserve(members);
    }

    template <class T>
    void operator()(const char* key, const T& member) {
        JsonCodec<T>::Write(member, Slot(key));
    }
    template <class T, class Converter>
    void operator()(const char* key, const T& member, const Converter&) {
        JsonCodec<T>::Write(member, Slot(key));
    }
    // A computed value that is written but never read back.
    template <class Getter>
    void ReadOnly(const char* key, Getter&& getter) {
        using T = std::decay_t<decltype(getter())>;
        JsonCodec<T>::Write(getter(), Slot(key));
    }
    // A computed value that is written from `getter` and read into `setter`.
    template <class Getter, class Setter>
    void Computed(const char* key, Getter&& getter, Setter&&) {
        ReadOnly(key, getter);
    }

private:
    // As object_[key]: the member with that key, else a new null one at the end; found
    // without building a key string first.
    JsonValue& Slot(const char* key) {
        if (!object_.is_object()) return object_[key];
        auto& members = object_.get_ref<JsonValue::object_t&>();
        const std::string_view name(key);
        for (auto& member : members) {
            if (member.first == name) return member.second;
        }
        return members.emplace_back(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple())
            .second;
    }

    JsonValue& object_;
};

}  // namespace VelmoraConnector
