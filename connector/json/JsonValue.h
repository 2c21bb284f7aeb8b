#pragma once

#include <nlohmann/json.hpp>

namespace VelmoraConnector {

// Member order is kept, so a record is written in the order its fields are declared.
using JsonValue = nlohmann::ordered_json;

}  // namespace VelmoraConnector
