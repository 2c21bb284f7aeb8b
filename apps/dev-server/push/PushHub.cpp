/*
 * Passes messages from threads that announce a change to threads that poll for it.
 * NotifyObservable adds to the per-user queues and wakes the waiting Take calls; each looks at its
 * own user's queue and, if there is something in it, empties it in one go. One mutex guards the
 * queues, the counters and the shutdown flag, and a waiting poll releases it so that others can
 * get in.
 */
#include "apps/dev-server/push/PushHub.h"

#include <algorithm>
#include <set>

namespace DevServer {

nlohmann::json PushHub::NotifyObservableMessage(const std::string& path) {
    // The payload travels as JSON text inside a string, not as a nested object, so the receiver
    // has to parse it separately.
    const nlohmann::json payload = {{"type", "NOTIFY_OBSERVABLE"}, {"observablePath", path}};
    return nlohmann::json{
        {"velmora.type", "velmora.client.push"},
        {"velmora.client.push.type", "NOTIFY_OBSERVABLE"},
        {"velmora.client.push.payload", payload.dump()},
    };
}

void PushHub::NotifyObservable(const std::vector<std::int64_t>& userIds, const std::string& path) {
    const nlohmann::json message = NotifyObservableMessage(path);
    const std::set<std::int64_t> users(userIds.begin(), userIds.end());
    {
        std::lock_guard lock(mutex_);
        for (const auto userId : users) {
            if (userId == 0) continue;
            auto& queue = queues_[userId];
            if (std::find(queue.begin(), queue.end(), message) != queue.end()) {
                ++coalesced_;
                continue;
            }
            queue.push_back(message);
            ++queued_;
            // Trimming follows the insert: with a limit of 100, the 101st message pushes out the
            // first.
            while (queue.size() > settings_.QueueLimit) {
                queue.pop_front();
                ++dropped_;
            }
        }
    }
    // All users share one condition variable, so waking a single thread could pick another user's
    // poll and leave the right one asleep.
    arrived_.notify_all();
}

std::vector<nlohmann::json> PushHub::Take(std::int64_t userId, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    auto hasMessages = [&] {
        auto it = queues_.find(userId);
        return it != queues_.end() && !it->second.empty();
    };
    wait = std::clamp(wait, std::chrono::milliseconds(0), settings_.MaxWait);
    if (!hasMessages() && wait.count() > 0 && !shutdown_) {
        if (waiting_ < settings_.MaxWaitingPolls) {
            ++waiting_;
            ++longPolls_;
            // The condition is tested again on each wake, so a message for another user leaves
            // this poll waiting for the rest of its time.
            arrived_.wait_for(lock, wait, [&] { return shutdown_ || hasMessages(); });
            --waiting_;
        } else {
            // Every held poll keeps one of the server's workers: past the limit a poll is
            // answered at once, so ordinary requests always find a worker.
            ++answeredAtOnce_;
        }
    }
    std::vector<nlohmann::json> messages;
    // Looked up afresh because the queues may have changed while the wait had released the lock.
    // Erasing the whole entry keeps users with nothing queued out of the map.
    if (auto it = queues_.find(userId); it != queues_.end()) {
        messages.assign(std::make_move_iterator(it->second.begin()), std::make_move_iterator(it->second.end()));
        queues_.erase(it);
    }
    delivered_ += static_cast<std::int64_t>(messages.size());
    return messages;
}

void PushHub::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a poll cannot miss it between testing the flag and starting to
        // wait.
        shutdown_ = true;
    }
    arrived_.notify_all();
}

nlohmann::json PushHub::Stats() const {
    std::lock_guard lock(mutex_);
    std::size_t waitingMessages = 0;
    for (const auto& [user, queue] : queues_) waitingMessages += queue.size();
    return nlohmann::json{
        {"queued", queued_},
        {"coalesced", coalesced_},
        {"dropped", dropped_},
        {"delivered", delivered_},
        {"waitingMessages", waitingMessages},
        {"longPolls", longPolls_},
        {"longPollsWaiting", waiting_},
        {"pollsAnsweredAtOnce", answeredAtOnce_},
    };
}

}  // namespace DevServer
