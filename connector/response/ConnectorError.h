#pragma once

#include "connector/response/ConnectorErrorReason.h"
#include "connector/response/Error.h"

namespace VelmoraConnector {

// A failure the connector found itself (retry limit, unexpected HTTP status).
class ConnectorError : public Error {
public:
    ConnectorError(std::string message, ConnectorErrorReason reason) : Error(std::move(message)), Reason(reason) {}

    ConnectorErrorReason Reason;
};

}  // namespace VelmoraConnector
