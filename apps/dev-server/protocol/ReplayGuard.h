#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>

namespace DevServer {

// Remembers the signed requests seen within the clock window, so the same bytes sent again
// are refused: a client never resends identical bytes (every send has a fresh vector and
// timestamp), so a repeat is a replay. Entries older than the window are forgotten, as their
// timestamps would be refused anyway.
class ReplayGuard {
public:
    explicit ReplayGuard(std::int64_t windowMs) : windowMs_(windowMs) {}

    // False when `key` was already seen within the window; otherwise remembers it.
    bool FirstSight(const std::string& key, std::int64_t nowMs);
    std::size_t Remembered() const;

private:
    void Forget(std::int64_t nowMs);

    std::int64_t windowMs_;
    mutable std::mutex mutex_;
    std::unordered_set<std::string> seen_;
    std::deque<std::pair<std::int64_t, std::string>> order_;  // (seen at, key), oldest first
};

}  // namespace DevServer
