/*
 * Sends requests to the service one job at a time, with each Update() doing one step: wait out a
 * pause, start the next job, or poll and end the running one. A queued request is filled in,
 * serialized, stored if it is marked as persisted, then parked until login or put in the job
 * queue. When its transfer ends, the outcome either goes to the receiver or puts the request back
 * at the front after a growing pause. The job queues are used without a lock here, while the force
 * upgrade handlers have their own.
 */
#include "connector/queue/QueueExecutor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include <cxxabi.h>

#include "connector/Utils.h"
#include "connector/crypto/Encryption.h"
#include "connector/log/ConnectorLog.h"
#include "connector/log/CredentialMask.h"
#include "connector/queue/SystemClock.h"
#include "connector/queue/internal/PersistedRequestStore.h"
#include "connector/queue/internal/PersistedRequests.h"
#include "connector/request/InvariantText.h"
#include "connector/request/catalogue/RequestUpdateOnlinePresence.h"
#include "connector/response/ConnectorError.h"
#include "connector/response/ServerError.h"
#include "platform/net/NetworkReachability.h"

namespace VelmoraConnector {
namespace {
std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the name with malloc, hence std::free below; if it fails, the raw
    // type name is used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = (status == 0 && name != nullptr) ? std::string(name) : std::string(type.name());
    std::free(name);
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The request's address within the service, without a copy ("" when it has none).
const std::string& UriOf(const RawRequest& raw) {
    static const std::string none;
    return raw.URI ? *raw.URI : none;
}

// Runs at the end of a scope unless cancelled.
template <class F>
class AtExit {
public:
    explicit AtExit(F action) : action_(std::move(action)) {}
    ~AtExit() {
        if (armed_) action_();
    }
    // A copy would run the action a second time.
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;
    void Cancel() { armed_ = false; }

private:
    F action_;
    bool armed_ = true;
};
}  // namespace

QueueExecutor::QueueExecutor(std::string apiUrl, std::int32_t applicationId, std::shared_ptr<IPersistence> persistence,
                             std::shared_ptr<HttpExecutor> executor, Bytes sharedKey)
    : apiUrl_(std::move(apiUrl)),
      applicationId_(applicationId),
      executor_(std::move(executor)),
      persisted_(std::make_unique<PersistedRequestStore>(std::move(persistence))),
      sharedKey_(std::move(sharedKey)),
      clock_(std::make_shared<SystemClock>()) {}

QueueExecutor::QueueExecutor(std::string apiUrl, std::string applicationKey, std::shared_ptr<IPersistence> persistence,
                             std::shared_ptr<HttpExecutor> executor, Bytes sharedKey)
    : apiUrl_(std::move(apiUrl)),
      applicationKey_(std::move(applicationKey)),
      executor_(std::move(executor)),
      persisted_(std::make_unique<PersistedRequestStore>(std::move(persistence))),
      sharedKey_(std::move(sharedKey)),
      clock_(std::make_shared<SystemClock>()) {}

QueueExecutor::~QueueExecutor() = default;

const std::shared_ptr<IPersistence>& QueueExecutor::Persistence() const {
    return persisted_->Persistence();
}

void QueueExecutor::SetPersistence(std::shared_ptr<IPersistence> persistence) {
    // The old store is finished before it is replaced, and nothing is handed over: requests
    // already stored stay with the old persistence.
    persisted_->Finish();
    persisted_ = std::make_unique<PersistedRequestStore>(std::move(persistence));
}

void QueueExecutor::SetUserId(std::int64_t userId) {
    userId_ = userId;
    // Setting the user or the session may be what completes a login, so both setters try to
    // release the parked requests; while still logged out the call does nothing.
    ReleaseParkedRequests();
}

void QueueExecutor::SetSession(std::optional<std::string> session) {
    session_ = std::move(session);
    ReleaseParkedRequests();
}

void QueueExecutor::SetClock(std::shared_ptr<IClock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
    // A running pause goes on with the new clock, so its starting point must be a reading of that
    // clock.
    queueWaitTick_ = clock_->Now();
}

bool QueueExecutor::IsNetworkReachable() const {
    if (reachability_) return reachability_();
    return Net::NetworkReachability::IsReachable(apiUrl_);
}

void QueueExecutor::UpdateApplicationActivity(
    std::shared_ptr<VelmoraConnector::ApplicationActivityStatus> newApplicationActivityStatus, bool sendRequestChange) {
    // The status is kept even when no request is sent for it; later requests carry it through
    // FillCommonFields.
    applicationActivityStatus_ = std::move(newApplicationActivityStatus);
    if (loggedIn_ && sendRequestChange) {
        RequestUpdateOnlinePresence presence;
        QueueRequest(presence);
    }
}

void QueueExecutor::QueueSerialised(RequestBase& request, InternalRequestReceiver receiver, bool addFirstInQueue,
                                    bool limitedRetries, std::int32_t retryLimit) {
    FillCommonFields(request);
    std::shared_ptr<RawRequest> raw = Velmora::SerializeRequest(request);
    raw->LimitedRetries = limitedRetries;
    raw->RetryLimit = retryLimit;
    // Stored after the retry settings are in place and before the login check, so a request parked
    // for login is stored as well.
    if (raw->Persisted) PersistRequest(raw);
    Enqueue(raw, std::move(receiver), addFirstInQueue);
}

void QueueExecutor::FillCommonFields(RequestBase& request) {
    request.platform = platform_;
    request.deviceModel = deviceModel_;
    request.osVersion = osVersion_;
    request.version = version_;
    request.locale = locale_;
    request.premium = Premium;
    request.applicationId = applicationId_;
    request.applicationKey = applicationKey_;
    request.applicationActivityStatus = applicationActivityStatus_;
}

void QueueExecutor::Enqueue(const std::shared_ptr<RawRequest>& raw, InternalRequestReceiver receiver,
                            bool addFirstInQueue) {
    // Parked requests sit outside the job queue, so they do not hold up requests that need no
    // login.
    if (IsLoggedOut() && raw->RequiresLogin) {
        WaitingForLoginRequest parked{raw, std::move(receiver)};
        if (addFirstInQueue) {
            waitingForLoginQueue_.push_front(std::move(parked));
        } else {
            waitingForLoginQueue_.push_back(std::move(parked));
        }
        return;
    }
    QueueRequest(raw, std::move(receiver), addFirstInQueue);
}

void QueueExecutor::ReleaseParkedRequests() {
    if (IsLoggedOut() || waitingForLoginQueue_.empty()) return;
    std::deque<WaitingForLoginRequest> parked;
    // The parked list is emptied before anything is queued, so the loop walks a list that nothing
    // else changes.
    parked.swap(waitingForLoginQueue_);
    if (ConnectorLog::ShouldLog(LogLevel::Debug)) {
        ConnectorLog::Debug("Releasing " + std::to_string(parked.size()) + " request(s) that waited for a login");
    }
    // Walking backwards while adding at the front keeps the parked order.
    for (auto it = parked.rbegin(); it != parked.rend(); ++it) QueueRequest(it->Request, std::move(it->Receiver), true);
}

void QueueExecutor::QueueRequest(std::shared_ptr<RawRequest> rawRequest, InternalRequestReceiver receiver,
                                 bool addFirstInQueue) {
    // The job keeps the unsent request and does its work when started: user, session, timestamp
    // and signature are set at sending time, not at queueing time. A request parked or paused for
    // long therefore goes out with current values.
    auto job = std::make_shared<VelmoraConnector::QueueJob>(
        [this, rawRequest, receiver = std::move(receiver)] { return StartRequestJob(rawRequest, receiver); });
    QueueJob(job, addFirstInQueue);
    // The mark makes QueuePersistedRequests skip a stored request that already has a job;
    // EndRequestJob clears it once the request is finished.
    rawRequest->Queued = true;
}

void QueueExecutor::QueueJob(std::shared_ptr<VelmoraConnector::QueueJob> queueJob, bool addFirstInQueue) {
    if (addFirstInQueue) {
        jobQueue_.push_front(std::move(queueJob));
    } else {
        jobQueue_.push_back(std::move(queueJob));
    }
}

void QueueExecutor::Update() {
    // One write of the stored list per frame: before a send, else at the end.
    AtExit writeStored([this] { persisted_->Write(); });
    if (stop_) return;
    if (queueWait_ > 0) {
        const double now = clock_->Now();
        // Only the time since the last frame is taken off. The frame that brings the wait to 0 or
        // below still returns, so sending resumes one Update() later.
        queueWait_ -= now - queueWaitTick_;
        queueWaitTick_ = now;
        return;
    }
    queueWait_ = 0;

    if (!currentJob_) {
        if (jobQueue_.empty()) return;
        // The job stays at the front while there is no network, and no retry is used up.
        if (!IsNetworkReachable()) return;
        writeStored.Cancel();
        persisted_->Write();  // a stored request is on disk before it is sent
        // The job leaves the queue before it starts, so if its start throws, the next frame goes
        // on with the job behind it.
        currentJob_ = std::move(jobQueue_.front());
        jobQueue_.pop_front();
        try {
            currentJob_->InvokeStartMethod();
        } catch (...) {
            ConnectorLog::Error("Failed to start a queued job: " +
                                ConnectorLog::ExceptionText(std::current_exception()));
            currentJob_.reset();
        }
        return;
    }

    std::shared_ptr<VelmoraConnector::QueueJob> job = currentJob_;
    try {
        if (!job->Done()) return;
    } catch (...) {
        ConnectorLog::Error("Failed to poll the running job: " + ConnectorLog::ExceptionText(std::current_exception()));
        currentJob_.reset();
        return;
    }
    // The slot is freed before the end method runs, so an end method that throws cannot block the
    // queue. A request it puts back waits in jobQueue_ for a later frame.
    currentJob_.reset();
    try {
        job->InvokeEndMethod();
    } catch (...) {
        ConnectorLog::Error("Failed to end a queued job: " + ConnectorLog::ExceptionText(std::current_exception()));
    }
}

QueueJobStartMethodReturn QueueExecutor::StartRequestJob(const std::shared_ptr<RawRequest>& raw,
                                                         const InternalRequestReceiver& receiver) {
    raw->userId(userId_);
    // Both closures share this one response: DoneMethod polls the transfer and EndMethod reads its
    // answer with the key and salt kept beside it.
    auto sent = std::make_shared<ExecuteResponse>(ExecuteRequest(*raw));
    QueueJobStartMethodReturn started;
    started.DoneMethod = [sent] { return sent->Response->Done(); };
    started.EndMethod = [this, raw, receiver, sent] { EndRequestJob(raw, receiver, *sent); };
    return started;
}

ExecuteResponse QueueExecutor::ExecuteRequest(RawRequest& rawRequest) {
    // Session and time are written before the request is signed and serialized, so both steps see
    // the final values. A retry passes through here again and replaces them.
    rawRequest.session(session_);
    rawRequest.localTimestamp(std::to_string(Utils::GetLocalEpochTimestamp()));
    Velmora::SignRequest(rawRequest, secrets_ ? *secrets_ : *ConnectorSecrets::Default());
    SerializedRequest serialized = Velmora::SerializeRequest(rawRequest, sharedKey_);

    HttpHeaders headers;
    headers.emplace_back("Content-Type", "application/json");
    headers.emplace_back("User-Agent", userAgent_);
    headers.emplace_back("payload-session", Encryption::ByteArrayToHexString(serialized.EncryptionSalt));
    const std::string url = GetURL(UriOf(rawRequest));

    if (ConnectorLog::ShouldLog(LogLevel::Debug)) {
        ConnectorLog::Debug("Request(" + url + "):" + CredentialMask::MaskedJsonText(rawRequest.requestData));
    }
    if (!executor_) throw std::logic_error("QueueExecutor has no HttpExecutor");
    ExecuteResponse response;
    response.Response = executor_->Request(url, serialized.EncryptedBody, headers);
    if (!response.Response) throw std::logic_error("the HttpExecutor returned no response");
    // The serialized form is kept with the transfer because its key and salt are needed to decrypt
    // the answer. It is moved only after the body has been handed to the executor.
    response.Request = std::move(serialized);
    return response;
}

std::string QueueExecutor::GetURL(const std::string& uri) const {
    // Application 1 has its own path: "/common/x" becomes "/kestro/x". The two endings named here
    // keep the common address.
    if (applicationId_ == 1 && !EndsWith(uri, "listExternalInvites") && !EndsWith(uri, "registerCustomEvent")) {
        return apiUrl_ + ReplaceAll(uri, "/common/", "/kestro/");
    }
    return apiUrl_ + uri;
}

double QueueExecutor::QueueWait() {
    // From a multiplier of 0 the pauses are 5, 10, 20, 40, 80 and then 120 seconds, since 160 is
    // cut to the cap. The multiplier belongs to the executor, not to a request, so failures of
    // different requests lengthen the same pause.
    const double pause = std::min(5.0 * std::pow(2.0, queueWaitMultiplier_), 120.0);
    queueWait_ = pause;
    queueWaitTick_ = clock_->Now();
    if (pause < 120.0) ++queueWaitMultiplier_;  // stays put at the cap so it cannot overflow
    return pause;
}

void QueueExecutor::EndRequestJob(const std::shared_ptr<RawRequest>& raw, const InternalRequestReceiver& receiver,
                                  ExecuteResponse& sent) {
    bool requeued = false;
    try {
        // A request put back has already been marked as queued by QueueRequest, so the mark may be
        // cleared only when the outcome is final.
        requeued = EndRequestJobOutcome(raw, receiver, sent);
    } catch (...) {
        // The job ends here; a stored request must be queueable again.
        raw->Queued = false;
        // Passed on to Update(), which logs it.
        throw;
    }
    if (!requeued) raw->Queued = false;
}

// Returns true when the request was queued again.
bool QueueExecutor::EndRequestJobOutcome(const std::shared_ptr<RawRequest>& raw,
                                         const InternalRequestReceiver& receiver, ExecuteResponse& sent) {
    HttpResponse& response = *sent.Response;
    const std::string url = GetURL(UriOf(*raw));

    if (response.Error()) {
        // The limit counts retries, not sends. With a limit of 1, the first failure finds 0
        // retries and queues again with 1; the second finds 1 and gives up, after two sends.
        if (raw->LimitedRetries && raw->Retries >= raw->RetryLimit) {
            QueueWaitReset();
            const std::string text =
                "max (" + std::to_string(raw->RetryLimit) + ") retries reached for " + url + ", aborting!!";
            ConnectorLog::Info(text);
            // Giving up after lost connections also deletes the stored copy, unlike
            // NotTheServiceAnswer, which keeps it.
            if (raw->Persisted) RemovePersistedRequest(raw);
            if (receiver)
                receiver(std::string(), std::make_shared<ConnectorError>(text, ConnectorErrorReason::ConnectionLost));
            return false;
        }
        const double pause = QueueWait();
        if (raw->LimitedRetries) {
            ConnectorLog::Info("Request(" + url +
                               "): Failed to connect, retry attempts: " + std::to_string(raw->Retries) +
                               " - Next retry in " + InvariantText::Of(pause) + " seconds");
            ++raw->Retries;
            // The store is told of the new count, because the request it holds has changed.
            if (raw->Persisted) persisted_->Changed(raw);
        } else {
            ConnectorLog::Info("Request(" + url + "): Failed to connect, retrying in " + InvariantText::Of(pause) +
                               " sec, reason=" + response.ErrorMessage());
        }
        // Put at the front, so requests queued later do not overtake it; the pause set above holds
        // back the whole queue.
        QueueRequest(raw, receiver, true);
        return true;
    }

    const std::int32_t status = response.Status();
    // A 500 is how the service reports its own errors, in an encrypted body. If that body cannot
    // be read, the answer is treated as coming from something else on the way.
    if (status == 500) {
        std::shared_ptr<ServerError> error;
        try {
            const std::string body = Velmora::DeserializeResponseToString(sent.Request.EncryptionKey,
                                                                          sent.Request.EncryptionSalt, response.Body());
            if (ConnectorLog::ShouldLog(LogLevel::Warn)) {
                ConnectorLog::Warn(CredentialMask::MaskedBodyText(body, "Received Response(" + url + "): "));
            }
            error = Velmora::DeserializeErrorResponse(body);
        } catch (const std::exception& failure) {
            return NotTheServiceAnswer(raw, receiver, UndecodableAnswer(failure), true);
        }
        // A readable error proves the service was reached, so the connection backoff starts over.
        QueueWaitReset();
        if (error->ServerMessage && *error->ServerMessage == ServerError::FORCE_UPGRADE) {
            // The handlers run before stop_ is set. A stored request is not removed in this case,
            // so it remains in the store while Update() sends nothing more.
            RaiseForceUpgradeReceived();
            stop_ = true;
        } else if (raw->Persisted) {
            RemovePersistedRequest(raw);
        }
        if (receiver) receiver(std::string(), error);
        return false;
    }

    if (status == 200) {
        std::string body;
        try {
            body = Velmora::DeserializeResponseToString(sent.Request.EncryptionKey, sent.Request.EncryptionSalt,
                                                        response.Body());
        } catch (const std::exception& undecryptable) {
            return NotTheServiceAnswer(raw, receiver, UndecodableAnswer(undecryptable), true);
        }
        QueueWaitReset();
        if (ConnectorLog::ShouldLog(LogLevel::Info)) {
            ConnectorLog::Info(CredentialMask::MaskedBodyText(body, "Received Response(" + url + "): "));
        }
        // Removed before the receiver is called, so a receiver that throws does not leave an
        // answered request in the store.
        if (raw->Persisted) RemovePersistedRequest(raw);
        if (receiver) receiver(body, nullptr);
        return false;
    }

    ConnectorLog::Warn("server returned an invalid status code (" + std::to_string(status) + ")");
    // Passing false leaves the backoff as it is for a request that is not stored, since a bare
    // status code does not show that the service answered.
    return NotTheServiceAnswer(raw, receiver,
                               std::make_shared<ConnectorError>("invalid status code (" + std::to_string(status),
                                                                ConnectorErrorReason::InvalidHTTPStatusCode),
                               false);
}

// A load balancer's 503, a proxy's page, a body that does not decrypt: the service has not
// seen the request, or cannot be told to have. A stored request (a purchase, say) is kept and
// tried again after a pause, within its retry limit; any other request fails at once.
bool QueueExecutor::NotTheServiceAnswer(const std::shared_ptr<RawRequest>& raw, const InternalRequestReceiver& receiver,
                                        const std::shared_ptr<Error>& failure, bool answered) {
    const std::string url = GetURL(UriOf(*raw));
    if (!raw->Persisted) {
        if (answered) QueueWaitReset();
        if (receiver) receiver(std::string(), failure);
        return false;
    }
    // At the limit the request is given up for now but not deleted. Returning false lets
    // EndRequestJob clear its queued mark, so a later QueuePersistedRequests can send it again.
    if (raw->LimitedRetries && raw->Retries >= raw->RetryLimit) {
        QueueWaitReset();
        ConnectorLog::Info("max (" + std::to_string(raw->RetryLimit) + ") retries reached for " + url +
                           ", the request stays stored");
        if (receiver) receiver(std::string(), failure);
        return false;
    }
    const double pause = QueueWait();
    ConnectorLog::Info("Request(" + url + "): not an answer of the service (" + failure->Message +
                       "), the request stays stored - Next retry in " + InvariantText::Of(pause) + " seconds");
    if (raw->LimitedRetries) {
        // Requests without a limit are retried without counting, so there is nothing new to store
        // for them.
        ++raw->Retries;
        persisted_->Changed(raw);
    }
    QueueRequest(raw, receiver, true);
    return true;
}

void QueueExecutor::PersistRequest(const std::shared_ptr<RawRequest>& rawRequest) {
    persisted_->Add(rawRequest);
}

void QueueExecutor::RemovePersistedRequest(const std::shared_ptr<RawRequest>& rawRequest) {
    persisted_->Remove(rawRequest);
}

void QueueExecutor::WritePersistedRequests() {
    persisted_->Finish();
}

std::optional<std::string> QueueExecutor::PersistedRequestsWriteFailure() const {
    return persisted_->Failure();
}

void QueueExecutor::QueuePersistedRequests() {
    auto stored = persisted_->Read();
    if (!stored || !stored->Requests) return;
    persisted_->Prepare();
    for (const auto& raw : *stored->Requests) {
        // Requests that still have a job are passed over, so calling this again does not send them
        // twice.
        if (!raw || raw->Queued) continue;
        // A parked request is released with its receiver at login; queueing it here too
        // would send it twice.
        const bool parked = std::any_of(waitingForLoginQueue_.begin(), waitingForLoginQueue_.end(),
                                        [&](const WaitingForLoginRequest& waiting) { return waiting.Request == raw; });
        if (parked) continue;
        // Stored requests go to the back in their stored order and without a receiver, so their
        // answers are not handed to any callback.
        QueueRequest(raw, nullptr, false);
    }
}

void QueueExecutor::ListenToRequests(ResponseListener listener, const std::vector<std::type_index>& requestTypes) {
    // Each listed type gets its own copy of the listener; a type listed twice makes it run twice.
    for (const auto& type : requestTypes) listeners_[type].push_back(listener);
}

void QueueExecutor::NotifyListeners(const std::optional<std::type_index>& requestType,
                                    const std::shared_ptr<Response>& response) {
    if (!requestType) return;
    auto found = listeners_.find(*requestType);
    if (found == listeners_.end()) return;
    const std::vector<ResponseListener> listeners = found->second;  // a listener may add listeners
    for (const auto& listener : listeners) {
        try {
            // Each call is guarded on its own, so a listener that throws does not keep the later
            // ones from being told.
            listener(*requestType, response);
        } catch (...) {
            ConnectorLog::Error("An error occured when executing a request listener (" +
                                Demangled(listener.target_type()) + ")");
            ConnectorLog::Error(ConnectorLog::ExceptionText(std::current_exception()));
        }
    }
}

void QueueExecutor::LogReceiverFailure(const std::type_info& receiver, std::exception_ptr failure) {
    ConnectorLog::Error("An error occured when executing a request receiver (" + Demangled(receiver) + ")");
    ConnectorLog::Error(ConnectorLog::ExceptionText(failure));
}

// Logs the failure and wraps it as a deserialization error; the callers pass the result to
// NotTheServiceAnswer, which decides between a retry and the receiver.
std::shared_ptr<Error> QueueExecutor::UndecodableAnswer(const std::exception& failure) {
    const std::string text = std::string("the answer cannot be decoded: ") + failure.what();
    ConnectorLog::Warn(text);
    return std::make_shared<ConnectorError>(text, ConnectorErrorReason::DeserializationError);
}

QueueExecutor::HandlerId QueueExecutor::AddForceUpgradeReceivedHandler(FuncVoid handler) {
    std::lock_guard guard(forceUpgradeLock_);
    // The id is taken under the same lock that guards the list, so two threads adding handlers
    // cannot get the same one.
    const HandlerId id = nextHandlerId_++;
    forceUpgradeHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void QueueExecutor::RemoveForceUpgradeReceivedHandler(HandlerId id) {
    std::lock_guard guard(forceUpgradeLock_);
    // An unknown id matches nothing and leaves the list as it was.
    forceUpgradeHandlers_.erase(std::remove_if(forceUpgradeHandlers_.begin(), forceUpgradeHandlers_.end(),
                                               [id](const auto& entry) { return entry.first == id; }),
                                forceUpgradeHandlers_.end());
}

void QueueExecutor::RaiseForceUpgradeReceived() {
    std::vector<std::pair<HandlerId, FuncVoid>> handlers;
    {
        std::lock_guard guard(forceUpgradeLock_);
        // The handlers are copied under the lock and called outside it, so one may add or remove
        // handlers without a deadlock. Such a change takes effect from the next raise; a handler
        // removed meanwhile is still called in this one.
        handlers = forceUpgradeHandlers_;
    }
    for (const auto& [id, handler] : handlers) {
        try {
            if (handler) handler();
        } catch (...) {
            ConnectorLog::Error("An error occured when executing a force upgrade handler: " +
                                ConnectorLog::ExceptionText(std::current_exception()));
        }
    }
}

}  // namespace VelmoraConnector
