#pragma once

#include <type_traits>

#include "connector/json/JsonCodecFwd.h"
#include "connector/json/JsonValue.h"

namespace VelmoraConnector {

// Field visitor that writes each (key, member) into a JSON object. Converters only
// shape reading; writing always takes the plain path.
class JsonWriter {
 public:
  explicit JsonWriter(JsonValue& object) : object_(object) {}

  template <class T>
  void operator()(const char* key, const T& member) {
    JsonCodec<T>::Write(member, object_[key]);
  }
  template <class T, class Converter>
  void operator()(const char* key, const T& member, const Converter&) {
    JsonCodec<T>::Write(member, object_[key]);
  }
  // A computed value that is written but never read back.
  template <class Getter>
  void ReadOnly(const char* key, Getter&& getter) {
    using T = std::decay_t<decltype(getter())>;
    JsonCodec<T>::Write(getter(), object_[key]);
  }
  // A computed value that is written from `getter` and read into `setter`.
  template <class Getter, class Setter>
  void Computed(const char* key, Getter&& getter, Setter&&) {
    ReadOnly(key, getter);
  }

 private:
  JsonValue& object_;
};

}  // namespace VelmoraConnector
