/*
 * Plays the host's part inside the game's own process: a named call is recorded, checked against a
 * table of signatures, logged and then carried out. A video request ends in Answer, which posts
 * the result to the bridge as a message: at once, after a delay, or when the prompt's callback
 * runs. Delayed answers wait in pending_ until Advance has moved the clock far enough, so they
 * depend on Advance being called. The same clock stamps the records and log lines.
 */
#include "platform/host/DesktopHostActivity.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/engine/services/Services.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostCallError.h"

namespace Host {
namespace {

// The case numbers are the positions of the types in HostValue, so reordering that variant means
// changing this switch and HostValueKind.
std::string FormatValue(const HostValue& v) {
    switch (v.index()) {
        case 0:
            return "null";
        case 1:
            return std::get<bool>(v) ? "true" : "false";
        case 2:
            return std::to_string(std::get<std::int64_t>(v));
        case 3: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", std::get<double>(v));
            return buf;
        }
        default:
            return "\"" + std::get<std::string>(v) + "\"";
    }
}

// The signatures the activity offers: each method's argument kinds.
struct Signature {
    std::string_view method;
    int boolArguments;  // 0 or 1: every method takes nothing or one boolean
};
// A name missing here is refused before Call acts on it, so a new method needs a row as well as
// any branch there. "loadBanner" and "loadNative" have no branch: they are just recorded and
// logged.
constexpr Signature kMethods[] = {
    {"loadVideo", 1}, {"loadBanner", 1}, {"loadNative", 1},  {"openPolicy", 0},
    {"moreGame", 0},  {"exitGame", 0},   {"curPlatform", 0},
};

void CheckArguments(std::string_view method, std::span<const HostValue> arguments) {
    const Signature* sig = nullptr;
    for (const Signature& s : kMethods)
        if (s.method == method) sig = &s;
    if (!sig) throw HostCallError("the host activity has no method \"" + std::string(method) + "\"");
    const std::size_t expected = static_cast<std::size_t>(sig->boolArguments);
    if (arguments.size() != expected)
        throw HostCallError("\"" + std::string(method) + "\" takes " + std::to_string(expected) + " argument(s), got " +
                            std::to_string(arguments.size()));
    // With no argument expected there is nothing to check; for "loadVideo" an integer 1 is
    // refused, since kinds are not converted.
    for (const HostValue& a : arguments)
        if (!std::holds_alternative<bool>(a))
            throw HostCallError("\"" + std::string(method) + "\" takes a bool, got " + HostValueKind(a));
}

}  // namespace

DesktopHostActivity::DesktopHostActivity(HostBridge& bridge, DesktopHostOptions options)
    : bridge_(bridge), options_(std::move(options)) {}

std::string DesktopHostActivity::Describe(std::string_view method, std::span<const HostValue> arguments) {
    std::string line(method);
    line += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i) line += ", ";
        line += FormatValue(arguments[i]);
    }
    line += ')';
    return line;
}

HostValue DesktopHostActivity::Call(std::string_view method, std::span<const HostValue> arguments) {
    // Recorded before the check, so refused calls also show up in calls() and CallCount. The
    // arguments are copied because the span does not own them.
    calls_.push_back(
        CallRecord{std::string(method), std::vector<HostValue>(arguments.begin(), arguments.end()), time_});
    std::string line = Describe(method, arguments);
    try {
        CheckArguments(method, arguments);
    } catch (const HostCallError& e) {
        Write(line + " failed: " + e.what());
        throw;
    }

    if (method == "curPlatform") {
        Write(line + " -> " + options_.platformName);
        return options_.platformName;
    }
    Write(line);
    if (method == "loadVideo") {
        RequestVideo();
    } else if (method == "openPolicy") {
        if (!options_.policyUrl.empty()) Engine::Services::urlOpener().OpenURL(options_.policyUrl);
    } else if (method == "moreGame") {
        if (!options_.moreGamesUrl.empty()) Engine::Services::urlOpener().OpenURL(options_.moreGamesUrl);
    } else if (method == "exitGame") {
        exitRequested_ = true;
    }
    return {};
}

void DesktopHostActivity::RequestVideo() {
    if (prompt_) {
        // The callback keeps a bare pointer to this activity, which must still exist when the
        // answer comes.
        prompt_([this](bool watched) { Answer(watched); });
        return;
    }
    if (options_.videoResult == "none") return;
    // Every setting but "fail" counts as watched here, "none" having returned above.
    const bool watched = options_.videoResult != "fail";
    if (options_.videoDelaySeconds <= 0) {
        Answer(watched);
        return;
    }
    pending_.push_back(PendingAnswer{time_ + options_.videoDelaySeconds, watched});
}

void DesktopHostActivity::Advance(double unscaledSeconds) {
    // The clock never runs backwards. With one fixed delay, due times therefore never decrease
    // along the queue, and the loop below can stop at the first answer not yet due.
    if (unscaledSeconds > 0) time_ += unscaledSeconds;
    if (pending_.empty()) return;
    // Answers leave in the order they were asked for.
    std::size_t sent = 0;
    // The small margin absorbs rounding: for a delay of 1 asked at time 0, ten steps of 0.1 add up
    // to 0.9999999999999999, and the answer still leaves on the tenth.
    while (sent < pending_.size() && pending_[sent].due <= time_ + 1e-9) {
        Answer(pending_[sent].watched);
        ++sent;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent));
}

void DesktopHostActivity::Answer(bool watched) {
    const char* result = watched ? "1" : "0";
    Write(options_.callbackMethod + "(\"" + result + "\") -> " + options_.callbackObject);
    bridge_.SendMessage(options_.callbackObject, options_.callbackMethod, result);
}

int DesktopHostActivity::CallCount(std::string_view method) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const CallRecord& c) { return c.method == method; }));
}

void DesktopHostActivity::Write(const std::string& line) {
    if (!log_) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", time_);
    log_(stamp + line);
}

}  // namespace Host
