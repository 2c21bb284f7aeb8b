#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "connector/json/JsonFwd.h"
#include "connector/response/Error.h"

namespace VelmoraConnector {

// The outcome of a request queued by class name: the decoded answer as JSON (written by
// the record itself), or the error.
struct CatalogueAnswer {
    std::shared_ptr<const JsonValue> Answer;
    std::shared_ptr<Error> Failure;

    bool Ok() const { return Answer != nullptr; }
    std::string ErrorMessage() const { return Failure ? Failure->Message : std::string(); }
    // The ConnectorErrorReason's name, "ServerError" for an answer with status 500, or
    // "Error" for any other failure.
    std::string ErrorReason() const;
};

using CatalogueReceiver = std::function<void(const CatalogueAnswer& answer)>;

}  // namespace VelmoraConnector
