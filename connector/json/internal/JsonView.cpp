#include "connector/json/internal/JsonView.h"

#include <cstring>
#include <type_traits>

#include <simdjson.h>

#include "connector/json/internal/FieldIndex.h"

namespace VelmoraConnector {
namespace {
using Element = simdjson::dom::element;
static_assert(sizeof(Element) <= 16 && alignof(Element) <= 8 && std::is_trivially_copyable_v<Element>,
              "JsonView's storage must hold the parser's element");

Element Load(const unsigned char* storage) {
    Element element;
    std::memcpy(static_cast<void*>(&element), storage, sizeof element);
    return element;
}
}  // namespace

void JsonView::Assign(const void* source) {
    const Element& element = *static_cast<const Element*>(source);
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::ARRAY:
        case element_type::OBJECT:
            kind_ = element.type() == element_type::ARRAY ? Kind::Array : Kind::Object;
            std::memcpy(value_.element, source, sizeof element);
            return;
        case element_type::INT64:
            kind_ = Kind::Signed;
            value_.signedNumber = element.get_int64().value_unsafe();
            return;
        case element_type::UINT64:
            kind_ = Kind::Unsigned;
            value_.unsignedNumber = element.get_uint64().value_unsafe();
            return;
        case element_type::DOUBLE:
            kind_ = Kind::Float;
            value_.floatNumber = element.get_double().value_unsafe();
            return;
        case element_type::STRING: {
            kind_ = Kind::String;
            const std::string_view text = element.get_string().value_unsafe();
            value_.text = {text.data(), text.size()};
            return;
        }
        case element_type::BOOL:
            kind_ = Kind::Boolean;
            value_.boolean = element.get_bool().value_unsafe();
            return;
        case element_type::NULL_VALUE:
            break;
    }
    kind_ = Kind::Null;
}

std::size_t JsonView::Size() const {
    if (kind_ != Kind::Array) return 0;
    simdjson::dom::array array;
    return Load(value_.element).get(array) == simdjson::SUCCESS ? array.size() : 0;
}

bool JsonView::Find(std::string_view key, JsonView& value) const {
    if (kind_ != Kind::Object) return false;
    simdjson::dom::object object;
    if (Load(value_.element).get(object) != simdjson::SUCCESS) return false;
    const Element* found = nullptr;
    Element last;
    for (const auto member : object) {
        if (member.key == key) {
            last = member.value;
            found = &last;
        }
    }
    if (found == nullptr) return false;
    value.Assign(found);
    return true;
}

bool JsonView::IndexMembers(const FieldIndex& index, JsonView* slots, std::uint64_t& present) const {
    if (kind_ != Kind::Object) return false;
    simdjson::dom::object object;
    if (Load(value_.element).get(object) != simdjson::SUCCESS) return false;
    const int slotCount = static_cast<int>(index.Slots());
    int expected = 0;  // members mostly come in the order the fields are declared
    for (const auto member : object) {
        int slot = FieldIndex::kNone;
        if (expected < slotCount && FieldIndex::SameKey(index.SlotKey(expected), member.key)) {
            slot = expected;
        } else {
            slot = index.SlotOf(member.key);
            if (slot == FieldIndex::kNone) continue;
        }
        expected = slot + 1;
        slots[slot].Assign(&member.value);
        present |= std::uint64_t{1} << slot;
    }
    return true;
}

void JsonView::ForEachElementWith(Visitor visit, void* context) const {
    if (kind_ != Kind::Array) return;
    simdjson::dom::array array;
    if (Load(value_.element).get(array) != simdjson::SUCCESS) return;
    JsonView view;
    for (const Element element : array) {
        view.Assign(&element);
        visit(context, view);
    }
}

}  // namespace VelmoraConnector
