/*
 * Keeps host messages in one locked queue, from which messages are picked out by target name.
 */
#include "platform/host/HostMessageQueue.h"

#include <utility>

namespace Host {

void HostMessageQueue::Post(HostMessage message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

std::size_t HostMessageQueue::TakeFor(std::string_view target, std::vector<HostMessage>& out) {
    std::lock_guard lock(mutex_);
    std::size_t taken = 0;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->target == target) {
            // Moved out before the erase, which returns the next element, so neighbours for the
            // same target are not skipped and posting order holds.
            out.push_back(std::move(*it));
            it = queue_.erase(it);
            ++taken;
        } else {
            ++it;
        }
    }
    return taken;
}

std::size_t HostMessageQueue::size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void HostMessageQueue::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace Host
