#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connector/push/FirebaseClientPushReceiver.h"
#include "connector/queue/ExecuteResponse.h"
#include "connector/queue/IClock.h"
#include "connector/queue/QueueExecutor.h"

namespace VelmoraConnector {

// Fetches push data messages from the local development backend by long polling and hands
// each to OnFirebaseMessage, as a host does with the real push service's messages. The poll
// is its own transfer, signed and encrypted like every request but not queued, so it never
// holds up the queue (which sends one job at a time). The host calls Update() once per frame;
// polls start only while someone is logged in and the queue is not stopped. Failures are retried after 1 s, doubling up
// to 30 s.
class DevPushPoller {
public:
    static constexpr double kFirstRetrySeconds = 1;
    static constexpr double kMaxRetrySeconds = 30;
    // After a poll that brought nothing, wait this long before the next (a server that does
    // not hold polls must not be asked every frame).
    static constexpr double kIdleSpacingSeconds = 0.5;

    DevPushPoller(std::shared_ptr<QueueExecutor> queue, std::shared_ptr<FirebaseClientPushReceiver> receiver,
                  std::int32_t waitMillis = 20000);
    ~DevPushPoller();
    DevPushPoller(const DevPushPoller&) = delete;
    DevPushPoller& operator=(const DevPushPoller&) = delete;

    void Update();

    bool Polling() const { return inFlight_.has_value(); }
    std::int64_t PollsAnswered() const { return pollsAnswered_; }
    std::int64_t MessagesReceived() const { return messagesReceived_; }
    double CurrentRetryPause() const { return retryPause_; }
    void SetClock(std::shared_ptr<IClock> clock);

    // The data maps of an answer body {"messages":[{...}, ...]}; only string members of each
    // message are kept. Throws on a body that is not that shape.
    static std::vector<std::map<std::string, std::string>> ParseMessages(const std::string& body);

private:
    void StartPoll();
    void FinishPoll();
    void Failed(const std::string& reason);

    std::shared_ptr<QueueExecutor> queue_;
    std::shared_ptr<FirebaseClientPushReceiver> receiver_;
    std::int32_t waitMillis_;
    std::shared_ptr<IClock> clock_;
    std::optional<ExecuteResponse> inFlight_;
    double nextPollAt_ = 0;
    double retryPause_ = 0;
    std::int64_t pollsAnswered_ = 0;
    std::int64_t messagesReceived_ = 0;
};

}  // namespace VelmoraConnector
