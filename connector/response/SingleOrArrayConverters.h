/*
 * Gives separate class names to instances of one converter template, adding no members of their
 * own.
 */
#pragma once

#include <cstdint>
#include <string>

#include "connector/json/SingleOrArrayConverter.h"
#include "connector/request/KeyValue.h"

namespace VelmoraConnector {

// Named per-type converters; each behaves exactly as SingleOrArrayConverter<T>.
class IntegerSingleOrArrayConverter : public SingleOrArrayConverter<std::int32_t> {};
class StringSingleOrArrayConverter : public SingleOrArrayConverter<std::string> {};
// Shares its base with StringSingleOrArrayConverter but is a distinct type, so neither converts to
// the other.
class StringWithProductSingleOrArrayConverter : public SingleOrArrayConverter<std::string> {};
class KeyValueConverter : public SingleOrArrayConverter<KeyValue> {};

}  // namespace VelmoraConnector
