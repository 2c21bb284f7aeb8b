#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "connector/Velmora.h"
#include "connector/crypto/Bytes.h"
#include "connector/crypto/ConnectorSecrets.h"
#include "connector/queue/ExecuteResponse.h"
#include "connector/queue/IClock.h"
#include "connector/queue/QueueJob.h"
#include "connector/queue/WaitingForLoginRequest.h"
#include "connector/request/ApplicationActivityStatus.h"
#include "connector/request/Request.h"
#include "connector/response/Callbacks.h"
#include "connector/response/Error.h"
#include "connector/store/IPersistence.h"
#include "connector/transport/HttpExecutor.h"

namespace VelmoraConnector {

class RawRequest;
class PersistedRequestStore;

// The connector's engine. The host sets identity and device data, then calls Update()
// once per frame; one request is in flight at a time. Everything runs on the thread that
// calls Update(), receivers and listeners included.
class QueueExecutor {
public:
    static constexpr const char* PersistedRequestKey = "persisted_requests";
    using HandlerId = std::uint64_t;

    QueueExecutor(std::string apiUrl, std::int32_t applicationId, std::shared_ptr<IPersistence> persistence,
                  std::shared_ptr<HttpExecutor> executor, Bytes sharedKey);
    QueueExecutor(std::string apiUrl, std::string applicationKey, std::shared_ptr<IPersistence> persistence,
                  std::shared_ptr<HttpExecutor> executor, Bytes sharedKey);
    // Writes the stored requests that changed and waits for the writes.
    ~QueueExecutor();
    QueueExecutor(const QueueExecutor&) = delete;
    QueueExecutor& operator=(const QueueExecutor&) = delete;

    // Identity and device data copied into every request.
    const std::string& ApiUrl() const { return apiUrl_; }
    void SetApiUrl(std::string apiUrl) { apiUrl_ = std::move(apiUrl); }
    std::int32_t ApplicationID() const { return applicationId_; }
    const std::optional<std::string>& ApplicationKey() const { return applicationKey_; }
    std::int64_t UserId() const { return userId_; }
    // Setting a user and a session releases the requests parked for a login.
    void SetUserId(std::int64_t userId);
    const std::optional<std::string>& Session() const { return session_; }
    void SetSession(std::optional<std::string> session);
    const std::optional<std::string>& Platform() const { return platform_; }
    void SetPlatform(std::optional<std::string> value) { platform_ = std::move(value); }
    const std::optional<std::string>& OSVersion() const { return osVersion_; }
    void SetOSVersion(std::optional<std::string> value) { osVersion_ = std::move(value); }
    const std::optional<std::string>& DeviceModel() const { return deviceModel_; }
    void SetDeviceModel(std::optional<std::string> value) { deviceModel_ = std::move(value); }
    const std::optional<std::string>& Version() const { return version_; }
    void SetVersion(std::optional<std::string> value) { version_ = std::move(value); }
    const std::optional<std::string>& Locale() const { return locale_; }
    void SetLocale(std::optional<std::string> value) { locale_ = std::move(value); }
    bool Premium = false;
    const std::string& UserAgent() const { return userAgent_; }
    void SetUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }

    const std::shared_ptr<HttpExecutor>& Executor() const { return executor_; }
    void SetExecutor(std::shared_ptr<HttpExecutor> executor) { executor_ = std::move(executor); }
    const std::shared_ptr<IPersistence>& Persistence() const;
    // Writes what changed in the old store first.
    void SetPersistence(std::shared_ptr<IPersistence> persistence);
    // What requests are signed with: these secrets, or while none are set the default ones as
    // they are at each send.
    const std::shared_ptr<const ConnectorSecrets>& Secrets() const { return secrets_; }
    void SetSecrets(std::shared_ptr<const ConnectorSecrets> secrets) { secrets_ = std::move(secrets); }

    // While set, the queue neither starts nor ends jobs (a force-upgrade answer sets it).
    bool Stop() const { return stop_; }
    void SetStop(bool stop) { stop_ = stop; }
    bool LoggedIn() const { return loggedIn_; }
    void SetLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    bool IsLoggedOut() const { return userId_ == 0 || !session_ || session_->empty(); }

    const std::shared_ptr<VelmoraConnector::ApplicationActivityStatus>& ApplicationActivityStatus() const {
        return applicationActivityStatus_;
    }
    void UpdateApplicationActivity(
        std::shared_ptr<VelmoraConnector::ApplicationActivityStatus> newApplicationActivityStatus,
        bool sendRequestChange);

    // The per-frame step. The stored requests are written at most once in it: requests added
    // since the last one are on disk before a request is sent and before it returns; removals
    // may be written later (a file store writes on its own thread).
    void Update();

    template <class T>
    void QueueRequest(Request<T>& request) {
        QueueRequest(request, nullptr, false, false, 3);
    }
    template <class T>
    void QueueRequest(Request<T>& request, std::type_identity_t<RequestReceiver<T>> receiver) {
        QueueRequest(request, std::move(receiver), false, false, 3);
    }
    template <class T>
    void QueueRequestFirst(Request<T>& request, std::type_identity_t<RequestReceiver<T>> receiver) {
        QueueRequest(request, std::move(receiver), true, false, 3);
    }
    template <class T>
    void QueueRequest(Request<T>& request, std::type_identity_t<RequestReceiver<T>> receiver, bool limitedRetries,
                      std::int32_t retryLimit) {
        QueueRequest(request, std::move(receiver), false, limitedRetries, retryLimit);
    }
    // The general form: completes the common fields, serialises, stores a persisted
    // request, then parks it for a login or queues it.
    template <class T>
    void QueueRequest(Request<T>& request, std::type_identity_t<RequestReceiver<T>> receiver, bool addFirstInQueue,
                      bool limitedRetries, std::int32_t retryLimit) {
        QueueSerialised(request, MakeInternalReceiver<T>(std::type_index(typeid(request)), std::move(receiver)),
                        addFirstInQueue, limitedRetries, retryLimit);
    }
    // Queues an already serialised request (no login check).
    void QueueRequest(std::shared_ptr<RawRequest> rawRequest, InternalRequestReceiver receiver, bool addFirstInQueue);
    void QueueJob(std::shared_ptr<VelmoraConnector::QueueJob> queueJob, bool addFirstInQueue);
    // Queues every stored request that is neither queued nor parked.
    void QueuePersistedRequests();

    // Jobs waiting in the queue (the one in flight and parked requests not counted).
    std::int32_t GetRequestsOut() const { return static_cast<std::int32_t>(jobQueue_.size()); }
    std::size_t WaitingForLoginCount() const { return waitingForLoginQueue_.size(); }
    // Nothing in flight and nothing waiting in the queue (parked requests aside).
    bool Idle() const { return !currentJob_ && jobQueue_.empty(); }

    void ListenToRequests(ResponseListener listener, const std::vector<std::type_index>& requestTypes);
    template <class... Requests>
    void ListenToRequests(ResponseListener listener) {
        ListenToRequests(std::move(listener), {std::type_index(typeid(Requests))...});
    }

    ExecuteResponse ExecuteRequest(RawRequest& rawRequest);
    std::string GetURL(const std::string& uri) const;

    // Starts a retry pause of min(5 * 2^n, 120) seconds and returns it; n then grows.
    double QueueWait();
    void QueueWaitReset() { queueWaitMultiplier_ = 0; }
    double CurrentQueueWait() const { return queueWait_; }

    // Add to / remove from the stored list; written by the next Update().
    void PersistRequest(const std::shared_ptr<RawRequest>& rawRequest);
    void RemovePersistedRequest(const std::shared_ptr<RawRequest>& rawRequest);
    // Writes the stored list now if it changed, and waits for every write of it.
    void WritePersistedRequests();
    // Why the stored list cannot be written (the requests stay queued and the write is tried
    // again), while it cannot.
    std::optional<std::string> PersistedRequestsWriteFailure() const;
    void SetupOnLoginQueueProcessor() {}

    // ForceUpgradeReceivedEvent.
    HandlerId AddForceUpgradeReceivedHandler(FuncVoid handler);
    void RemoveForceUpgradeReceivedHandler(HandlerId id);

    // The clock of the retry pauses (a real monotonic clock unless replaced).
    void SetClock(std::shared_ptr<IClock> clock);
    // Whether the network is reachable; by default asks the system about ApiUrl's host.
    void SetReachability(std::function<bool()> reachable) { reachability_ = std::move(reachable); }
    bool IsNetworkReachable() const;

    // Copies the device and application data into a request (what QueueRequest does first);
    // for senders that post outside the queue, such as the push poller.
    void FillCommonFields(RequestBase& request);

private:
    // The untyped part of QueueRequest: completes, serialises, stores and queues.
    void QueueSerialised(RequestBase& request, InternalRequestReceiver receiver, bool addFirstInQueue,
                         bool limitedRetries, std::int32_t retryLimit);
    void Enqueue(const std::shared_ptr<RawRequest>& raw, InternalRequestReceiver receiver, bool addFirstInQueue);
    void ReleaseParkedRequests();
    // An answer that is not a decodable one of the service (`answered`: its status was 200 or
    // 500); true when the request was queued again.
    bool NotTheServiceAnswer(const std::shared_ptr<RawRequest>& raw, const InternalRequestReceiver& receiver,
                             const std::shared_ptr<Error>& failure, bool answered);
    QueueJobStartMethodReturn StartRequestJob(const std::shared_ptr<RawRequest>& raw,
                                              const InternalRequestReceiver& receiver);
    void EndRequestJob(const std::shared_ptr<RawRequest>& raw, const InternalRequestReceiver& receiver,
                       ExecuteResponse& sent);
    bool EndRequestJobOutcome(const std::shared_ptr<RawRequest>& raw, const InternalRequestReceiver& receiver,
                              ExecuteResponse& sent);
    void RaiseForceUpgradeReceived();
    void NotifyListeners(const std::optional<std::type_index>& requestType, const std::shared_ptr<Response>& response);
    static void LogReceiverFailure(const std::type_info& receiver, std::exception_ptr failure);
    // Logs the failure and makes the receiver's error (DeserializationError) of it.
    static std::shared_ptr<Error> UndecodableAnswer(const std::exception& failure);

    template <class T>
    InternalRequestReceiver MakeInternalReceiver(std::optional<std::type_index> requestType,
                                                 RequestReceiver<T> receiver) {
        return
            [this, requestType, receiver = std::move(receiver)](const std::string& body, std::shared_ptr<Error> error) {
                if (error) {
                    if (receiver) receiver(nullptr, std::move(error));
                    return;
                }
                std::shared_ptr<T> response;
                try {
                    response = Velmora::DeserializeResponse<T>(body);
                } catch (const std::exception& failure) {
                    // An answer that does not decode is a failure of this request, told to its receiver.
                    auto undecodable = UndecodableAnswer(failure);
                    if (receiver) receiver(nullptr, std::move(undecodable));
                    return;
                }
                if (receiver) {
                    try {
                        receiver(response, nullptr);
                    } catch (...) {
                        LogReceiverFailure(receiver.target_type(), std::current_exception());
                    }
                }
                NotifyListeners(requestType, response);
            };
    }

    std::string apiUrl_;
    std::int32_t applicationId_ = 0;
    std::optional<std::string> applicationKey_;
    std::int64_t userId_ = 0;
    std::optional<std::string> session_;
    std::optional<std::string> platform_;
    std::optional<std::string> osVersion_;
    std::optional<std::string> deviceModel_;
    std::optional<std::string> version_;
    std::optional<std::string> locale_;
    std::string userAgent_;
    std::shared_ptr<HttpExecutor> executor_;
    std::unique_ptr<PersistedRequestStore> persisted_;
    Bytes sharedKey_;
    std::shared_ptr<const ConnectorSecrets> secrets_;
    bool stop_ = false;
    bool loggedIn_ = false;
    std::shared_ptr<VelmoraConnector::ApplicationActivityStatus> applicationActivityStatus_;

    std::deque<std::shared_ptr<VelmoraConnector::QueueJob>> jobQueue_;
    std::shared_ptr<VelmoraConnector::QueueJob> currentJob_;
    std::deque<WaitingForLoginRequest> waitingForLoginQueue_;
    double queueWait_ = 0;
    double queueWaitTick_ = 0;  // clock reading at the last pause step
    std::int32_t queueWaitMultiplier_ = 0;
    std::unordered_map<std::type_index, std::vector<ResponseListener>> listeners_;

    std::mutex forceUpgradeLock_;
    std::vector<std::pair<HandlerId, FuncVoid>> forceUpgradeHandlers_;
    HandlerId nextHandlerId_ = 1;

    std::shared_ptr<IClock> clock_;
    std::function<bool()> reachability_;
};

}  // namespace VelmoraConnector
