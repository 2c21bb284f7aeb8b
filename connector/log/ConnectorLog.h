#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "connector/log/LogSink.h"

namespace spdlog {  // NOLINT(readability-identifier-naming): the library's own name
class logger;
}

namespace VelmoraConnector {

// Where the connector writes its log lines: the host's LogSink, or by default standard error
// at info level.
class ConnectorLog {
public:
    static std::shared_ptr<LogSink> Sink();
    // Null brings the default back.
    static void SetSink(std::shared_ptr<LogSink> sink);
    // A host's spdlog logger as the sink (SpdlogSink); null brings the default back.
    static void SetLogger(std::shared_ptr<spdlog::logger> logger);

    static bool ShouldLog(LogLevel level) { return Sink()->Writes(level); }
    // Lines the sink does not write are dropped; a line that is costly to make is made only
    // after ShouldLog.
    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warn(std::string_view line) { Write(LogLevel::Warn, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // The message of a caught failure, for a log line ("unknown exception" for one that is not a
    // std::exception).
    static std::string ExceptionText(std::exception_ptr failure);
};

}  // namespace VelmoraConnector
