#pragma once
#include <functional>
#include <memory>
#include <string>

#include "centre/privacy/PrivacyResponseModel.h"
#include "connector/queue/QueueExecutor.h"

namespace VokCenterTool {

// Builds and queues the five privacy requests; each reply reaches the receiver as a model.
class PrivacyMethods {
public:
    using Receiver = std::function<void(const PrivacyResponseModel&)>;

    explicit PrivacyMethods(std::shared_ptr<VelmoraConnector::QueueExecutor> queueExecutor);

    void RequestDataDump(const std::string& email, Receiver receiver);
    void RequestDataRemoval(Receiver receiver);
    void CancelDataRemoval(Receiver receiver);
    void GetPrivacyRequestStatus(Receiver receiver);
    void AcceptTermsOfService(Receiver receiver);

private:
    static VelmoraConnector::RequestReceiver<VelmoraConnector::PrivacyResponse> Wrap(Receiver receiver);

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    std::shared_ptr<VelmoraConnector::QueueExecutor> _queueExecutor;
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace VokCenterTool
