#pragma once

#include <optional>
#include <vector>

#include "connector/json/JsonCodec.h"
#include "connector/json/List.h"

namespace VelmoraConnector {

// For a list field the server sends either as an array or as one value: null gives a null
// list, an array its elements, any other value a list of that one value. Elements are
// read by the plain reader: no type transitions and no global list converter inside.
template <class T>
class SingleOrArrayConverter {
public:
    using Element = typename ElementStorage<T>::type;

    void Read(const JsonValue& json, std::optional<std::vector<Element>>& list, const ReadOptions&) const {
        const ReadOptions plain = ReadOptions::Plain();
        if (json.is_null()) {
            list.reset();
        } else if (json.is_array()) {
            list = ListReading::Array<Element>(json, plain);
        } else {
            std::vector<Element> one;
            ListReading::Element(json, one, 0, plain);
            list = std::move(one);
        }
    }
    void ReadView(const JsonView& json, std::optional<std::vector<Element>>& list, const ReadOptions&) const {
        const ReadOptions plain = ReadOptions::Plain();
        const auto kind = json.kind();
        if (kind == JsonView::Kind::Null) {
            list.reset();
        } else if (kind == JsonView::Kind::Array) {
            list = ListReading::ViewArray<Element>(json, plain);
        } else {
            std::vector<Element> one;
            ListReading::ViewElement(json, one, plain);
            list = std::move(one);
        }
    }
};

}  // namespace VelmoraConnector
