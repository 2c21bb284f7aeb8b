#pragma once

// The JSON value type by name only: interface headers include this, and only the code that
// builds or reads values includes connector/json/JsonValue.h.
#include <nlohmann/json_fwd.hpp>

namespace VelmoraConnector {

// Member order is kept, so a record is written in the order its fields are declared.
using JsonValue = nlohmann::ordered_json;

}  // namespace VelmoraConnector
