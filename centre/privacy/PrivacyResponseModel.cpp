#include "centre/privacy/PrivacyResponseModel.h"

namespace VokCenterTool {

PrivacyResponseModel::PrivacyResponseModel(std::shared_ptr<VelmoraConnector::PrivacyResponse> response,
                                           const std::shared_ptr<VelmoraConnector::Error>& error)
    : _privacyResponse(std::move(response)) {
    if (error) {
        // An error without a message still has to read as a failure.
        _errorMessage = error->Message.empty() ? std::string("The request failed") : error->Message;
    }
}

PrivacyResponseModel PrivacyResponseModel::Failure(std::string message) {
    return PrivacyResponseModel(nullptr, std::make_shared<VelmoraConnector::Error>(std::move(message)));
}

}  // namespace VokCenterTool
