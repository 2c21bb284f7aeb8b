/*
 * Appends analytics events to a file, one JSON object per line. The constructor opens the file
 * once; CustomEvent stamps and formats an event, then writes and flushes it under the mutex so
 * that lines from different threads do not mix.
 */
#include "platform/engine/services/JsonLinesAnalyticsSink.h"

#include <chrono>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/log/Log.h"
#include "platform/engine/time/WallClock.h"

namespace Engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : path_(std::move(file)) {
    // The error is not examined here: if the folder could not be made, opening the file fails and
    // is logged below.
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) Log::Warning("Analytics: cannot open " + path_.string() + "; events are dropped");
}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
    if (file_) std::fclose(file_);
}

std::string JsonLinesAnalyticsSink::FormatLine(std::int64_t timeMs, std::string_view eventName,
                                               std::span<const AnalyticsParameter> parameters) {
    nlohmann::ordered_json line;
    line["time"] = timeMs;
    line["event"] = std::string(eventName);
    // Starts as an object so that an event without parameters gets {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated name keeps its first place but takes the last value.
    for (const AnalyticsParameter& p : parameters) params[std::string(p.name)] = p.value;
    line["params"] = std::move(params);
    // Bytes that are not UTF-8 become U+FFFD rather than failing the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool JsonLinesAnalyticsSink::CustomEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters) {
    using namespace std::chrono;
    std::int64_t ms = duration_cast<milliseconds>(WallClock::Now().time_since_epoch()).count();
    std::string text = FormatLine(ms, eventName, parameters);
    text += '\n';
    std::lock_guard lock(mutex_);
    if (!file_) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    // The flush comes first in the condition so that it runs even after a short write.
    ok = std::fflush(file_) == 0 && ok;
    if (!ok) Log::Warning("Analytics: cannot write to " + path_.string());
    return ok;
}

}  // namespace Engine
