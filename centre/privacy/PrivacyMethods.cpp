/*
 * Turns each privacy call into a connector request and puts it on the shared queue. Wrap adapts
 * the caller's receiver to the queue's response-and-error pair, so callers deal with a single
 * PrivacyResponseModel. The queue is dereferenced without a check and must not be null;
 * PrivacyManager::Init ensures this before it creates the object.
 */
#include "centre/privacy/PrivacyMethods.h"

#include "connector/request/catalogue/AcceptTermsRequest.h"
#include "connector/request/catalogue/CancelDataRemovalRequest.h"
#include "connector/request/catalogue/GetPrivacyRequestStatusRequest.h"
#include "connector/request/catalogue/RequestDataDumpRequest.h"
#include "connector/request/catalogue/RequestDataRemovalRequest.h"

namespace VokCenterTool {

PrivacyMethods::PrivacyMethods(std::shared_ptr<VelmoraConnector::QueueExecutor> queueExecutor)
    : _queueExecutor(std::move(queueExecutor)) {}

VelmoraConnector::RequestReceiver<VelmoraConnector::PrivacyResponse> PrivacyMethods::Wrap(Receiver receiver) {
    // The wrapper is callable even when the receiver is empty, so a caller may pass nullptr and
    // simply ignore the reply.
    return [receiver = std::move(receiver)](std::shared_ptr<VelmoraConnector::PrivacyResponse> response,
                                            std::shared_ptr<VelmoraConnector::Error> error) {
        // The model is a temporary that ends with this call: a receiver that needs it later must
        // copy it, as PrivacyManager does with the latest status.
        if (receiver) receiver(PrivacyResponseModel(std::move(response), error));
    };
}

void PrivacyMethods::RequestDataDump(const std::string& email, Receiver receiver) {
    VelmoraConnector::RequestDataDumpRequest request;
    // Taken over unchecked; the UTF-8 test happens earlier, in PrivacyManager::RequestDataDump.
    request.email = email;
    _queueExecutor->QueueRequest(request, Wrap(std::move(receiver)));
}

void PrivacyMethods::RequestDataRemoval(Receiver receiver) {
    VelmoraConnector::RequestDataRemovalRequest request;
    _queueExecutor->QueueRequest(request, Wrap(std::move(receiver)));
}

void PrivacyMethods::CancelDataRemoval(Receiver receiver) {
    VelmoraConnector::CancelDataRemovalRequest request;
    _queueExecutor->QueueRequest(request, Wrap(std::move(receiver)));
}

void PrivacyMethods::GetPrivacyRequestStatus(Receiver receiver) {
    VelmoraConnector::GetPrivacyRequestStatusRequest request;
    _queueExecutor->QueueRequest(request, Wrap(std::move(receiver)));
}

void PrivacyMethods::AcceptTermsOfService(Receiver receiver) {
    VelmoraConnector::AcceptTermsRequest request;
    _queueExecutor->QueueRequest(request, Wrap(std::move(receiver)));
}

}  // namespace VokCenterTool
