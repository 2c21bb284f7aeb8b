/*
 * Keeps each key twice, in a set for lookup and in a queue by arrival for expiry, both changed
 * together under one mutex.
 */
#include "apps/dev-server/protocol/ReplayGuard.h"

namespace DevServer {

bool ReplayGuard::FirstSight(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // Expiring first lets a key from before the window count as new again.
    Forget(nowMs);
    if (!seen_.insert(key).second) return false;
    order_.emplace_back(nowMs, key);
    return true;
}

std::size_t ReplayGuard::Remembered() const {
    std::lock_guard lock(mutex_);
    return seen_.size();
}

void ReplayGuard::Forget(std::int64_t nowMs) {
    // A clock that steps back keeps entries longer, never shorter.
    while (!order_.empty() && nowMs - order_.front().first > windowMs_) {
        seen_.erase(order_.front().second);
        order_.pop_front();
    }
}

}  // namespace DevServer
