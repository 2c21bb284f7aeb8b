#pragma once

#include <exception>
#include <memory>
#include <string>

#include <spdlog/logger.h>

namespace VelmoraConnector {

// Where the connector writes its log lines. A host may hand in its own spdlog logger;
// the default writes to standard error at info level.
class ConnectorLog {
public:
    static std::shared_ptr<spdlog::logger> Logger();
    static void SetLogger(std::shared_ptr<spdlog::logger> logger);
    static bool ShouldLog(spdlog::level::level_enum level) { return Logger()->should_log(level); }
    // The message of a caught failure, for a log line ("unknown exception" for one that is not a
    // std::exception).
    static std::string ExceptionText(std::exception_ptr failure);
};

}  // namespace VelmoraConnector
