#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace DevServer {

// Counts what arrived and what was answered, per URI as it arrived, so a test can see what the
// server saw. Only counts: no bodies, no credentials.
class RequestStats {
public:
    void Received(const std::string& uri);
    void Answered(const std::string& uri, int status);
    nlohmann::json ToJson(std::int64_t droppedConnections) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::int64_t> received_;
    std::map<std::string, std::map<std::string, std::int64_t>> answered_;
};

}  // namespace DevServer
