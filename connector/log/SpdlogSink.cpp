/*
 * Forwards log lines to an spdlog logger after translating their level. Writes and Write treat a
 * null logger and the level Off alike: the first answers false, the second drops the line.
 */
#include "connector/log/SpdlogSink.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/sink.h>

namespace VelmoraConnector {
namespace {
spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return spdlog::level::trace;
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Critical:
            return spdlog::level::critical;
        case LogLevel::Off:
            break;
    }
    return spdlog::level::off;
}
}  // namespace

SpdlogSink::SpdlogSink(std::shared_ptr<spdlog::logger> logger) : logger_(std::move(logger)) {}

bool SpdlogSink::Writes(LogLevel level) const {
    if (!logger_ || level == LogLevel::Off) return false;
    const auto spdlogLevel = ToSpdlog(level);
    if (!logger_->should_log(spdlogLevel)) return false;
    // The logger's level alone is not enough: with the logger at debug and its only sink at warn,
    // an Info line passes the check above but no sink takes it, so the answer is false.
    for (const auto& sink : logger_->sinks()) {
        if (sink->should_log(spdlogLevel)) return true;
    }
    return false;
}

void SpdlogSink::Write(LogLevel level, std::string_view line) {
    if (!logger_ || level == LogLevel::Off) return;
    // The text is passed as a finished message, not a format string, so braces in it are kept as
    // they are.
    logger_->log(ToSpdlog(level), spdlog::string_view_t(line.data(), line.size()));
}

}  // namespace VelmoraConnector
