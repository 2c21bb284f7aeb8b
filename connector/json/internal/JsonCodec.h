#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "connector/json/DeserializationException.h"
#include "connector/json/JsonValue.h"
#include "connector/json/ReadOptions.h"
#include "connector/json/Record.h"
#include "connector/json/TypeTransitionConverter.h"
#include "connector/json/internal/JsonCodecFwd.h"
#include "connector/json/internal/JsonDocument.h"
#include "connector/json/internal/JsonReader.h"
#include "connector/json/internal/JsonView.h"
#include "connector/json/internal/JsonViewDeclined.h"
#include "connector/json/internal/JsonViewReader.h"
#include "connector/json/internal/JsonWriter.h"

// Each codec reads from a tree (Read) and, where it can do so with exactly the same
// outcome, from a parsed view (ReadView); ReadView throws JsonViewDeclined for anything
// else, and the caller falls back to the tree.
namespace VelmoraConnector {

namespace JsonKinds {
std::string Describe(const JsonValue& value);
[[noreturn]] void Mismatch(const char* expected, const JsonValue& value);
}  // namespace JsonKinds

template <>
struct JsonCodec<bool> {
    static void Write(const bool& value, JsonValue& out) { out = value; }
    static void Read(const JsonValue& json, bool& value, const ReadOptions&) {
        // No conversion from other kinds: 0, 1 and "true" are all rejected.
        if (!json.is_boolean()) JsonKinds::Mismatch("a boolean", json);
        value = json.get<bool>();
    }
    static void ReadView(const JsonView& json, bool& value, const ReadOptions&) {
        if (!json.GetBoolean(value)) throw JsonViewDeclined{};
    }
};

// bool is excluded because it is an integral type too and has its own codec above.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Write(const T& value, JsonValue& out) { out = value; }
    static void Read(const JsonValue& json, T& value, const ReadOptions&) {
        // This test has to come first: in nlohmann's JSON library is_number_integer is also true
        // for unsigned values, and reading a large one as int64 would change it.
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            // For an 8-bit signed T the limit is 127, so 200 is reported as a mismatch instead of
            // wrapping to -56.
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                JsonKinds::Mismatch("a smaller integer", json);
            value = static_cast<T>(number);
        } else if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                // Compared in 64 bits, before the cast: for an 8-bit signed T, -129 is below -128
                // and is refused.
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
    // The tree tells non-negative integers apart as unsigned; the view holds them as
    // signed, which admits exactly the same values into T.
    static void ReadView(const JsonView& json, T& value, const ReadOptions&) {
        const auto kind = json.kind();
        if (kind == JsonView::Kind::Signed) {
            const std::int64_t number = json.Signed();
            if (number >= 0) {
                // The number is known to be non-negative here, so casting both sides to uint64
                // loses nothing and also works for a 64-bit unsigned T. For an 8-bit unsigned T,
                // 255 passes and 300 declines.
                if (static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                    throw JsonViewDeclined{};
                }
            } else if constexpr (std::is_signed_v<T>) {
                if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min())) throw JsonViewDeclined{};
            } else {
                // A negative number for an unsigned T. Declining leads to the tree reader, whose
                // message says that a non-negative integer was expected.
                throw JsonViewDeclined{};
            }
            value = static_cast<T>(number);
        } else if (kind == JsonView::Kind::Unsigned) {
            const std::uint64_t number = json.Unsigned();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw JsonViewDeclined{};
            value = static_cast<T>(number);
        } else {
            throw JsonViewDeclined{};
        }
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Write(const T& value, JsonValue& out) { out = value; }
    static void Read(const JsonValue& json, T& value, const ReadOptions&) {
        // Integers are accepted as well, so 3 reads as 3.0; a number inside a string is not.
        if (!json.is_number()) JsonKinds::Mismatch("a number", json);
        value = json.get<T>();
    }
    static void ReadView(const JsonView& json, T& value, const ReadOptions&) {
        // The view keeps three number kinds apart, and each has its own getter, so the kind must
        // be tested before the value is fetched.
        switch (json.kind()) {
            case JsonView::Kind::Float:
                value = static_cast<T>(json.Float());
                break;
            case JsonView::Kind::Signed:
                value = static_cast<T>(json.Signed());
                break;
            case JsonView::Kind::Unsigned:
                value = static_cast<T>(json.Unsigned());
                break;
            default:
                throw JsonViewDeclined{};
        }
    }
};

template <>
struct JsonCodec<std::string> {
    static void Write(const std::string& value, JsonValue& out) { out = value; }
    static void Read(const JsonValue& json, std::string& value, const ReadOptions&) {
        if (!json.is_string()) JsonKinds::Mismatch("a string", json);
        value = json.get_ref<const std::string&>();
    }
    static void ReadView(const JsonView& json, std::string& value, const ReadOptions&) {
        std::string_view text;
        if (!json.GetString(text)) throw JsonViewDeclined{};
        // Copies the characters, so the decoded string does not depend on the document the view
        // points into.
        value.assign(text);
    }
};

// Raw JSON carried through untouched; read from trees only.
template <>
struct JsonCodec<JsonValue> {
    static void Write(const JsonValue& value, JsonValue& out) { out = value; }
    static void Read(const JsonValue& json, JsonValue& value, const ReadOptions&) { value = json; }
};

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
        U read{};
        JsonCodec<U>::Read(json, read, options);
        value = std::move(read);
    }
    static void ReadView(const JsonView& json, std::optional<U>& value, const ReadOptions& options) requires
        requires(U& read) {
        JsonCodec<U>::ReadView(json, read, options);
    }
    {
        if (json.kind() == JsonView::Kind::Null) {
            value.reset();
            return;
        }
        if constexpr (std::is_same_v<U, std::string>) {
            // Straight into the member: no text made aside and moved in.
            std::string_view text;
            if (!json.GetString(text)) throw JsonViewDeclined{};
            if (value) {
                value->assign(text);
            } else {
                value.emplace(text);
            }
        } else {
            U read{};
            JsonCodec<U>::ReadView(json, read, options);
            value = std::move(read);
        }
    }
};

// Decodes a record of declared class R, honouring a registered type transition.
namespace RecordReading {
// Does not accept null; the shared_ptr codec handles that before calling. Any failure throws, and
// the partly filled record is dropped with the local pointer.
template <class R>
std::shared_ptr<R> Read(const JsonValue& json, const ReadOptions& options) {
    // SelfType is inherited, so a subclass without the macro still has one, but it names the base
    // and the comparison fails at compile time.
    static_assert(std::is_same_v<typename R::SelfType, R>, "record class must declare VELMORA_RECORD");
    if (!json.is_object()) JsonKinds::Mismatch("an object", json);
    std::shared_ptr<R> record;
    if (options.typeTransitions) {
        // The lookup key is the declared class R. If the created object is not an R, the cast
        // gives null and the code below falls back to making a plain R.
        if (auto created = TypeTransitionConverter::Create(typeid(R))) record = std::dynamic_pointer_cast<R>(created);
    }
    if (!record) {
        // An abstract R can be decoded only through a transition. The check must be if constexpr,
        // because make_shared would not compile for an abstract class.
        if constexpr (std::is_abstract_v<R>) {
            throw DeserializationException(std::string("cannot create an instance of the abstract record ") +
                                           R::StaticRecordName);
        } else {
            record = std::make_shared<R>();
        }
    }
    JsonReader reader(json, options);
    // A virtual call, so a record made by a transition reads the fields of its own class as well
    // as those of R.
    record->ReadFields(reader);
    return record;
}

// The same from a parsed view; throws JsonViewDeclined where the tree must be used.
template <class R>
std::shared_ptr<R> ReadView(const JsonView& json, const ReadOptions& options) {
    static_assert(std::is_same_v<typename R::SelfType, R>, "record class must declare VELMORA_RECORD");
    // Null declines here too; where null is allowed, the shared_ptr codec has dealt with it
    // already.
    if (json.kind() != JsonView::Kind::Object) throw JsonViewDeclined{};
    std::shared_ptr<R> record;
    if (options.typeTransitions) {
        if (auto created = TypeTransitionConverter::Create(typeid(R))) record = std::dynamic_pointer_cast<R>(created);
    }
    if (!record) {
        if constexpr (std::is_abstract_v<R>) {
            // Declines instead of reporting, so the tree path raises the error that names the
            // record.
            throw JsonViewDeclined{};
        } else {
            record = std::make_shared<R>();
        }
    }
    JsonViewReader reader(json, options);
    // False means that the object's class cannot be read from views, for example a subclass that
    // did not declare itself. The new record is discarded and the tree path creates another, so a
    // transition's factory can run twice for one value.
    if (!record->ReadViewFields(reader)) throw JsonViewDeclined{};
    return record;
}

// A JSON text decoded as R in place, without a tree; null when the text has to be read
// through a tree instead (see JsonDocument::Parse and JsonViewDeclined): the caller then
// does so, and gets exactly what the tree reader gives, errors included.
template <class R>
std::shared_ptr<R> ReadText(const std::string& text, const ReadOptions& options) {
    // Lives until the function returns, which covers the whole decoding; the view from Root is
    // used only within that time.
    JsonDocument document;
    // A string's spare capacity is readable (a decrypted answer keeps some for this).
    if (!document.Parse(text, text.capacity())) return nullptr;
    try {
        return ReadView<R>(document.Root(), options);
    } catch (const JsonViewDeclined&) {
        return nullptr;
    } catch (const DeserializationException&) {
        return nullptr;  // raised by a host's code; the tree path raises it again, in order
    }
}
}  // namespace RecordReading

// Limited to pointers to Record subclasses; the codec relies on their virtual methods and on the
// names the record macros declare.
template <class R>
requires std::derived_from<R, Record>
struct JsonCodec<std::shared_ptr<R>> {
    static void Write(const std::shared_ptr<R>& value, JsonValue& out) {
        if (!value) {
            out = nullptr;
            return;
        }
        // The object must exist before the writer is attached to it. The count comes from the
        // dynamic class of the record, as does the set of fields written, so a subclass held
        // through a pointer to R is written in full.
        JsonWriter::MakeObject(out, value->WrittenFieldCount());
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
    static void ReadView(const JsonView& json, std::shared_ptr<R>& value, const ReadOptions& options) {
        if (json.kind() == JsonView::Kind::Null) {
            value.reset();
            return;
        }
        value = RecordReading::ReadView<R>(json, options);
    }
};

namespace ListReading {
template <class E>
void Element(const JsonValue& json, std::vector<E>& into, std::size_t index, const ReadOptions& options) {
    E element{};
    try {
        JsonCodec<E>::Read(json, element, options);
    } catch (const DeserializationException& failure) {
        // Adds the position to the error on its way out: a bad third element is reported within
        // "[2]". Nested lists do this at each level. Other exception types pass through unchanged.
        throw failure.Within("[" + std::to_string(index) + "]");
    }
    into.push_back(std::move(element));
}

template <class E>
std::vector<E> Array(const JsonValue& json, const ReadOptions& options) {
    std::vector<E> list;
    list.reserve(json.size());
    std::size_t index = 0;
    // The index is counted along with the loop because it serves only the error path.
    for (const auto& element : json) Element(element, list, index++, options);
    return list;
}

// With the global single-or-array converter on: an array fills the list, any other value
// (null too) becomes its one element.
template <class E>
std::vector<E> SingleOrArray(const JsonValue& json, const ReadOptions& options) {
    if (json.is_array()) return Array<E>(json, options);
    std::vector<E> list;
    // For a list of integers, 5 gives a list holding 5. For null the element type decides: a list
    // of record pointers gets one null pointer, while a list of strings fails with a mismatch at
    // "[0]".
    Element(json, list, 0, options);
    return list;
}

// The same three from a parsed view.
template <class E>
void ViewElement(const JsonView& json, std::vector<E>& into, const ReadOptions& options) {
    // The test is made at compile time for each element type. A list of raw JSON therefore still
    // compiles: an empty array reads from the view, and the first element of any other declines.
    // No index is tracked, since a decline carries no message.
    if constexpr (requires(E & element) { JsonCodec<E>::ReadView(json, element, options); }) {
        E element{};
        JsonCodec<E>::ReadView(json, element, options);
        into.push_back(std::move(element));
    } else {
        throw JsonViewDeclined{};
    }
}

template <class E>
std::vector<E> ViewArray(const JsonView& json, const ReadOptions& options) {
    std::vector<E> list;
    list.reserve(json.Size());
    // An element that declines throws out of the loop, and the local list goes with it; the caller
    // never sees half a list.
    json.ForEachElement([&](const JsonView& element) { ViewElement(element, list, options); });
    return list;
}

template <class E>
std::vector<E> ViewSingleOrArray(const JsonView& json, const ReadOptions& options) {
    if (json.kind() == JsonView::Kind::Array) return ViewArray<E>(json, options);
    std::vector<E> list;
    ViewElement(json, list, options);
    return list;
}
}  // namespace ListReading

template <class E>
struct JsonCodec<std::vector<E>> {
    static void Write(const std::vector<E>& value, JsonValue& out) {
        out = JsonValue::array();
        out.get_ref<JsonValue::array_t&>().reserve(value.size());
        // emplace_back adds a null and returns a reference to it, so each element is written in
        // place, without a temporary to copy.
        for (const auto& element : value) JsonCodec<E>::Write(element, out.emplace_back());
    }
    static void Read(const JsonValue& json, std::vector<E>& value, const ReadOptions& options) {
        // The global option is tested before the kind of value; with it on, a value that is not an
        // array is treated as an element and not refused as a list.
        if (options.singleOrArrayGlobal) {
            value = ListReading::SingleOrArray<E>(json, options);
            return;
        }
        if (!json.is_array()) JsonKinds::Mismatch("an array", json);
        value = ListReading::Array<E>(json, options);
    }
    static void ReadView(const JsonView& json, std::vector<E>& value, const ReadOptions& options) {
        if (options.singleOrArrayGlobal) {
            value = ListReading::ViewSingleOrArray<E>(json, options);
            return;
        }
        if (json.kind() != JsonView::Kind::Array) throw JsonViewDeclined{};
        value = ListReading::ViewArray<E>(json, options);
    }
};

// More specialised than the plain optional codec, and needed because that one treats null as "no
// value" before the list codec could look at the options.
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
        // Must stay ahead of the null test. With the option on, null for an optional list of
        // record pointers gives a present list holding one null pointer; with it off, null clears
        // the optional. An empty array gives a present, empty list either way.
        if (options.singleOrArrayGlobal) {
            value = ListReading::SingleOrArray<E>(json, options);
            return;
        }
        if (json.is_null()) {
            value.reset();
            return;
        }
        if (!json.is_array()) JsonKinds::Mismatch("an array", json);
        value = ListReading::Array<E>(json, options);
    }
    static void ReadView(const JsonView& json, std::optional<std::vector<E>>& value, const ReadOptions& options) {
        // Same order as in Read, so that both paths agree on null.
        if (options.singleOrArrayGlobal) {
            value = ListReading::ViewSingleOrArray<E>(json, options);
            return;
        }
        const auto kind = json.kind();
        if (kind == JsonView::Kind::Null) {
            value.reset();
            return;
        }
        if (kind != JsonView::Kind::Array) throw JsonViewDeclined{};
        value = ListReading::ViewArray<E>(json, options);
    }
};

}  // namespace VelmoraConnector
