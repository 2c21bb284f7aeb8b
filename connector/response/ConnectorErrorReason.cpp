/*
 * Turns a failure reason into text for messages, falling back to its number when the value has no
 * enumerator.
 */
#include "connector/response/ConnectorErrorReason.h"

namespace VelmoraConnector {

std::string ToString(ConnectorErrorReason reason) {
    // Has no default, so compilers that check enum switches can point out an enumerator missing
    // here.
    switch (reason) {
        case ConnectorErrorReason::ConnectionLost:
            return "ConnectionLost";
        case ConnectorErrorReason::ConnectionNotFound:
            return "ConnectionNotFound";
        case ConnectorErrorReason::SerializationError:
            return "SerializationError";
        case ConnectorErrorReason::DeserializationError:
            return "DeserializationError";
        case ConnectorErrorReason::InvalidHTTPStatusCode:
            return "InvalidHTTPStatusCode";
    }
    // Reached by values cast from outside the enumerators, e.g. 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(reason));
}

}  // namespace VelmoraConnector
