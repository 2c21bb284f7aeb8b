/*
 * Reads a field that JSON may give as one value or as an array into an optional list, from a tree
 * or from an in-place view: null empties the optional, and a lone value is read as a single
 * element.
 */
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "connector/json/SingleOrArrayConverter.h"
#include "connector/json/internal/JsonCodec.h"

namespace VelmoraConnector {

template <class T>
void SingleOrArrayConverter<T>::Read(const JsonValue& json, std::optional<std::vector<Element>>& list,
                                     const ReadOptions&) const {
    // The caller's options go unused; elements are read with plain ones.
    const ReadOptions plain = ReadOptions::Plain();
    if (json.is_null()) {
        list.reset();
    } else if (json.is_array()) {
        list = ListReading::Array<Element>(json, plain);
    } else {
        // Filled apart from `list`, so a read that throws leaves the old list in place.
        std::vector<Element> one;
        ListReading::Element(json, one, 0, plain);
        list = std::move(one);
    }
}

template <class T>
void SingleOrArrayConverter<T>::ReadView(const JsonView& json, std::optional<std::vector<Element>>& list,
                                         const ReadOptions&) const {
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

}  // namespace VelmoraConnector
