/*
 * Collects log lines by installing a sink that copies each message into a vector under a lock, and
 * hands the former sink back on destruction. Readers take the same lock, and Lines returns a copy
 * that later logging can't change.
 */
#pragma once
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/log/Log.h"

namespace CentreTests {

// Collects the platform log's lines while it lives (from any thread), then restores the sink.
class LogCapture {
public:
    struct Line {
        Engine::Log::Level level;
        std::string text;
    };

    LogCapture() {
        previous_ = Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view text) {
            std::lock_guard<std::mutex> guard(lock_);
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Engine::Log::SetSink(std::move(previous_)); }
    // The installed sink holds this object's address, so a copy would have no sink of its own yet
    // restore one on destruction.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard<std::mutex> guard(lock_);
        return lines_;
    }
    // Counts lines, not occurrences: a line that contains the text twice adds one.
    int Count(const std::string& text) const {
        std::lock_guard<std::mutex> guard(lock_);
        int n = 0;
        for (const auto& line : lines_)
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }

private:
    mutable std::mutex lock_;
    std::vector<Line> lines_;
    Engine::Log::Sink previous_;
};

}  // namespace CentreTests
