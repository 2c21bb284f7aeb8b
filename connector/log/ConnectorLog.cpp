/*
 * Holds one process-wide logger behind a mutex, built on first request or handed in by the host,
 * and turns caught exceptions into text.
 */
#include "connector/log/ConnectorLog.h"

#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>

namespace VelmoraConnector {
namespace {
struct Current {
    std::mutex lock;
    std::shared_ptr<spdlog::logger> logger;
};
Current& Shared() {
    static Current current;
    return current;
}
}  // namespace

std::shared_ptr<spdlog::logger> ConnectorLog::Logger() {
    Current& current = Shared();
    std::lock_guard guard(current.lock);
    if (!current.logger) {
        // Built directly rather than through spdlog's registry, so a host's names never clash.
        current.logger = std::make_shared<spdlog::logger>("VelmoraConnector",
                                                          std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        current.logger->set_level(spdlog::level::info);
    }
    // Returned as a shared pointer, so a logger replaced meanwhile lives on until its users let
    // go.
    return current.logger;
}

// A null `logger` brings the default back: the next Logger() call builds it anew.
void ConnectorLog::SetLogger(std::shared_ptr<spdlog::logger> logger) {
    Current& current = Shared();
    std::lock_guard guard(current.lock);
    current.logger = std::move(logger);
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
