/*
 * Keeps simdjson behind an opaque 16-byte buffer: a view's bytes are a copy of a dom::element, and
 * each accessor copies them back into a real element before asking it anything.
 * JsonDocument::Parse fills the root view; Find and ForEachElementWith fill further views the same
 * way. An element only refers to the parser's buffers, so copying a view copies no JSON.
 */
#include "connector/json/internal/JsonView.h"

#include <cstring>
#include <type_traits>

#include <simdjson.h>

namespace VelmoraConnector {
namespace {
using Element = simdjson::dom::element;
static_assert(sizeof(Element) <= 16 && alignof(Element) <= 8 && std::is_trivially_copyable_v<Element>,
              "JsonView's storage must hold the parser's element");

// Copies the bytes instead of casting the pointer, because the buffer is raw storage and holds no
// Element object to refer to.
Element Load(const unsigned char* storage) {
    Element element;
    std::memcpy(static_cast<void*>(&element), storage, sizeof element);
    return element;
}

JsonView::Kind KindOf(simdjson::dom::element_type type) {
    using simdjson::dom::element_type;
    switch (type) {
        case element_type::ARRAY:
            return JsonView::Kind::Array;
        case element_type::OBJECT:
            return JsonView::Kind::Object;
        case element_type::INT64:
            return JsonView::Kind::Signed;
        case element_type::UINT64:
            return JsonView::Kind::Unsigned;
        case element_type::DOUBLE:
            return JsonView::Kind::Float;
        case element_type::STRING:
            return JsonView::Kind::String;
        case element_type::BOOL:
            return JsonView::Kind::Boolean;
        case element_type::NULL_VALUE:
            break;
    }
    return JsonView::Kind::Null;
}

// Callers check the kind first; a mismatch would read as the type's empty value.
template <class T>
T As(const unsigned char* storage) {
    T value{};
    if (Load(storage).get(value) != simdjson::SUCCESS) return T{};
    return value;
}
}  // namespace

JsonView::Kind JsonView::kind() const {
    return KindOf(Load(element_).type());
}
std::int64_t JsonView::Signed() const {
    return As<std::int64_t>(element_);
}
std::uint64_t JsonView::Unsigned() const {
    return As<std::uint64_t>(element_);
}
double JsonView::Float() const {
    return As<double>(element_);
}
bool JsonView::GetString(std::string_view& text) const {
    return Load(element_).get(text) == simdjson::SUCCESS;
}
bool JsonView::GetBoolean(bool& value) const {
    return Load(element_).get(value) == simdjson::SUCCESS;
}

std::size_t JsonView::Size() const {
    simdjson::dom::array array;
    // Anything but an array counts as 0. simdjson caps the count at 0xFFFFFF, so it suits
    // reserving room better than bounding a loop.
    return Load(element_).get(array) == simdjson::SUCCESS ? array.size() : 0;
}

bool JsonView::Find(std::string_view key, JsonView& value) const {
    simdjson::dom::object object;
    if (Load(element_).get(object) != simdjson::SUCCESS) return false;
    bool found = false;
    // Runs to the end instead of stopping at a match, so {"a":1,"a":2} yields 2. The object handle
    // is a separate copy, so `value` may be this same view.
    for (const auto member : object) {
        if (member.key == key) {
            std::memcpy(value.element_, static_cast<const void*>(&member.value), sizeof member.value);
            found = true;
        }
    }
    return found;
}

void JsonView::ForEachElementWith(Visitor visit, void* context) const {
    simdjson::dom::array array;
    if (Load(element_).get(array) != simdjson::SUCCESS) return;
    // One view is refilled for each element, so a visitor that keeps an element must copy the
    // view, not its address.
    JsonView view;
    for (const Element element : array) {
        std::memcpy(view.element_, static_cast<const void*>(&element), sizeof element);
        visit(context, view);
    }
}

}  // namespace VelmoraConnector
