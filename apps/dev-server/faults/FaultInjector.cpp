/*
 * Decides which connections and calls fail on purpose. URIs lose their leading slashes both when
 * configured and when looked up, so "/user/login" and "user/login" meet. Connections are counted
 * instead of matched, in atomics that threads share.
 */
#include "apps/dev-server/faults/FaultInjector.h"

#include <stdexcept>
#include <utility>

namespace DevServer {
namespace {

std::string TrimSlashes(std::string uri) {
    while (!uri.empty() && uri.front() == '/') uri.erase(uri.begin());
    return uri;
}

}  // namespace

FaultInjector::FaultInjector(Settings settings) : settings_(std::move(settings)) {
    std::map<std::string, int> status;
    for (auto& [uri, code] : settings_.FixedStatus) status[TrimSlashes(uri)] = code;
    settings_.FixedStatus = std::move(status);
    std::set<std::string> garbage;
    for (const auto& uri : settings_.GarbageBody) garbage.insert(TrimSlashes(uri));
    settings_.GarbageBody = std::move(garbage);
}

bool FaultInjector::ShouldDropConnection() {
    // fetch_add returns the count before the addition, so numbers start at 1: with a setting of 2,
    // connections 1 and 2 are dropped and 3 passes.
    const std::int64_t number = connections_.fetch_add(1) + 1;
    if (number > settings_.DropFirstConnections) return false;
    dropped_.fetch_add(1);
    return true;
}

std::optional<int> FaultInjector::FixedStatusFor(const std::string& uri) const {
    auto it = settings_.FixedStatus.find(TrimSlashes(uri));
    if (it == settings_.FixedStatus.end()) return std::nullopt;
    return it->second;
}

bool FaultInjector::GarbageBodyFor(const std::string& uri) const {
    return settings_.GarbageBody.count(TrimSlashes(uri)) > 0;
}

std::pair<std::string, int> FaultInjector::ParseFixedStatus(const std::string& text) {
    // The last '=' splits the text, so a URI may hold one itself: "a=b=503" gives "a=b" and 503.
    const auto equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) {
        throw std::invalid_argument("expected URI=STATUS, got \"" + text + "\"");
    }
    std::size_t used = 0;
    int status = 0;
    try {
        status = std::stoi(text.substr(equals + 1), &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // For "503x" stoi uses 3 of 4 characters, and a failed parse leaves 0 used, so both are
    // refused.
    if (used != text.size() - equals - 1 || status < 100 || status > 599) {
        throw std::invalid_argument("the status in \"" + text + "\" must be a number from 100 to 599");
    }
    return {TrimSlashes(text.substr(0, equals)), status};
}

}  // namespace DevServer
