#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connector/json/Record.h"

namespace VelmoraConnector {

// How an element of a given logical type is held in a list: records by shared pointer and
// strings as optional text, so a JSON null element round-trips; numbers and bools as is.
template <class E>
struct ElementStorage {
    using type = E;
};
template <>
struct ElementStorage<std::string> {
    using type = std::optional<std::string>;
};
template <class R>
requires std::derived_from<R, Record>
struct ElementStorage<R> {
    using type = std::shared_ptr<R>;
};

// A nullable list field: std::nullopt is written and read as JSON null.
template <class E>
using List = std::optional<std::vector<typename ElementStorage<E>::type>>;

}  // namespace VelmoraConnector
