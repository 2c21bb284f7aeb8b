/*
 * Checks that a request was signed with the salt and, if a skew limit is set, that it was sent
 * recently. Check needs the ticket and timestamp as strings, compares the ticket with the one
 * Expected rebuilds from the request, and only then holds the timestamp against the clock. Each
 * refusal has the same message and its own description.
 */
#include "apps/dev-server/protocol/TicketValidator.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <utility>

#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SecretHasher.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/JsonValue.h"

namespace DevServer {
namespace {

// Folds the digest to lower case whatever case sha1 returns; the cast to unsigned char keeps
// tolower's argument in its defined range.
std::string LowerHexSha1(const std::string& text) {
    std::string hex = VelmoraConnector::Encryption::sha1(text);
    for (auto& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return hex;
}

// Gives null both for a missing key and for a request that is not an object, so callers test one
// thing.
const nlohmann::json* Member(const nlohmann::json& request, const char* key) {
    if (!request.is_object()) return nullptr;
    auto it = request.find(key);
    return it == request.end() ? nullptr : &*it;
}

}  // namespace

TicketValidator::TicketValidator(std::string signingSalt, std::string sessionFallback, std::int64_t maxSkewMs,
                                 Clock clock)
    : signingSalt_(std::move(signingSalt)),
      sessionFallback_(std::move(sessionFallback)),
      maxSkewMs_(maxSkewMs),
      clock_(std::move(clock)) {}

bool TicketValidator::WithinSkew(const std::string& timestamp, std::int64_t nowMs, std::int64_t maxSkewMs) {
    std::int64_t sent = 0;
    const char* end = timestamp.data() + timestamp.size();
    const auto [stop, error] = std::from_chars(timestamp.data(), end, sent);
    // Comparing stop with end refuses trailing text: from "123abc" from_chars would read 123 and
    // report no error.
    if (timestamp.empty() || error != std::errc() || stop != end) return false;
    // now - sent can overflow for extreme texts: such a timestamp is simply too far off.
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(nowMs, sent, &difference)) return false;
    // The smallest value has no positive counterpart, so negating it below would overflow.
    if (difference == std::numeric_limits<std::int64_t>::min()) return false;
    return (difference < 0 ? -difference : difference) <= maxSkewMs;
}

std::string TicketValidator::Method(const std::string& uri) {
    // "/common/user/get" gives "get"; a URI without a slash is taken whole.
    const auto slash = uri.rfind('/');
    return slash == std::string::npos ? uri : uri.substr(slash + 1);
}

std::string TicketValidator::Expected(const std::string& uri, const nlohmann::json& request) const {
    const auto* version = Member(request, "version");
    const auto* session = Member(request, "session");
    const auto* timestamp = Member(request, "timestamp");
    std::string text = signingSalt_;
    if (version && version->is_string()) text += version->get<std::string>();
    text += Method(uri);
    // A missing session counts as null and signs the fallback; one of another type, such as a
    // number, adds nothing to the text.
    if (session == nullptr || session->is_null()) {
        text += sessionFallback_;
    } else if (session->is_string()) {
        text += session->get<std::string>();
    }
    if (timestamp && timestamp->is_string()) text += timestamp->get<std::string>();
    return LowerHexSha1(text);
}

void TicketValidator::Check(const std::string& uri, const nlohmann::json& request) const {
    const auto* ticket = Member(request, "ticket");
    const auto* timestamp = Member(request, "timestamp");
    if (ticket == nullptr || !ticket->is_string() || timestamp == nullptr || !timestamp->is_string()) {
        throw ServerFailure("invalid ticket", "the request carries no ticket or timestamp");
    }
    if (!SecretHasher::Equal(ticket->get<std::string>(), Expected(uri, request))) {
        throw ServerFailure("invalid ticket", "the ticket does not match the request's signed fields");
    }
    // get_ref needs a string, which the first test has ensured. A limit of 0 or less skips the
    // clock altogether.
    if (maxSkewMs_ > 0 && !WithinSkew(timestamp->get_ref<const std::string&>(), clock_(), maxSkewMs_)) {
        throw ServerFailure("invalid ticket", "the ticket's timestamp is too far from the server's clock");
    }
}

}  // namespace DevServer
