#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "centre/privacy/PrivacyMethods.h"
#include "centre/privacy/PrivacyResponseModel.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/records/Settings.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Event.h"

namespace Store {
class PreferenceStore;
}

namespace VokCenterTool {

// The centre's one front to the connector's privacy requests, and the keeper of the
// terms-accepted flag ("HasAcceptedTerms", 1 = accepted, in the preference store). Main thread:
// replies arrive from the connector's Update().
class PrivacyManager : public Engine::Component {
public:
    using Receiver = PrivacyMethods::Receiver;
    static constexpr const char* HasAcceptedTermsSettingsKey = "HasAcceptedTerms";
    static constexpr const char* kNotInitialisedMessage =
        "The privacy manager has no connector queue yet: the host must call VokCenter::Init first.";
    static constexpr const char* kInvalidEmailTextMessage = "The e-mail address is not valid UTF-8 text.";

    PrivacyManager();
    ~PrivacyManager() override;

    // Binds the manager to the connector's queue and listens to its settings replies. A second
    // call adds a second listener.
    void Init(std::shared_ptr<VelmoraConnector::QueueExecutor> queueExecutor);
    bool IsInitialized() const { return _queueExecutor != nullptr; }

    // Where the flag lives; without a store it is kept in memory for this run (and logged).
    void SetPreferenceStore(std::shared_ptr<Store::PreferenceStore> store) { preferences_ = std::move(store); }
    const std::shared_ptr<Store::PreferenceStore>& PreferenceStore() const { return preferences_; }

    bool HasAcceptedTermsOfService() const;
    void SetHasAcceptedTermsOfService(bool accepted);

    const std::optional<PrivacyResponseModel>& LatestDataRequestStatus() const { return _latestDataRequestStatus; }
    void SetLatestDataRequestStatus(std::optional<PrivacyResponseModel> model) {
        _latestDataRequestStatus = std::move(model);
    }
    bool HasLatestDataRequestStatus() const { return _latestDataRequestStatus.has_value(); }

    Engine::Event<> OnTermsOfServiceNeedsAccepting;

    // Called before Init, each of these hands its receiver a failed model at once.
    void RequestDataDump(const std::string& email, Receiver receiver);
    void RequestDataRemoval(Receiver receiver = nullptr);
    void CancelDataRemoval(Receiver receiver = nullptr);
    void GetPrivacyRequestStatus(Receiver receiver = nullptr);
    // Accepted at once (optimistically); the server's reply then decides.
    void AcceptTermsOfService(Receiver callback = nullptr);

    void OnSettingsReceived(std::type_index requestType, const std::shared_ptr<VelmoraConnector::Response>& response);
    void UpdateTermsOfServiceState(const VelmoraConnector::Settings& settings);

private:
    // Replies can outlive the component (the queue keeps its receivers and listeners): they
    // reach it only while this token lives.
    std::function<void(const PrivacyResponseModel&)> Guard(
        std::function<void(PrivacyManager&, const PrivacyResponseModel&)> onReply);

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    std::shared_ptr<VelmoraConnector::QueueExecutor> _queueExecutor;
    std::unique_ptr<PrivacyMethods> _privacyMethods;
    std::optional<PrivacyResponseModel> _latestDataRequestStatus;
    // NOLINTEND(readability-identifier-naming)
    std::shared_ptr<Store::PreferenceStore> preferences_;
    std::optional<bool> memoryFlag_;  // without a store
    std::shared_ptr<PrivacyManager*> alive_;
};

}  // namespace VokCenterTool
