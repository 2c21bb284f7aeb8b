#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "connector/json/ReadOptions.h"
#include "connector/json/internal/JsonCodecFwd.h"
#include "connector/json/internal/JsonView.h"
#include "connector/json/internal/JsonViewDeclined.h"

namespace VelmoraConnector {

// Field visitor that reads each (key, member) from a parsed JSON object in place, with
// the same rules as JsonReader: fields in declaration order, each from the last member
// with its key; absent keys leave the member as it is; unknown keys are ignored. Anything
// it cannot read exactly as JsonReader would throws JsonViewDeclined instead.
class JsonViewReader {
public:
    JsonViewReader(const JsonView& object, const ReadOptions& options) : object_(object), options_(options) {}

    const ReadOptions& Options() const { return options_; }

    template <class T>
    void operator()(const char* key, T& member) {
        JsonView found;
        if (!object_.Find(key, found)) return;
        Read(found, member);
    }
    template <class T, class Converter>
    void operator()(const char* key, T& member, const Converter& converter) {
        JsonView found;
        if (!object_.Find(key, found)) return;
        if constexpr (requires { converter.ReadView(found, member, options_); }) {
            converter.ReadView(found, member, options_);
        } else {
            throw JsonViewDeclined{};
        }
    }
    template <class Getter>
    void ReadOnly(const char*, Getter&&) {}
    template <class Getter, class Setter>
    void Computed(const char* key, Getter&& getter, Setter&& setter) {
        using T = std::decay_t<decltype(getter())>;
        JsonView found;
        if (!object_.Find(key, found)) return;
        T value{};
        Read(found, value);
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

    const JsonView& object_;
    ReadOptions options_;
};

}  // namespace VelmoraConnector
