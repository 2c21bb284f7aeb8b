#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/host/HostMessage.h"

namespace Host {

// Messages from the host waiting for the main thread. The host may post from any thread; the
// scene object they are addressed to takes them in its frame, in the order they were posted.
class HostMessageQueue {
public:
    void Post(HostMessage message);

    // Moves the messages for `target` into `out` (appending), leaving the others queued.
    // Returns how many were taken.
    std::size_t TakeFor(std::string_view target, std::vector<HostMessage>& out);

    std::size_t size() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<HostMessage> queue_;
};

}  // namespace Host
