/*
 * Runs one push poll at a time, driven by Update(): with no poll in flight it waits for
 * nextPollAt_, builds and sends a request through the queue executor's signing and encryption,
 * then checks for completion on later frames. A finished answer is decrypted, split into string
 * maps and handed to the receiver one by one. Success and failure meet again in nextPollAt_, which
 * holds the earliest time of the next poll, and retryPause_, which holds the current backoff.
 */
#include "connector/push/DevPushPoller.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "connector/Velmora.h"
#include "connector/json/JsonValue.h"
#include "connector/log/ConnectorLog.h"
#include "connector/push/DevPushPollRequest.h"
#include "connector/queue/SystemClock.h"
#include "connector/request/InvariantText.h"
#include "connector/request/internal/RawRequest.h"
#include "connector/response/ServerError.h"

namespace VelmoraConnector {

DevPushPoller::DevPushPoller(std::shared_ptr<QueueExecutor> queue, std::shared_ptr<FirebaseClientPushReceiver> receiver,
                             std::int32_t waitMillis)
    : queue_(std::move(queue)),
      receiver_(std::move(receiver)),
      waitMillis_(std::clamp<std::int32_t>(waitMillis, 0, DevPushPollRequest::kMaxWaitMillis)),
      clock_(std::make_shared<SystemClock>()) {}

DevPushPoller::~DevPushPoller() = default;

// A null clock brings back the system clock, so clock_ can be used without a check.
void DevPushPoller::SetClock(std::shared_ptr<IClock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

void DevPushPoller::Update() {
    if (inFlight_) {
        bool done = false;
        try {
            // A transfer that throws while being asked counts as a failed poll: Failed() drops it
            // and sets the pause.
            done = inFlight_->Response->Done();
        } catch (const std::exception& e) {
            Failed(std::string("polling failed: ") + e.what());
            return;
        }
        if (done) FinishPoll();
        return;
    }
    // Nobody to poll for, or the queue stopped (a forced upgrade): no new polls.
    if (queue_->IsLoggedOut() || queue_->Stop() || clock_->Now() < nextPollAt_) return;
    StartPoll();
}

void DevPushPoller::StartPoll() {
    DevPushPollRequest request;
    request.waitMillis = waitMillis_;
    try {
        queue_->FillCommonFields(request);
        std::shared_ptr<RawRequest> raw = Velmora::SerializeRequest(request);
        // The user must be set before ExecuteRequest, which signs and serializes the request; a
        // queued job gets its user the same way in StartRequestJob.
        raw->userId(queue_->UserId());
        inFlight_ = queue_->ExecuteRequest(*raw);
    } catch (const std::exception& e) {
        Failed(std::string("cannot start a push poll: ") + e.what());
    }
}

void DevPushPoller::FinishPoll() {
    // The poll is moved out and inFlight_ cleared before anything is delivered, so Polling() is
    // already false when the receiver runs. The local copy keeps the key and salt that decrypt the
    // body.
    ExecuteResponse sent = std::move(*inFlight_);
    inFlight_.reset();
    HttpResponse& response = *sent.Response;
    if (response.Error()) {
        Failed("push poll failed: " + response.ErrorMessage());
        return;
    }
    const std::int32_t status = response.Status();
    std::vector<std::map<std::string, std::string>> messages;
    try {
        const std::string body = Velmora::DeserializeResponseToString(sent.Request.EncryptionKey,
                                                                      sent.Request.EncryptionSalt, response.Body());
        if (status == 500) {
            auto error = Velmora::DeserializeErrorResponse(body);
            Failed("push poll refused: " + error->ServerMessage.value_or("") + " " +
                   error->ServerDescription.value_or(""));
            return;
        }
        if (status != 200) {
            Failed("push poll answered with status " + std::to_string(status));
            return;
        }
        messages = ParseMessages(body);
    } catch (const std::exception& e) {
        Failed(std::string("push poll answer could not be read: ") + e.what());
        return;
    }
    retryPause_ = 0;
    ++pollsAnswered_;
    // An idle answer waits 0.5 s; after one with messages 0 removes the wait, so a backlog is
    // fetched without the idle pause.
    nextPollAt_ = messages.empty() ? clock_->Now() + kIdleSpacingSeconds : 0;
    for (const auto& data : messages) {
        // Counted before delivery, so a message whose handling throws is counted too.
        ++messagesReceived_;
        try {
            receiver_->OnFirebaseMessage(data);
        } catch (const std::exception& e) {
            ConnectorLog::Error(std::string("a push message could not be handled: ") + e.what());
        }
    }
}

void DevPushPoller::Failed(const std::string& reason) {
    inFlight_.reset();
    // Repeated failures pause 1, 2, 4, 8, 16 and then 30 s, since 32 is cut to the cap. An
    // answered poll sets the pause to 0, which starts the series again.
    retryPause_ = retryPause_ == 0 ? kFirstRetrySeconds : std::min(retryPause_ * 2, kMaxRetrySeconds);
    nextPollAt_ = clock_->Now() + retryPause_;
    ConnectorLog::Warn(reason + "; next poll in " + InvariantText::Of(retryPause_) + " s");
}

std::vector<std::map<std::string, std::string>> DevPushPoller::ParseMessages(const std::string& body) {
    const JsonValue answer = JsonValue::parse(body);
    if (!answer.is_object()) throw std::runtime_error("the answer is not an object");
    std::vector<std::map<std::string, std::string>> messages;
    auto list = answer.find("messages");
    if (list == answer.end() || list->is_null()) return messages;
    if (!list->is_array()) throw std::runtime_error("\"messages\" is not a list");
    for (const auto& message : *list) {
        if (!message.is_object()) continue;
        std::map<std::string, std::string> data;
        for (const auto& [key, value] : message.items()) {
            // Other value types are left out: {"messages":[{"a":"x","n":5},7]} gives one map
            // holding just a=x, because the 7 is not an object.
            if (value.is_string()) data.emplace(key, value.get<std::string>());
        }
        messages.push_back(std::move(data));
    }
    return messages;
}

}  // namespace VelmoraConnector
