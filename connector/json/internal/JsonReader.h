#pragma once

#include <type_traits>
#include <utility>

#include "connector/json/DeserializationException.h"
#include "connector/json/JsonValue.h"
#include "connector/json/ReadOptions.h"
#include "connector/json/internal/JsonCodecFwd.h"

namespace VelmoraConnector {

// Field visitor that reads each (key, member) from a JSON object. Absent keys leave the
// member as it is; unknown keys are ignored; a value of the wrong kind throws
// DeserializationException naming the member.
class JsonReader {
public:
    JsonReader(const JsonValue& object, const ReadOptions& options) : object_(object), options_(options) {}

    const ReadOptions& Options() const { return options_; }
    // The whole object being read, for records that keep raw JSON.
    const JsonValue& Object() const { return object_; }

    template <class T>
    void operator()(const char* key, T& member) {
        auto found = object_.find(key);
        if (found == object_.end()) return;
        try {
            JsonCodec<T>::Read(*found, member, options_);
        } catch (const DeserializationException& failure) {
            throw failure.Within(key);
        }
    }
    template <class T, class Converter>
    void operator()(const char* key, T& member, const Converter& converter) {
        auto found = object_.find(key);
        if (found == object_.end()) return;
        try {
            converter.Read(*found, member, options_);
        } catch (const DeserializationException& failure) {
            throw failure.Within(key);
        }
    }
    template <class Getter>
    void ReadOnly(const char*, Getter&&) {}
    template <class Getter, class Setter>
    void Computed(const char* key, Getter&& getter, Setter&& setter) {
        using T = std::decay_t<decltype(getter())>;
        auto found = object_.find(key);
        if (found == object_.end()) return;
        T value{};
        try {
            JsonCodec<T>::Read(*found, value, options_);
        } catch (const DeserializationException& failure) {
            throw failure.Within(key);
        }
        setter(std::move(value));
    }

private:
    const JsonValue& object_;
    ReadOptions options_;
};

}  // namespace VelmoraConnector
