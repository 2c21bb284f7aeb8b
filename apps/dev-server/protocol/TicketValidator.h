#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace DevServer {

// Recomputes a request's ticket the way the client signs it: SHA-1 of signing salt, version,
// method, session (or the fallback word when null) and the timestamp, 40 lower-case hex digits.
class TicketValidator {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds since 1970

    // `maxSkewMs` 0 accepts any timestamp; otherwise one further off than that is refused.
    TicketValidator(std::string signingSalt, std::string sessionFallback, std::int64_t maxSkewMs, Clock clock);

    // The last piece of the URI split at "/".
    static std::string Method(const std::string& uri);
    std::string Expected(const std::string& uri, const nlohmann::json& request) const;
    // Whether a decimal timestamp text is a 64-bit number at most `maxSkewMs` from `nowMs`;
    // computed without overflow for any text.
    static bool WithinSkew(const std::string& timestamp, std::int64_t nowMs, std::int64_t maxSkewMs);
    // Throws ServerFailure("invalid ticket", ...) when the ticket or its timestamp is wrong.
    void Check(const std::string& uri, const nlohmann::json& request) const;

private:
    std::string signingSalt_;
    std::string sessionFallback_;
    std::int64_t maxSkewMs_;
    Clock clock_;
};

}  // namespace DevServer
