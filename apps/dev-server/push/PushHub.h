#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace DevServer {

// Stands in for the push service: data messages wait in a queue per user until that user's
// client fetches them with a long poll. Queues live in memory only, as pushes do.
class PushHub {
public:
    struct Settings {
        std::size_t QueueLimit = 100;     // per user; the oldest message goes first
        std::size_t MaxWaitingPolls = 4;  // long polls held at once; more are answered at once
        std::chrono::milliseconds MaxWait{25000};
    };

    explicit PushHub(Settings settings) : settings_(settings) {}

    // The push service's data message telling a client that the data under `path` changed.
    static nlohmann::json NotifyObservableMessage(const std::string& path);

    // Queues that message for every user named (0 and repeats skipped). A message equal to one
    // still waiting in a queue is not queued twice: the client refreshes once either way.
    void NotifyObservable(const std::vector<std::int64_t>& userIds, const std::string& path);
    // Hands out and forgets the user's waiting messages. While there are none it waits up to
    // `wait` (capped at MaxWait) when a long-poll slot is free, else it answers at once.
    std::vector<nlohmann::json> Take(std::int64_t userId, std::chrono::milliseconds wait);
    // Ends every wait now and every later one at once (the server is stopping).
    void Shutdown();

    // Counters for /dev/stats.
    nlohmann::json Stats() const;

private:
    Settings settings_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::unordered_map<std::int64_t, std::deque<nlohmann::json>> queues_;
    bool shutdown_ = false;
    std::size_t waiting_ = 0;
    std::int64_t queued_ = 0, coalesced_ = 0, dropped_ = 0, delivered_ = 0;
    std::int64_t longPolls_ = 0, answeredAtOnce_ = 0;
};

}  // namespace DevServer
