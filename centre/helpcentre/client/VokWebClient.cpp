/*
 * Turns the client's settings into one blocking GET and returns the body or throws. The address is
 * checked first, then the time-out becomes the shorter of the client's own and what is left until
 * Deadline, and the status is judged last.
 */
#include "centre/helpcentre/client/VokWebClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

#include "centre/helpcentre/client/HelpCenterError.h"
#include "platform/net/HttpGet.h"

namespace VokCenterTool {
namespace {
constexpr long kDefaultTimeOutMilliseconds = 10'000;
constexpr double kLongestTimeOutMilliseconds = 24.0 * 3600.0 * 1000.0;
}  // namespace

long VokWebClient::TimeOutMilliseconds() const {
    const double ms = std::trunc(static_cast<double>(TimeOutSeconds) * 1000.0);
    if (!(ms >= 1.0)) return kDefaultTimeOutMilliseconds;  // NaN, zero, negative, under a millisecond
    // Capped before the cast, since converting infinity or a huge double to long is undefined;
    // 86,400,000 fits even a 32-bit long.
    if (ms > kLongestTimeOutMilliseconds) return static_cast<long>(kLongestTimeOutMilliseconds);
    return static_cast<long>(ms);
}

std::string VokWebClient::DownloadString(const std::string& address) const {
    // Only over TLS: a plain address would carry the user's language and reading in the clear and
    // let anyone on the way change the articles.
    if (address.size() < 8 || !std::equal(address.begin(), address.begin() + 8, "https://", [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        }))
        throw HelpCenterError("GET " + address + ": only https addresses are fetched");
    Net::HttpGet::Options options;
    options.tls.caFile = CaFile;
    options.timeoutMilliseconds = TimeOutMilliseconds();
    if (Deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(*Deadline - std::chrono::steady_clock::now());
        // Under a millisecond left truncates to 0 and must stop here, or it would be passed on as
        // a time-out of 0.
        if (left.count() <= 0) throw Net::TransferError("GET " + address + ": no time is left of the list's time-out");
        options.timeoutMilliseconds = std::min<long>(options.timeoutMilliseconds, static_cast<long>(left.count()));
    }
    options.maxBodyBytes = kMaxAnswerBytes;
    options.maxExpansion = kMaxExpansion;
    options.cancelled = Cancelled;
    Net::HttpGet::Result result = Net::HttpGet::Fetch(address, options);
    if (result.status < 200 || result.status > 299)
        throw HelpCenterError("GET " + address + ": status " + std::to_string(result.status), result.status);
    // A member of a local is not moved implicitly; without the move the body would be copied.
    return std::move(result.body);
}

}  // namespace VokCenterTool
