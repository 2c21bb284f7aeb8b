#include "connector/log/ConnectorLog.h"

#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "connector/log/SpdlogSink.h"

namespace VelmoraConnector {
namespace {
struct Current {
    std::mutex lock;
    std::shared_ptr<LogSink> sink;
};
Current& Shared() {
    static Current current;
    return current;
}

std::shared_ptr<LogSink> StandardError() {
    // Built directly rather than through spdlog's registry, so a host's names never clash.
    auto logger =
        std::make_shared<spdlog::logger>("VelmoraConnector", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_level(spdlog::level::info);
    return std::make_shared<SpdlogSink>(std::move(logger));
}
}  // namespace

std::shared_ptr<LogSink> ConnectorLog::Sink() {
    Current& current = Shared();
    std::lock_guard guard(current.lock);
    if (!current.sink) current.sink = StandardError();
    return current.sink;
}

void ConnectorLog::SetSink(std::shared_ptr<LogSink> sink) {
    Current& current = Shared();
    std::lock_guard guard(current.lock);
    current.sink = std::move(sink);
}

void ConnectorLog::SetLogger(std::shared_ptr<spdlog::logger> logger) {
    SetSink(logger ? std::make_shared<SpdlogSink>(std::move(logger)) : nullptr);
}

void ConnectorLog::Write(LogLevel level, std::string_view line) {
    const std::shared_ptr<LogSink> sink = Sink();
    if (sink->Writes(level)) sink->Write(level, line);
}

std::string ConnectorLog::ExceptionText(std::exception_ptr failure) {
    try {
        // Rethrowing a null pointer is undefined, so null falls through to the last return.
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {}
    return "unknown exception";
}

}  // namespace VelmoraConnector
