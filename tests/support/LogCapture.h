#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/engine/log/ScopedLogSink.h"

namespace TestSupport {

// Everything logged while it lives, instead of on standard error; the log's previous sink, switch
// and level come back when it goes, also when a test fails early.
class LogCapture {
public:
    using Level = Engine::Log::Level;

    LogCapture()
        : sink_([this](Level level, std::string_view line) { entries.emplace_back(level, std::string(line)); }) {}

    // The lines logged at `minimum` or above, in order.
    std::vector<std::string> Lines(Level minimum = Level::Debug) const {
        std::vector<std::string> lines;
        for (const auto& [level, line] : entries)
            if (level >= minimum) lines.push_back(line);
        return lines;
    }
    // The lines logged at exactly `level`.
    std::vector<std::string> At(Level level) const {
        std::vector<std::string> lines;
        for (const auto& [l, line] : entries)
            if (l == level) lines.push_back(line);
        return lines;
    }

    std::vector<std::pair<Level, std::string>> entries;

private:
    Engine::ScopedLogSink sink_;
};

}  // namespace TestSupport
