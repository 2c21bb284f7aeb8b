/*
 * Keeps counters per URI behind one mutex, so worker threads can count while another takes a
 * consistent snapshot as JSON.
 */
#include "apps/dev-server/server/RequestStats.h"

namespace DevServer {

void RequestStats::Received(const std::string& uri) {
    std::lock_guard lock(mutex_);
    ++received_[uri];
}

void RequestStats::Answered(const std::string& uri, int status) {
    std::lock_guard lock(mutex_);
    // The status is stored as text because a map needs string keys to become a JSON object.
    ++answered_[uri][std::to_string(status)];
}

nlohmann::json RequestStats::ToJson(std::int64_t droppedConnections) const {
    std::lock_guard lock(mutex_);
    return nlohmann::json{{"received", received_}, {"answered", answered_}, {"droppedConnections", droppedConnections}};
}

}  // namespace DevServer
