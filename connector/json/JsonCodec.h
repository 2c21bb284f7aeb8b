/*
 * Converts C++ values to and from JSON, with the JsonCodec specialisation chosen by the static
 * type of the value. Optionals, lists and records call the codecs of what they hold, so nested
 * types resolve by themselves, and the same ReadOptions travel down through every level of a read.
 * Records go through JsonWriter and JsonReader, and JsonWriter comes back to these codecs for each
 * member. A value of the wrong kind ends the read in JsonKinds::Mismatch.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "connector/json/DeserializationException.h"
#include "connector/json/JsonCodecFwd.h"
#include "connector/json/JsonReader.h"
#include "connector/json/JsonValue.h"
#include "connector/json/JsonWriter.h"
#include "connector/json/ReadOptions.h"
#include "connector/json/Record.h"
#include "connector/json/TypeTransitionConverter.h"

namespace VelmoraConnector {

namespace JsonKinds {
std::string Describe(const JsonValue& value);
// Never returns, so the codecs can go on after a failed check without an else branch.
[[noreturn]] void Mismatch(const char* expected, const JsonValue& value);
}  // namespace JsonKinds

// Kept apart from the integer codec so that 0 and 1 are not taken for booleans, nor true and false
// for numbers.
template <>
struct JsonCodec<bool> {
  static void Write(const bool& value, JsonValue& out) { out = value; }
  static void Read(const JsonValue& json, bool& value, const ReadOptions&) {
    if (!json.is_boolean()) JsonKinds::Mismatch("a boolean", json);
    value = json.get<bool>();
  }
};

// Takes only numbers stored as integers: 3.0 is a floating-point value to the JSON library and is
// refused, not truncated.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Write(const T& value, JsonValue& out) { out = value; }
  static void Read(const JsonValue& json, T& value, const ReadOptions&) {
    // This test has to come first, because is_number_integer is true for unsigned values as well,
    // and one above the int64 range would be misread there. Reading 300 into a std::uint8_t
    // compares 300 with 255 and is refused.
    if (json.is_number_unsigned()) {
      const auto number = json.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) JsonKinds::Mismatch("a smaller integer", json);
      value = static_cast<T>(number);
    } else if (json.is_number_integer()) {
      const auto number = json.get<std::int64_t>();
      // The bounds are compared as int64 only for a signed T: -129 is below the std::int8_t
      // minimum of -128 and is refused. For an unsigned T, a negative number is refused before the
      // cast could wrap it into a large one.
      if constexpr (std::is_signed_v<T>) {
        if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            number > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
          JsonKinds::Mismatch("a smaller integer", json);
        }
      } else if (number < 0) {
        JsonKinds::Mismatch("a non-negative integer", json);
      }
      value = static_cast<T>(number);
    } else {
      JsonKinds::Mismatch("an integer", json);
    }
  }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Write(const T& value, JsonValue& out) { out = value; }
  static void Read(const JsonValue& json, T& value, const ReadOptions&) {
    // Integers pass too, so 3 is read as 3.0.
    if (!json.is_number()) JsonKinds::Mismatch("a number", json);
    value = json.get<T>();
  }
};

template <>
struct JsonCodec<std::string> {
  static void Write(const std::string& value, JsonValue& out) { out = value; }
  static void Read(const JsonValue& json, std::string& value, const ReadOptions&) {
    if (!json.is_string()) JsonKinds::Mismatch("a string", json);
    value = json.get_ref<const std::string&>();
  }
};

// Raw JSON carried through untouched.
template <>
struct JsonCodec<JsonValue> {
  static void Write(const JsonValue& value, JsonValue& out) { out = value; }
  static void Read(const JsonValue& json, JsonValue& value, const ReadOptions&) { value = json; }
};

// JSON null and an empty optional stand for each other; anything else is left to the codec of U.
template <class U>
struct JsonCodec<std::optional<U>> {
  static void Write(const std::optional<U>& value, JsonValue& out) {
    if (value) {
      JsonCodec<U>::Write(*value, out);
    } else {
      out = nullptr;
    }
  }
  static void Read(const JsonValue& json, std::optional<U>& value, const ReadOptions& options) {
    if (json.is_null()) {
      value.reset();
      return;
    }
    // Read into a local first, so a failure inside leaves `value` as it was. U must be
    // default-constructible.
    U read{};
    JsonCodec<U>::Read(json, read, options);
    value = std::move(read);
  }
};

// Decodes a record of declared class R, honouring a registered type transition.
namespace RecordReading {
template <class R>
std::shared_ptr<R> Read(const JsonValue& json, const ReadOptions& options) {
  // A subclass that omits the declaration would inherit SelfType from its base and be taken for
  // it; this stops that at compile time.
  static_assert(std::is_same_v<typename R::SelfType, R>, "record class must declare VELMORA_RECORD");
  if (!json.is_object()) JsonKinds::Mismatch("an object", json);
  std::shared_ptr<R> record;
  if (options.typeTransitions) {
    // The cast gives null when the registered object is not an R, and reading then falls back to a
    // plain R.
    if (auto created = TypeTransitionConverter::Create(typeid(R))) record = std::dynamic_pointer_cast<R>(created);
  }
  if (!record) {
    // Has to be decided at compile time, since make_shared would not compile for an abstract
    // class. Such a class can be read only through a transition.
    if constexpr (std::is_abstract_v<R>) {
      throw DeserializationException(std::string("cannot create an instance of the abstract record ") +
                                     R::StaticRecordName);
    } else {
      record = std::make_shared<R>();
    }
  }
  JsonReader reader(json, options);
  record->ReadFields(reader);
  return record;
}
}  // namespace RecordReading

// A null pointer and JSON null stand for each other. WriteFields is virtual, so an object of a
// subclass held by this pointer writes by its own override.
template <class R>
  requires std::derived_from<R, Record>
struct JsonCodec<std::shared_ptr<R>> {
  static void Write(const std::shared_ptr<R>& value, JsonValue& out) {
    if (!value) {
      out = nullptr;
      return;
    }
    // Made an object before any field is written, so a record without fields comes out as {} and
    // not as null.
    out = JsonValue::object();
    JsonWriter writer(out);
    value->WriteFields(writer);
  }
  static void Read(const JsonValue& json, std::shared_ptr<R>& value, const ReadOptions& options) {
    if (json.is_null()) {
      value.reset();
      return;
    }
    value = RecordReading::Read<R>(json, options);
  }
};

namespace ListReading {
// Reads one element and appends it only when that succeeded. A failure at "name" in the third
// element is thrown again with the path "[2].name".
template <class E>
void Element(const JsonValue& json, std::vector<E>& into, std::size_t index, const ReadOptions& options) {
  E element{};
  try {
    JsonCodec<E>::Read(json, element, options);
  } catch (const DeserializationException& failure) {
    throw failure.Within("[" + std::to_string(index) + "]");
  }
  into.push_back(std::move(element));
}

template <class E>
std::vector<E> Array(const JsonValue& json, const ReadOptions& options) {
  std::vector<E> list;
  list.reserve(json.size());
  std::size_t index = 0;
  for (const auto& element : json) Element(element, list, index++, options);
  return list;
}

// With the global single-or-array converter on: an array fills the list, any other value
// (null too) becomes its one element.
template <class E>
std::vector<E> SingleOrArray(const JsonValue& json, const ReadOptions& options) {
  // An array is never wrapped: [] stays an empty list, while 5 becomes a list holding 5. A null is
  // handed to the element's codec, so an optional string takes it as empty, but an integer refuses
  // it.
  if (json.is_array()) return Array<E>(json, options);
  std::vector<E> list;
  Element(json, list, 0, options);
  return list;
}
}  // namespace ListReading

template <class E>
struct JsonCodec<std::vector<E>> {
  static void Write(const std::vector<E>& value, JsonValue& out) {
    out = JsonValue::array();
    // emplace_back returns the new null element, and the codec fills it in place. An empty vector
    // is still written as [].
    for (const auto& element : value) JsonCodec<E>::Write(element, out.emplace_back());
  }
  static void Read(const JsonValue& json, std::vector<E>& value, const ReadOptions& options) {
    // With the option on, the kind check below is skipped and even null gives one element; with it
    // off, null is a mismatch, as this list cannot be absent.
    if (options.singleOrArrayGlobal) {
      value = ListReading::SingleOrArray<E>(json, options);
      return;
    }
    if (!json.is_array()) JsonKinds::Mismatch("an array", json);
    value = ListReading::Array<E>(json, options);
  }
};

// More specialised than the general optional codec, so it is chosen for nullable lists. That one
// would turn null into an empty optional before the single-or-array option was looked at.
template <class E>
struct JsonCodec<std::optional<std::vector<E>>> {
  static void Write(const std::optional<std::vector<E>>& value, JsonValue& out) {
    if (value) {
      JsonCodec<std::vector<E>>::Write(*value, out);
    } else {
      out = nullptr;
    }
  }
  static void Read(const JsonValue& json, std::optional<std::vector<E>>& value, const ReadOptions& options) {
    if (options.singleOrArrayGlobal) {
      value = ListReading::SingleOrArray<E>(json, options);
      return;
    }
    // Only without the option does null mean an absent list; [] gives a list that is present and
    // empty.
    if (json.is_null()) {
      value.reset();
      return;
    }
    if (!json.is_array()) JsonKinds::Mismatch("an array", json);
    value = ListReading::Array<E>(json, options);
  }
};

}  // namespace VelmoraConnector
