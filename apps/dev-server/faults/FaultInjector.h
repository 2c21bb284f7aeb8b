#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace DevServer {

// Faults a test asks for on the command line. Read by many connection threads at once: the
// settings are fixed after start-up, the connection counter is atomic.
class FaultInjector {
public:
    struct Settings {
        std::int64_t DropFirstConnections = 0;     // refuse the TLS handshake of the first N connections
        std::chrono::milliseconds AnswerDelay{0};  // wait before every protocol answer
        std::map<std::string, int> FixedStatus;    // URI -> status sent instead of an answer
        std::set<std::string> GarbageBody;         // URIs answered with 200 and bytes that do not decrypt
    };

    FaultInjector() = default;
    explicit FaultInjector(Settings settings);

    // Counts a new connection; true when it is one of those to drop.
    bool ShouldDropConnection();
    std::int64_t DroppedConnections() const { return dropped_.load(); }

    std::chrono::milliseconds AnswerDelay() const { return settings_.AnswerDelay; }
    std::optional<int> FixedStatusFor(const std::string& uri) const;
    bool GarbageBodyFor(const std::string& uri) const;

    // "URI=STATUS" as given on the command line; throws std::invalid_argument.
    static std::pair<std::string, int> ParseFixedStatus(const std::string& text);

private:
    Settings settings_;
    std::atomic<std::int64_t> connections_{0};
    std::atomic<std::int64_t> dropped_{0};
};

}  // namespace DevServer
