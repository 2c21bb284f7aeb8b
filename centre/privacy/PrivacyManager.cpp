/*
 * Stands between the privacy views and the connector queue, and keeps the terms-accepted flag.
 * Requests go out through PrivacyMethods, which exists only after Init; before that, receivers get
 * a failed model within the call. Replies that change the manager's own state pass through Guard,
 * which drops them once the manager is gone. Settings replies take a second path: they update the
 * flag and may raise OnTermsOfServiceNeedsAccepting.
 */
#include "centre/privacy/PrivacyManager.h"

#include <exception>

#include "centre/core/VokLogger.h"
#include "centre/text/StringExtension.h"
#include "connector/request/catalogue/RequestSettings.h"
#include "platform/store/PreferenceStore.h"

namespace VokCenterTool {

PrivacyManager::PrivacyManager() : alive_(std::make_shared<PrivacyManager*>(this)) {}

// Clearing the pointer as well as releasing the token covers a callback that still holds a locked
// copy: it finds null instead of a dying manager.
PrivacyManager::~PrivacyManager() {
    *alive_ = nullptr;
}

void PrivacyManager::Init(std::shared_ptr<VelmoraConnector::QueueExecutor> queueExecutor) {
    if (!queueExecutor) {
        VokLogger::LogError("Init was given no queue", this);
        return;
    }
    _queueExecutor = std::move(queueExecutor);
    _privacyMethods = std::make_unique<PrivacyMethods>(_queueExecutor);
    // The queue keeps this listener, so it holds the token weakly and does not extend or assume
    // the manager's life.
    std::weak_ptr<PrivacyManager*> alive = alive_;
    _queueExecutor->ListenToRequests<VelmoraConnector::RequestSettings>(
        [alive](std::type_index type, std::shared_ptr<VelmoraConnector::Response> response) {
            if (auto self = alive.lock(); self && *self) (*self)->OnSettingsReceived(type, response);
        });
}

// With a store, only the value 1 counts as accepted and a missing key reads as 0; without one, a
// flag never set reads as false.
bool PrivacyManager::HasAcceptedTermsOfService() const {
    if (preferences_) return preferences_->GetInt(HasAcceptedTermsSettingsKey, 0) == 1;
    return memoryFlag_.value_or(false);
}

void PrivacyManager::SetHasAcceptedTermsOfService(bool accepted) {
    if (preferences_) {
        if (!preferences_->SetInt(HasAcceptedTermsSettingsKey, accepted ? 1 : 0))
            VokLogger::LogError("The terms flag could not be stored", this);
        return;
    }
    // memoryFlag_ is empty only until the first write, so the warning is logged once and not on
    // each change.
    if (!memoryFlag_) VokLogger::LogWarning("No preference store: the terms flag is kept for this run only", this);
    memoryFlag_ = accepted;
}

// Once the manager is gone, onReply does not run at all, so a caller's receiver wrapped inside it
// is not called either.
std::function<void(const PrivacyResponseModel&)> PrivacyManager::Guard(
    std::function<void(PrivacyManager&, const PrivacyResponseModel&)> onReply) {
    std::weak_ptr<PrivacyManager*> alive = alive_;
    return [alive, onReply = std::move(onReply)](const PrivacyResponseModel& model) {
        if (auto self = alive.lock(); self && *self) onReply(**self, model);
    };
}

void PrivacyManager::RequestDataDump(const std::string& email, Receiver receiver) {
    if (!_privacyMethods) {
        if (receiver) receiver(PrivacyResponseModel::Failure(kNotInitialisedMessage));
        return;
    }
    // The request is JSON text: an address that is no UTF-8 could not be sent at all.
    if (!StringExtension::IsValidUtf8(email)) {
        if (receiver) receiver(PrivacyResponseModel::Failure(kInvalidEmailTextMessage));
        return;
    }
    // Passed on without Guard: the reply touches nothing in the manager, so the receiver is called
    // even if the manager has gone by then. A receiver that uses its own object must protect
    // itself.
    _privacyMethods->RequestDataDump(email, std::move(receiver));
}

void PrivacyManager::RequestDataRemoval(Receiver receiver) {
    if (!_privacyMethods) {
        if (receiver) receiver(PrivacyResponseModel::Failure(kNotInitialisedMessage));
        return;
    }
    _privacyMethods->RequestDataRemoval(std::move(receiver));
}

void PrivacyManager::CancelDataRemoval(Receiver receiver) {
    if (!_privacyMethods) {
        if (receiver) receiver(PrivacyResponseModel::Failure(kNotInitialisedMessage));
        return;
    }
    _privacyMethods->CancelDataRemoval(std::move(receiver));
}

void PrivacyManager::GetPrivacyRequestStatus(Receiver receiver) {
    auto onReply = [receiver = std::move(receiver)](PrivacyManager& self, const PrivacyResponseModel& model) {
        // Stored before the receiver runs, so a receiver that reads LatestDataRequestStatus sees
        // this reply. Failures are stored too and replace an earlier good status.
        self._latestDataRequestStatus = model;
        if (receiver) receiver(model);
    };
    if (!_privacyMethods) {
        onReply(*this, PrivacyResponseModel::Failure(kNotInitialisedMessage));
        return;
    }
    _privacyMethods->GetPrivacyRequestStatus(Guard(std::move(onReply)));
}

void PrivacyManager::AcceptTermsOfService(Receiver callback) {
    // Must come before the request: without a queue the failure arrives inside this call and has
    // to overwrite the flag. In that case it goes to true here and back to false a few lines down.
    SetHasAcceptedTermsOfService(true);
    auto onReply = [callback = std::move(callback)](PrivacyManager& self, const PrivacyResponseModel& model) {
        self.SetHasAcceptedTermsOfService(model.Success());
        if (callback) callback(model);
    };
    if (!_privacyMethods) {
        onReply(*this, PrivacyResponseModel::Failure(kNotInitialisedMessage));
        return;
    }
    _privacyMethods->AcceptTermsOfService(Guard(std::move(onReply)));
}

void PrivacyManager::OnSettingsReceived(std::type_index, const std::shared_ptr<VelmoraConnector::Response>& response) {
    // A null response or one of another type fails the cast and changes nothing.
    if (auto settings = std::dynamic_pointer_cast<VelmoraConnector::Settings>(response))
        UpdateTermsOfServiceState(*settings);
}

// The server's value overrides the local one: a local 1 with a server false is stored as 0 and the
// event follows. If the property is absent, the local flag alone decides.
void PrivacyManager::UpdateTermsOfServiceState(const VelmoraConnector::Settings& settings) {
    if (auto property = settings.GetProperty(HasAcceptedTermsSettingsKey)) {
        try {
            SetHasAcceptedTermsOfService(property->ToBool());
        } catch (const std::exception& e) {
            // A value that is no boolean says nothing either way: the local flag stays.
            VokLogger::LogWarning(std::string("The server's terms flag is not a boolean: ") + e.what(), this);
        }
    }
    // Checked on each settings reply, so listeners can be called repeatedly until the terms are
    // accepted.
    if (!HasAcceptedTermsOfService() && OnTermsOfServiceNeedsAccepting.listenerCount() > 0)
        OnTermsOfServiceNeedsAccepting.Invoke();
}

}  // namespace VokCenterTool
