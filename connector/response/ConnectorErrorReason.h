/*
 * Gives each failure found by the connector a fixed number and a printable name.
 */
#pragma once

#include <cstdint>
#include <string>

namespace VelmoraConnector {

// A new enumerator also needs a case in ToString, or it prints as a number.
enum class ConnectorErrorReason : std::int32_t {
    ConnectionLost = 0,
    ConnectionNotFound = 1,
    SerializationError = 2,
    DeserializationError = 3,
    InvalidHTTPStatusCode = 4,
};

// The enumerator's name, e.g. "ConnectionLost".
std::string ToString(ConnectorErrorReason reason);

}  // namespace VelmoraConnector
