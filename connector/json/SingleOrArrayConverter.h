#pragma once

#include <optional>
#include <vector>

#include "connector/json/List.h"

namespace VelmoraConnector {

// For a list field the server sends either as an array or as one value: null gives a null
// list, an array its elements, any other value a list of that one value. Elements are
// read by the plain reader: no type transitions and no global list converter inside.
// The reading is defined in connector/json/internal/SingleOrArrayReading.h.
template <class T>
class SingleOrArrayConverter {
public:
    using Element = typename ElementStorage<T>::type;

    void Read(const JsonValue& json, std::optional<std::vector<Element>>& list, const ReadOptions&) const;
    void ReadView(const JsonView& json, std::optional<std::vector<Element>>& list, const ReadOptions&) const;
};

}  // namespace VelmoraConnector
