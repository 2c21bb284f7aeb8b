#pragma once
#include <memory>
#include <optional>
#include <string>

#include "connector/records/PrivacyResponse.h"
#include "connector/response/Error.h"

namespace VokCenterTool {

// The centre's view of one privacy reply: the decoded reply, or the message of the error that
// came back instead. Check Success before reading the statuses.
class PrivacyResponseModel {
public:
    PrivacyResponseModel(std::shared_ptr<VelmoraConnector::PrivacyResponse> response,
                         const std::shared_ptr<VelmoraConnector::Error>& error);
    // A failed model that carries only a message (no reply came back).
    static PrivacyResponseModel Failure(std::string message);

    bool Success() const { return !_errorMessage || _errorMessage->empty(); }
    const std::optional<std::string>& ErrorMessage() const { return _errorMessage; }
    const std::shared_ptr<VelmoraConnector::PrivacyResponse>& Response() const { return _privacyResponse; }

    bool HasDataDumpStatus() const { return _privacyResponse && _privacyResponse->HasDataDumpStatus(); }
    std::shared_ptr<VelmoraConnector::DataDumpRequestStatus> DataDumpStatus() const {
        return _privacyResponse ? _privacyResponse->dataRequestStatus : nullptr;
    }
    bool HasDataRemovalStatus() const { return _privacyResponse && _privacyResponse->HasDataRemovalStatus(); }
    std::shared_ptr<VelmoraConnector::DataRemovalRequestStatus> DataRemovalStatus() const {
        return _privacyResponse ? _privacyResponse->dataRemovalStatus : nullptr;
    }

private:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    std::optional<std::string> _errorMessage;
    std::shared_ptr<VelmoraConnector::PrivacyResponse> _privacyResponse;
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace VokCenterTool
