#pragma once

#include <memory>
#include <string_view>

#include "connector/log/LogSink.h"

namespace spdlog {  // NOLINT(readability-identifier-naming): the library's own name
class logger;
}

namespace VelmoraConnector {

// A LogSink over an spdlog logger: a line is written when the logger's level and one of its
// sinks' levels take it. The library's default sink is one of these on standard error.
class SpdlogSink : public LogSink {
public:
    explicit SpdlogSink(std::shared_ptr<spdlog::logger> logger);

    bool Writes(LogLevel level) const override;
    void Write(LogLevel level, std::string_view line) override;
    const std::shared_ptr<spdlog::logger>& Logger() const { return logger_; }

private:
    std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace VelmoraConnector
