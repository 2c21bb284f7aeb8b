#pragma once

#include <string_view>

namespace VelmoraConnector {

// How much a log line matters, least first; Off writes nothing.
enum class LogLevel { Trace, Debug, Info, Warn, Error, Critical, Off };

// Where the connector's log lines go. A host hands one to ConnectorLog::SetSink to route them
// into its own log; lines come from the thread that drives the queue, and a sink that is also
// used elsewhere guards itself.
class LogSink {
public:
    virtual ~LogSink() = default;
    // Whether a line of this level would be written. The connector makes a line only when it
    // would be (masking an answer for the log is not free), so this should be cheap.
    virtual bool Writes(LogLevel level) const = 0;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

}  // namespace VelmoraConnector
